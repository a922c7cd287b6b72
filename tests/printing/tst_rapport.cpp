// The A4 report: its drawing against reviewed lists, then image, painter, PDF and PDF/A.

#include "OutilsEssai.h"

#include <pavonis/hostapi/Erreur.h>
#include <pavonis/presentation/DessinRapport.h>
#include <pavonis/presentation/DonneesRapport.h>
#include <pavonis/presentation/PageEnregistree.h>
#include <pavonis/printing/DocumentImage.h>
#include <pavonis/printing/DocumentPdf.h>
#include <pavonis/printing/ImpressionEvaluation.h>
#include <pavonis/printing/PagePeintre.h>
#include <pavonis/printing/ServeurCups.h>

#include <QtTest>

using namespace pavonis::essai;
using namespace pavonis::impression;

namespace {

// What the screen shows, control by control (tests/donnees/rapport-*-ecran.tsv).
class DonneesTsv final : public DonneesRapport {
public:
    explicit DonneesTsv(const char* sans = "", const QString& fichier = "rapport-demo-ecran.tsv")
    {
        for (const QString& l : donnee(fichier).split('\n', Qt::SkipEmptyParts))
            valeurs.insert(l.section('\t', 0, 0), l.section('\t', 1));
        valeurs.remove(sans);
    }
    std::string texte(std::string_view zone) const override { return valeur(zone).toStdString(); }
    bool optionSelectionnee(std::string_view option) const override { return valeur(option) == "1"; }
    bool caseCochee(std::string_view c) const override { return valeur(c) == "1"; }
    QString valeur(std::string_view nom) const
    {
        if (!valeurs.contains(QString::fromUtf8(nom)))
            throw pavonis::Erreur(pavonis::Erreur::Code::ObjetAbsent, std::string(nom));
        return valeurs[QString::fromUtf8(nom)];
    }
    QHash<QString, QString> valeurs;
};

// A Qt page that writes down its drawing as the reviewed lists do, and the ink of each text.
class PageQt final : public PagePeinte {
public:
    QStringList operations;
    QList<std::pair<QString, QRectF>> encres; // a text, its ink
    QList<QLineF> traits;
    void nouvellePage() override { operations << "page"; }
    void EndDoc() override {}
    QPainter& peintre() override { qFatal("nothing is painted"); }
    void dessinerTexte(float x, float y, std::string_view t) override
    {
        const QString s = QString::fromUtf8(t), mot = s.trimmed();
        operations << QString::asprintf("texte\t%.2f\t%.2f\t%s\t%g\t%d\t%d\t%u\t%s", x, y, FontName().c_str(),
                                        FontSize(), FontBold(), FontItalic(), ForeColor(), qUtf8Printable(s));
        const QFontMetricsF m(qfont());
        const double avance = m.horizontalAdvance(s.left(s.indexOf(mot))); // leading blanks
        if (!mot.isEmpty())
            encres << std::pair{s, m.tightBoundingRect(mot).translated(x + avance, y + m.ascent())};
    }
    void dessinerLigne(float x1, float y1, float x2, float y2) override
    {
        operations << QString::asprintf("ligne\t%.2f\t%.2f\t%.2f\t%.2f\t%u", x1, y1, x2, y2, ForeColor());
        traits << QLineF(x1, y1, x2, y2);
    }
    void dessinerBoite(float g, float h, float d, float b, std::uint32_t couleur, Boite boite) override
    {
        operations << QString::asprintf("boite\t%.2f\t%.2f\t%.2f\t%.2f\t%u\t%s", g, h, d, b, couleur,
                                        boite == Boite::Pleine ? "pleine" : "contour");
        traits << QLineF(g, h, d, h) << QLineF(d, h, d, b) << QLineF(d, b, g, b) << QLineF(g, b, g, h);
    }
};

constexpr double kPpp = 144.0;               // ten twips a pixel
constexpr double kMarge = 7.5 / 25.4 * 1440; // the page's origin from the sheet's corner, in twips
const QRectF kPage(0, 0, 195 / 25.4 * 1440, 282 / 25.4 * 1440); // A4 less those margins

} // namespace

