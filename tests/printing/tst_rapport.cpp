// The A4 report. Every drawing operation of the page, recorded, against a
// reviewed list (tests/donnees/rapport-*.tsv) for evaluations that cover
// every row shape; then the back ends that turn twips into a sheet: the
// font, the image, any painter, PDF files and devices, PDF/A.

#include "OutilsEssai.h"

#include <pavonis/hostapi/Erreur.h>
#include <pavonis/presentation/DessinRapport.h>
#include <pavonis/presentation/DonneesRapport.h>
#include <pavonis/presentation/FeuilleA4.h>
#include <pavonis/presentation/PageEnregistree.h>
#include <pavonis/printing/DocumentImage.h>
#include <pavonis/printing/DocumentPdf.h>
#include <pavonis/printing/ImpressionEvaluation.h>
#include <pavonis/printing/PagePeintre.h>
#include <pavonis/printing/ServeurCups.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace pavonis;
using namespace pavonis::essai;
using impression::PageTwips;
using Boite = PageTwips::Boite;

namespace {

// What the screen shows, control by control (tests/donnees/rapport-*-ecran.tsv).
class DonneesTsv final : public impression::DonneesRapport {
public:
    explicit DonneesTsv(const QString& fichier)
    {
        for (const QString& l : donnee(fichier).split('\n', Qt::SkipEmptyParts))
            valeurs_.insert(l.section('\t', 0, 0), l.section('\t', 1));
    }
    std::string texte(std::string_view zone) const override { return valeur(zone).toStdString(); }
    bool optionSelectionnee(std::string_view option) const override { return valeur(option) == "1"; }
    bool caseCochee(std::string_view c) const override { return valeur(c) == "1"; }
    QHash<QString, QString> valeurs_;

private:
    QString valeur(std::string_view nom) const
    {
        const QString n = QString::fromUtf8(nom.data(), qsizetype(nom.size()));
        if (!valeurs_.contains(n))
            throw Erreur(Erreur::Code::ObjetAbsent, "contrôle absent : " + n.toStdString());
        return valeurs_.value(n);
    }
};

// A page that writes down what it is asked to draw, in the reviewed list's
// form: coordinates to the hundredth of a twip.
// Beside it, the ink of every text and every line or box edge drawn.
class PageEnregistree final : public impression::PagePeinte {
public:
    QStringList operations;
    QList<std::pair<QString, QRectF>> encres; // text, its ink
    QList<QLineF> traits;
    void nouvellePage() override { operations << "page"; }
    void EndDoc() override {}

protected:
    QPainter& peintre() override { qFatal("nothing is painted"); }
    void dessinerTexte(float x, float y, std::string_view t) override
    {
        const QString texte = QString::fromUtf8(t.data(), qsizetype(t.size()));
        operations << QStringList{"texte",
                                  n(x),
                                  n(y),
                                  QString::fromStdString(FontName()),
                                  QString::number(FontSize()),
                                  QString::number(FontBold()),
                                  QString::number(FontItalic()),
                                  QString::number(ForeColor()),
                                  texte}
                          .join('\t');
        const QFontMetricsF m(qfont());
        const QString espaces = texte.left(texte.size() - QStringView(texte).trimmed().size());
        if (!texte.trimmed().isEmpty())
            encres << std::pair{texte, m.tightBoundingRect(texte.trimmed())
                                           .translated(x + m.horizontalAdvance(espaces), y + m.ascent())};
    }
    void dessinerLigne(float x1, float y1, float x2, float y2) override
    {
        operations << QStringList{"ligne", n(x1), n(y1), n(x2), n(y2), QString::number(ForeColor())}.join(
            '\t');
        traits << QLineF(x1, y1, x2, y2);
    }
    void dessinerBoite(float x1, float y1, float x2, float y2, std::uint32_t couleur, Boite boite) override
    {
        operations << QStringList{"boite",
                                  n(x1),
                                  n(y1),
                                  n(x2),
                                  n(y2),
                                  QString::number(couleur),
                                  boite == Boite::Pleine ? "pleine" : "contour"}
                          .join('\t');
        traits << QLineF(x1, y1, x2, y1) << QLineF(x2, y1, x2, y2) << QLineF(x2, y2, x1, y2)
               << QLineF(x1, y2, x1, y1);
    }

private:
    static QString n(float v) { return QString::number(double(v), 'f', 2); }
};

constexpr double kPpp = 144.0; // ten twips a pixel

} // namespace