class TestRapport : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    // GIR 1, 4, 5 B as reviewed, also without Qt (for the browser); ink in, 20 twips off lines; names cut.
    void page_data()
    {
        QTest::addColumn<QString>("nom");
        for (const QString l : {"GIR 4|rapport-demo", "GIR 5 B|rapport-sous-groupe",
                                "GIR 1, sans noms|rapport-tout-seul", "noms longs|"})
            QTest::newRow(qPrintable(l.section('|', 0, 0))) << l.section('|', 1);
    }
    void page()
    {
        QFETCH(QString, nom);
        DonneesTsv donnees("", (nom.isEmpty() ? "rapport-tout-seul" : nom) + "-ecran.tsv");
        if (nom.isEmpty())
            donnees.valeurs.insert({{"Txt_NomBenef", QString("Éléonore-Françoise de La Roche ").repeated(5)},
                                    {"Txt_NomEnqueteur", QString("Jean-Baptiste Delacroix ").repeated(6)}});
        PageQt page;
        dessinerEvaluation(page, donnees, "05/12/2026");
        for (const auto& [texte, encre] : page.encres) {
            QVERIFY2(kPage.contains(encre), qPrintable(texte));
            for (const QLineF& t : page.traits)
                QVERIFY2(!encre.adjusted(-20, -20, 20, 20)
                              .intersects(QRectF(t.p1(), t.p2()).normalized().adjusted(-2.4, -2.4, 2.4, 2.4)),
                         qPrintable(texte + " / " + QDebug::toString(t)));
        }
        QCOMPARE(page.operations.filter(QRegularExpression("^texte.*…$")).size(), nom.isEmpty() ? 2 : 0);
        if (nom.isEmpty())
            return;
        QStringList attendu = donnee(nom + ".tsv").split('\n', Qt::SkipEmptyParts);
        QCOMPARE(page.operations, attendu);
        PageEnregistree sansQt;
        dessinerEvaluation(sansQt, donnees, "05/12/2026");
        attendu.removeAll("page");
        QCOMPARE(qsizetype(sansQt.operations().size()), attendu.size());
        for (qsizetype i = 0; i < attendu.size(); ++i) {
            const auto& o = sansQt.operations()[std::size_t(i)];
            const float xy[] = {o.x1, o.y1, o.x2, o.y2};
            for (int k = 0; k < (attendu[i].startsWith("texte") ? 2 : 4); ++k)
                QVERIFY2(qAbs(xy[k] - attendu[i].section('\t', k + 1, k + 1).toDouble()) < 0.5,
                         qPrintable(attendu[i]));
        }
    }

    // A4 portrait, origin 7.5 mm in; a host's painter gets the same page and its state back.
    void feuilleEtPeintre()
    {
        DocumentImage image(kPpp);
        QImage feuille = image.image().copy(); // for the painter below
        QCOMPARE(feuille.size(), QSize(1191, 1684));
        image.Line(1440, 720, 2880, 1440, PageTwips::kNoir, PageTwips::Boite::Pleine);
        image.Line(1440, 2880, 2880, 3600, PageTwips::kRouge,
                   PageTwips::Boite::Pleine); // red in the low byte
        image.EndDoc();
        const int m = qRound(kMarge / 10);
        const auto noir = [&](int x, int y) { return qGray(image.image().pixel(m + x, m + y)) < 100; };
        QVERIFY(noir(146, 74) && noir(286, 142) && !noir(141, 74) && !noir(146, 69) && !noir(291, 142) &&
                !noir(286, 147));
        QCOMPARE(image.image().pixelColor(m + 216, m + 324), QColor(255, 0, 0));
        QVERIFY(!erreurDe([&] { image.nouvellePage(); }).isEmpty()); // one page only

        feuille.fill(Qt::white);
        QPainter p(&feuille);
        p.translate(kMarge / 10, kMarge / 10);
        peindreEvaluation(p, DonneesTsv());
        QCOMPARE(p.worldTransform(), QTransform::fromTranslate(kMarge / 10, kMarge / 10));
        QCOMPARE(feuille, rendreImage(DonneesTsv(), kPpp).convertToFormat(QImage::Format_RGB32));
        QVERIFY(!erreurDe([] { PagePeintre page(*std::make_unique<QPainter>()); }).isEmpty()); // inactive
    }

    // PDF to a file (replaced once finished) or a buffer, PDF/A-1b by pavonis-rapport; refusals say why.
    void pdf()
    {
        const QString pdf = dossier_.filePath("évaluation.pdf"), pdfa = dossier_.filePath("archive.pdf");
        for (const char* c : {"Txt_CuisineNote", "Opt_HabillageMoyenFaitPas", "Cac_GestionH", "Txt_Groupe"})
            QVERIFY(erreurDe([&] { exporterPdf(DonneesTsv(c), pdf); }).contains(c) && !QFile::exists(pdf));
        ecrireFichier(pdf, "ancien");
        DocumentPdf(pdf).Print("jamais écrit", PageTwips::Suite::FinDeLigne);
        QCOMPARE(lireFichier(pdf), QByteArray("ancien"));
        exporterPdf(DonneesTsv(), pdf);
        const Execution e = lancer(PAVONIS_RAPPORT, {"-", "-o", pdfa}, R"({"format": "autre"})");
        QVERIFY2(e.code == 2 && e.erreurs.contains("refusée") && !QFile::exists(pdfa), e.erreurs.constData());
        QVERIFY(!lancer(PAVONIS_RAPPORT, {PAVONIS_EXEMPLES "/evaluation.json", "-o", pdfa, "--pdfa"}).code);
        const QString info = executer("pdfinfo", {pdf}) + executer("pdftotext", {pdf, "-"}).simplified() +
                             executer("pdfinfo", {"-meta", pdfa}) + executer("pdffonts", {pdfa});
        const QString police = "LiberationSans%1 .* yes( +\\S+){4}\\n"; // 4 fonts: Arial's twin, embedded
        for (const QString& motif : QStringList{
                 "Pages:\\s+1\\n", "\\(A4\\)", "Title:\\s+Évaluation AGGIR – Jeanne Martin – 05/12/2026\\n",
                 "Bénéficiaire Jeanne Martin", "Claire Dupuis", "Variables illustratives", "se servir",
                 "pdfaid:part=\"1\" pdfaid:conformance=\"B\"",
                 "<dc:title>.*>Évaluation AGGIR – Jeanne Martin – 05/12/2026<",
                 "<dc:creator>.*>Claire Dupuis<", "<dc:description>.*>Jeanne Martin<", "-{9}\\n(.*\\n){4}$",
                 police.arg(""), police.arg("-Bold"), police.arg("-Italic"), police.arg("-BoldItalic")})
            QVERIFY2(info.contains(QRegularExpression(motif)), qPrintable(motif + info));
        for (const auto& [fichier, raison] :
             {std::pair{dossier_.filePath("absent/page.pdf"), "n'existe pas"},
              std::pair{dossier_.path(), "c'est un dossier"}, std::pair{QString(), "Aucun nom de fichier"}})
            QVERIFY2(erreurDe([&, f = fichier] { DocumentPdf document(f); }).contains(raison), raison);
        QBuffer sortie;
        QVERIFY(!erreurDe([&] { DocumentPdf document(sortie); }).isEmpty()); // not open
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        exporterPdf(DonneesTsv(), sortie);
        QVERIFY(sortie.data().startsWith("%PDF-") && sortie.data().trimmed().endsWith("%%EOF"));
    }

    // The "Où" address of a device: never with its user name or password.
    void adresseSansIdentifiants()
    {
        QCOMPARE(ServeurCups::sansIdentifiants("smb://jean:secret@serveur/compta"), "smb://serveur/compta");
        QCOMPARE(ServeurCups::sansIdentifiants("lpd://jean@serveur/file"), "lpd://serveur/file");
        for (const char* uri : {"ipp://imprimante.local:631/ipp", "cups-pdf:/", "ipp://serveur/file@etage"})
            QCOMPARE(ServeurCups::sansIdentifiants(uri), uri);
    }
};

QTEST_MAIN(TestRapport)
#include "tst_rapport.moc"