class TestRapport : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    // Single, double and triple variables; Fait, Ne fait pas with none to
    // three adverbs; GIR 1, 4 and 5 with its sub-group; names with accents
    // and empty ones. The header shows the date it is given: the date of
    // printing.
    void page_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("GIR 4") << "rapport-demo";
        QTest::newRow("GIR 5 B") << "rapport-sous-groupe";
        QTest::newRow("GIR 1, sans noms") << "rapport-tout-seul";
    }
    void page()
    {
        QFETCH(QString, nom);
        PageEnregistree page;
        impression::dessinerEvaluation(page, DonneesTsv(nom + "-ecran.tsv"), "05/12/2026");
        const QStringList attendu = donnee(nom + ".tsv").split('\n', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < std::min(attendu.size(), page.operations.size()); ++i)
            QCOMPARE(page.operations[i], attendu[i]);
        QCOMPARE(page.operations.size(), attendu.size());

        // The page the browser draws, measured without Qt, puts everything
        // in the same place.
        impression::PageEnregistree sansQt;
        impression::dessinerEvaluation(sansQt, DonneesTsv(nom + "-ecran.tsv"), "05/12/2026");
        QStringList traces = attendu;
        traces.removeAll("page");
        QCOMPARE(qsizetype(sansQt.operations().size()), traces.size());
        for (qsizetype i = 0; i < traces.size(); ++i) {
            const QStringList champs = traces[i].split('\t');
            const auto& o = sansQt.operations()[std::size_t(i)];
            const float coordonnees[] = {o.x1, o.y1, o.x2, o.y2};
            for (int k = 0; k < (champs[0] == "texte" ? 2 : 4); ++k)
                QVERIFY2(std::abs(double(coordonnees[k]) - champs[k + 1].toDouble()) < 0.5,
                         qPrintable(traces[i]));
        }
    }

    // No text is crossed or touched by a line: every letter's ink stays 20
    // twips from any line or box edge, on a page of long names too.
    void aucunTexteBarre_data() { page_data(); }
    void aucunTexteBarre()
    {
        QFETCH(QString, nom);
        DonneesTsv donnees(nom + "-ecran.tsv");
        if (nom == "rapport-tout-seul") {
            donnees.valeurs_["Txt_NomBenef"] =
                QString("Éléonore-Françoise de La Rochefoucauld-Montmorency ").repeated(3);
            donnees.valeurs_["Txt_NomEnqueteur"] =
                QString("Jean-Baptiste Évariste Delacroix-Beaumarchais ").repeated(3);
        }
        PageEnregistree page;
        impression::dessinerEvaluation(page, donnees, "05/12/2026");
        QStringList fautes;
        for (const auto& [texte, encre] : page.encres) {
            const QRectF zone = encre.adjusted(-20, -20, 20, 20);
            for (const QLineF& t : page.traits)
                if (zone.intersects(QRectF(t.p1(), t.p2()).normalized().adjusted(-2.4, -2.4, 2.4, 2.4)))
                    fautes << QString("« %1 » (%2, %3) touche (%4, %5)-(%6, %7)")
                                  .arg(texte)
                                  .arg(encre.x())
                                  .arg(encre.y())
                                  .arg(t.x1())
                                  .arg(t.y1())
                                  .arg(t.x2())
                                  .arg(t.y2());
            using impression::FeuilleA4;
            if (!QRectF(0, 0, FeuilleA4::kLargeurTwips - 2 * FeuilleA4::kMargeTwips,
                        FeuilleA4::kHauteurTwips - 2 * FeuilleA4::kMargeTwips)
                     .contains(encre))
                fautes << QString("« %1 » sort de la page").arg(texte);
        }
        if (nom == "rapport-tout-seul") // the long names, cut
            QCOMPARE(std::count_if(page.encres.cbegin(), page.encres.cend(),
                                   [](const auto& e) { return e.first.endsWith("…"); }),
                     2);
        for (const QString& f : fautes)
            qWarning("%s", qPrintable(f));
        QVERIFY(fautes.isEmpty());
    }

    // Whatever the report needs and the screen lacks is named.
    void donneesIncompletes()
    {
        for (const char* nom :
             {"Txt_CuisineNote", "Opt_HabillageMoyenFaitPas", "Cac_GestionH", "Txt_Groupe"}) {
            DonneesTsv donnees("rapport-demo-ecran.tsv");
            donnees.valeurs_.remove(nom);
            PageEnregistree page;
            QVERIFY(
                erreurDe([&] { impression::dessinerEvaluation(page, donnees, "05/12/2026"); }).contains(nom));
            const QString pdf = dossier_.filePath("incomplet.pdf");
            QVERIFY(!erreurDe([&] { impression::exporterPdf(donnees, pdf); }).isEmpty());
            QVERIFY(!QFile::exists(pdf));
        }
    }

    // Twips to pixels: A4 portrait, the page's origin 7.5 mm in from the
    // sheet's corner; a foreign painter gets the same page and its state back.
    void feuilleEtPeintre()
    {
        impression::DocumentImage image(kPpp);
        QCOMPARE(image.image().size(), QSize(1191, 1684));
        image.Line(1440, 720, 2880, 1440, PageTwips::kNoir, Boite::Pleine);
        image.EndDoc();
        const int m = int(std::lround(7.5 / 25.4 * kPpp));
        const auto noir = [&](const QImage& i, int x, int y) { return i.pixelColor(x, y).lightness() < 100; };
        QVERIFY(noir(image.image(), m + 146, m + 74) && noir(image.image(), m + 286, m + 142));
        QVERIFY(!noir(image.image(), m + 141, m + 74) && !noir(image.image(), m + 146, m + 69));
        QVERIFY(!noir(image.image(), m + 291, m + 142) && !noir(image.image(), m + 286, m + 147));
        QVERIFY(!erreurDe([&] { image.nouvellePage(); }).isEmpty()); // one page only

        QImage feuille(1191, 1684, QImage::Format_RGB32);
        feuille.fill(Qt::white);
        feuille.setDotsPerMeterX(int(std::lround(kPpp / 0.0254)));
        feuille.setDotsPerMeterY(int(std::lround(kPpp / 0.0254)));
        QPainter p(&feuille);
        p.translate(7.5 / 25.4 * kPpp, 7.5 / 25.4 * kPpp);
        const QTransform avant = p.worldTransform();
        const DonneesTsv donnees("rapport-demo-ecran.tsv");
        impression::peindreEvaluation(p, donnees);
        QCOMPARE(p.worldTransform(), avant);
        p.end();
        QCOMPARE(feuille, impression::rendreImage(donnees, kPpp).convertToFormat(QImage::Format_RGB32));
        QPainter inactif;
        QVERIFY(!erreurDe([&] { impression::PagePeintre page(inactif); }).isEmpty());
    }

    // A file is replaced only by a finished document; what cannot be written
    // says why.
    void fichierPdf()
    {
        const QString chemin = dossier_.filePath("évaluation.pdf");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("ancien") == 6);
        f.close();
        {
            impression::DocumentPdf abandonne(chemin);
            abandonne.Print("jamais écrit", PageTwips::Suite::FinDeLigne);
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ancien"));
        f.close();
        impression::exporterPdf(DonneesTsv("rapport-demo-ecran.tsv"), chemin);
        const QString info = executer("pdfinfo", {chemin});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")) && info.contains("(A4)"),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12]")), qPrintable(info));
        const QString texte = executer("pdftotext", {chemin, "-"}).simplified();
        for (const char* t :
             {"Bénéficiaire Jeanne Martin", "Claire Dupuis", "Variables illustratives", "se servir"})
            QVERIFY2(texte.contains(QString::fromUtf8(t)), t);

        const QStringList raisons{"n'existe pas", "c'est un dossier", "Aucun nom de fichier"};
        const QStringList chemins{dossier_.filePath("absent/page.pdf"), dossier_.path(), QString()};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(erreurDe([&] { impression::DocumentPdf pdf(chemins[i]); }).contains(raisons[i]),
                     qPrintable(raisons[i]));
        QBuffer ferme;
        QVERIFY(!erreurDe([&] { impression::DocumentPdf pdf(ferme); }).isEmpty());
        QBuffer sortie;
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        impression::exporterPdf(DonneesTsv("rapport-demo-ecran.tsv"), sortie);
        QVERIFY(sortie.data().startsWith("%PDF-") && sortie.data().trimmed().endsWith("%%EOF"));
    }

    // pavonis-rapport: an evaluation file to an archivable PDF, with the
    // names in its metadata and every font embedded; bad input refused.
    void programmeRapport()
    {
        const QString pdf = dossier_.filePath("archive.pdf");
        int code = -1;
        QString sortie =
            executer(PAVONIS_RAPPORT, {PAVONIS_EXEMPLES "/evaluation.json", "-o", pdf, "--pdfa"}, &code);
        QVERIFY2(code == 0, qPrintable(sortie));
        const QString meta = executer("pdfinfo", {"-meta", pdf});
        QVERIFY2(meta.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""), qPrintable(meta));
        QVERIFY2(meta.contains("Jeanne Martin") && meta.contains("Claire Dupuis"), qPrintable(meta));
        const QStringList polices = executer("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        // "Arial" as its metric twin in the four styles of the page, embedded.
        QCOMPARE(polices.size(), 4);
        for (const char* nom : {"LiberationSans ", "LiberationSans-Bold ", "LiberationSans-Italic ",
                                "LiberationSans-BoldItalic "})
            QVERIFY2(polices.filter(nom).size() == 1, qPrintable(polices.join('\n')));
        for (const QString& p : polices)
            QVERIFY2(p.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")),
                     qPrintable(p));
        QFile faux(dossier_.filePath("faux.json"));
        QVERIFY(faux.open(QIODevice::WriteOnly) && faux.write("{\"format\": \"autre\"}") > 0);
        faux.close();
        sortie = executer(PAVONIS_RAPPORT, {faux.fileName(), "-o", dossier_.filePath("faux.pdf")}, &code);
        QCOMPARE(code, 2);
        QVERIFY2(sortie.contains("refusée"), qPrintable(sortie));
        QVERIFY(!QFile::exists(dossier_.filePath("faux.pdf")));
    }

    // A device's address is shown on screen: never with its password.
    void adresseSansIdentifiants_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("affichee");
        QTest::newRow("smb") << "smb://jean:secret@serveur/compta"
                             << "smb://serveur/compta";
        QTest::newRow("lpd") << "lpd://jean@serveur/file"
                             << "lpd://serveur/file";
        QTest::newRow("ipp") << "ipp://imprimante.local:631/ipp/print"
                             << "ipp://imprimante.local:631/ipp/print";
        QTest::newRow("cups-pdf") << "cups-pdf:/"
                                  << "cups-pdf:/";
        QTest::newRow("@ dans le chemin") << "ipp://serveur/file@etage"
                                          << "ipp://serveur/file@etage";
    }
    void adresseSansIdentifiants()
    {
        QFETCH(QString, uri);
        QFETCH(QString, affichee);
        QCOMPARE(impression::ServeurCups::sansIdentifiants(uri), affichee);
    }
};

QTEST_MAIN(TestRapport)
#include "OutilsEssai.h"
#include "tst_rapport.moc"
