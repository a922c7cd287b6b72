// The twip page: font resolution and metrics, the pen rules of Print and
// Line, colours, boxes, and the image, PDF and foreign-painter back ends.

#include <DocumentImage.h>
#include <DocumentPdf.h>
#include <FeuilleA4.h>
#include <PagePeintre.h>
#include <ServeurCups.h>
#include <pavonis/Erreur.h>

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace pavonis;
using plateforme::DocumentImage;
using plateforme::FeuilleA4;
using plateforme::PageTwips;
using Suite = PageTwips::Suite;
using Boite = PageTwips::Boite;

namespace {

constexpr double kPpp = 150.0;

// Pixel of a page point, on an image of kPpp dots per inch.
QPoint pixel(double xTwips, double yTwips)
{
    return QPoint(int((FeuilleA4::kMargeTwips + xTwips) * kPpp / 1440.0),
                  int((FeuilleA4::kMargeTwips + yTwips) * kPpp / 1440.0));
}

QColor couleur(const QImage& image, double xTwips, double yTwips)
{
    return image.pixelColor(pixel(xTwips, yTwips));
}

bool sombre(const QColor& c)
{
    return c.lightness() < 100;
}

// Message and code of the Erreur that `f` throws; fails the test otherwise.
std::pair<QString, Erreur::Code> erreurDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Erreur& e) {
        return {QString::fromUtf8(e.what()), e.code()};
    }
    return {QString(), Erreur::Code::Saisie};
}

QString pdfinfo(const QString& chemin)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {chemin});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPageTwips : public QObject {
    Q_OBJECT

private slots:
    // "Arial" must come out as its metric twin, or every line of the report
    // drifts from the fixed frames.
    void policeArial_data()
    {
        QTest::addColumn<float>("points");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("italique");
        QTest::addColumn<float>("hauteur");
        QTest::newRow("10") << 10.0f << false << false << 230.0f;
        QTest::newRow("10 gras") << 10.0f << true << false << 230.0f;
        QTest::newRow("11 gras") << 11.0f << true << false << 253.0f;
        QTest::newRow("8 gras italique") << 8.0f << true << true << 184.0f;
        QTest::newRow("8 italique") << 8.0f << false << true << 184.0f;
        QTest::newRow("24 gras") << 24.0f << true << false << 552.0f;
    }

    void policeArial()
    {
        QFETCH(float, points);
        QFETCH(bool, gras);
        QFETCH(bool, italique);
        QFETCH(float, hauteur);
        DocumentImage page(kPpp);
        page.FontName(QStringLiteral("Arial"));
        page.FontSize(points);
        page.FontBold(gras);
        page.FontItalic(italique);
        const QFontInfo info(page.police());
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.bold(), gras);
        QCOMPARE(info.italic(), italique);
        QVERIFY2(std::abs(page.TextHeight() - hauteur) <= 2.0f,
                 qPrintable(QString::number(page.TextHeight())));
    }

    void plumeTexte()
    {
        DocumentImage page(kPpp);
        page.FontSize(10);
        page.CurrentX(500);
        page.CurrentY(1000);
        const float l1 = page.TextWidth(QStringLiteral("Transferts"));
        const float l2 = page.TextWidth(QStringLiteral(" B"));
        QVERIFY(l1 > 500 && l2 > 50);
        // Items on the line follow each other.
        page.Print(QStringLiteral("Transferts"), Suite::SurLaLigne);
        QCOMPARE(page.CurrentX(), 500 + l1);
        QCOMPARE(page.CurrentY(), 1000.0f);
        page.Print(QStringLiteral(" B"), Suite::SurLaLigne);
        QCOMPARE(page.CurrentX(), 500 + l1 + l2);
        // A line end goes down by the height of the font in effect then.
        page.FontSize(11);
        page.FontBold(true);
        const float h11 = page.TextHeight();
        page.Print(QStringLiteral("C"), Suite::FinDeLigne);
        QCOMPARE(page.CurrentX(), 0.0f);
        QCOMPARE(page.CurrentY(), 1000 + h11);
        page.FontSize(8);
        const float h8 = page.TextHeight();
        QVERIFY(h8 < h11);
        page.CurrentX(300);
        page.Print();
        QCOMPARE(page.CurrentX(), 0.0f);
        QCOMPARE(page.CurrentY(), 1000 + h11 + h8);
        // An empty text on the line moves nothing.
        page.CurrentX(300);
        page.Print(QString(), Suite::SurLaLigne);
        QCOMPARE(page.CurrentX(), 300.0f);
    }

    void plumeTraits()
    {
        DocumentImage page(kPpp);
        page.Line(100, 200, 3000, 400);
        QCOMPARE(page.CurrentX(), 3000.0f);
        QCOMPARE(page.CurrentY(), 400.0f);
        page.Line(5000, 6000, 4800, 5800, PageTwips::kRouge, Boite::Pleine);
        QCOMPARE(page.CurrentX(), 4800.0f);
        QCOMPARE(page.CurrentY(), 5800.0f);
        page.Line(10, 20, 30, 40, PageTwips::kNoir, Boite::Contour);
        QCOMPARE(page.CurrentX(), 30.0f);
        QCOMPARE(page.CurrentY(), 40.0f);
    }

    // 24-bit colours, red in the low byte.
    void couleurs_data()
    {
        QTest::addColumn<quint32>("rgb");
        QTest::addColumn<QColor>("attendue");
        QTest::newRow("noir") << quint32(0) << QColor(0, 0, 0);
        QTest::newRow("blanc") << quint32(16777215) << QColor(255, 255, 255);
        QTest::newRow("rouge") << quint32(255) << QColor(255, 0, 0);
        QTest::newRow("vert") << quint32(0x00FF00) << QColor(0, 255, 0);
        QTest::newRow("bleu") << quint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("melange") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
    }

    void couleurs()
    {
        QFETCH(quint32, rgb);
        QFETCH(QColor, attendue);
        QCOMPARE(PageTwips::couleurQt(rgb), attendue);
        DocumentImage page(kPpp);
        page.Line(1000, 1000, 2000, 2000, rgb, Boite::Pleine);
        // A plain line is drawn in the fore colour.
        page.ForeColor(rgb);
        page.Line(1000, 3000, 3000, 3000);
        page.EndDoc();
        QCOMPARE(couleur(page.image(), 1500, 1500), attendue);
        QCOMPARE(couleur(page.image(), 2000, 3000), attendue);
        QCOMPARE(couleur(page.image(), 2000, 3300), QColor(Qt::white));
    }

    void boites()
    {
        DocumentImage page(kPpp);
        // Filled, then outlined: the row boxes of the report.
        page.Line(1440, 1440, 2880, 2880, PageTwips::kRouge, Boite::Pleine);
        page.Line(1440, 1440, 2880, 2880, PageTwips::kNoir, Boite::Contour);
        // An outline leaves the inside as it was.
        page.Line(4320, 1440, 5760, 2880, 0xFF0000, Boite::Pleine);
        page.Line(4320, 1440, 5760, 2880, PageTwips::kNoir, Boite::Contour);
        page.Line(7200, 1440, 8640, 2880, PageTwips::kNoir, Boite::Contour);
        page.EndDoc();
        const QImage& im = page.image();
        QCOMPARE(couleur(im, 2160, 2160), QColor(Qt::red));
        QCOMPARE(couleur(im, 5040, 2160), QColor(Qt::blue));
        QCOMPARE(couleur(im, 7920, 2160), QColor(Qt::white));
        for (double x : {1440.0, 2880.0, 4320.0, 5760.0, 7200.0, 8640.0})
            QVERIFY2(sombre(couleur(im, x, 2160)), qPrintable(QString::number(x)));
        for (double y : {1440.0, 2880.0})
            QVERIFY(sombre(couleur(im, 2160, y)) && sombre(couleur(im, 7920, y)));
    }

    // The text cell's top-left corner is at the pen: the capital sits below
    // the pen by the internal leading, and stays within one line height.
    void celluleTexte()
    {
        DocumentImage page(kPpp);
        page.FontSize(24);
        page.FontBold(true);
        const float x = 2000, y = 3000;
        page.CurrentX(x);
        page.CurrentY(y);
        const float h = page.TextHeight();
        page.Print(QStringLiteral("H"), Suite::SurLaLigne);
        page.EndDoc();
        const QImage& im = page.image();
        QRect encre;
        const QPoint a = pixel(x - 200, y - 200), b = pixel(x + 1000, y + h + 200);
        for (int py = a.y(); py <= b.y(); ++py)
            for (int px = a.x(); px <= b.x(); ++px)
                if (sombre(im.pixelColor(px, py)))
                    encre |= QRect(px, py, 1, 1);
        QVERIFY(!encre.isEmpty());
        const double pxParTwip = kPpp / 1440.0;
        const double haut = (encre.top() - pixel(0, y).y()) / pxParTwip;
        const double bas = (encre.bottom() + 1 - pixel(0, y).y()) / pxParTwip;
        const double gauche = (encre.left() - pixel(x, 0).x()) / pxParTwip;
        QVERIFY2(haut > 0.1 * h && haut < 0.3 * h, qPrintable(QString::number(haut)));
        QVERIFY2(bas > 0.7 * h && bas < 0.85 * h, qPrintable(QString::number(bas)));
        QVERIFY2(gauche >= 0 && gauche < 100, qPrintable(QString::number(gauche)));
    }

    // A4 portrait; the page's origin 7.5 mm in from the sheet's corner.
    void feuilleImage()
    {
        DocumentImage page(kPpp);
        QCOMPARE(page.image().size(), QSize(1240, 1754));
        page.Line(0, 0, 1440, 1440, PageTwips::kNoir, Boite::Pleine);
        page.EndDoc();
        const int marge = int(std::lround(7.5 / 25.4 * kPpp));
        QCOMPARE(page.image().pixelColor(marge - 3, marge - 3), QColor(Qt::white));
        QCOMPARE(page.image().pixelColor(marge + 3, marge + 3), QColor(Qt::black));
        QCOMPARE(page.image().pixelColor(marge + 147, marge + 147), QColor(Qt::black));
        QCOMPARE(page.image().pixelColor(marge + 153, marge + 153), QColor(Qt::white));
        // One page only; nothing after the end.
        QCOMPARE(erreurDe([&] { page.NewPage(); }).second, Erreur::Code::Plateforme);
        QVERIFY(!erreurDe([&] { page.Print(QStringLiteral("x"), Suite::SurLaLigne); }).first.isEmpty());
        QVERIFY(!erreurDe([] { DocumentImage trop(5000); }).first.isEmpty());
    }

    void pdfErreurs_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("raison");
        QTest::newRow("dossier absent")
            << QStringLiteral("absent/page.pdf") << QStringLiteral("n'existe pas");
        QTest::newRow("un dossier") << QStringLiteral(".") << QStringLiteral("c'est un dossier");
        QTest::newRow("sans nom") << QString() << QStringLiteral("Aucun nom de fichier");
    }

    void pdfErreurs()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, raison);
        QTemporaryDir dossier;
        const QString complet = chemin.isEmpty() ? chemin : dossier.filePath(chemin);
        const auto [message, code] = erreurDe([&] { plateforme::DocumentPdf pdf(complet); });
        QVERIFY2(message.contains(raison), qPrintable(message));
        QCOMPARE(code, Erreur::Code::Plateforme);
        if (!chemin.isEmpty())
            QVERIFY2(message.contains(QStringLiteral("PDF")), qPrintable(message));
    }

    // The file is replaced only by a finished document.
    void pdfComplet()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("évaluation.pdf"));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        {
            plateforme::DocumentPdf abandonne(chemin);
            abandonne.Print(QStringLiteral("jamais écrit"), Suite::FinDeLigne);
        }
        QFile ancien(chemin);
        QVERIFY(ancien.open(QIODevice::ReadOnly));
        QCOMPARE(ancien.readAll(), QByteArray("ancien"));
        ancien.close();

        plateforme::DocumentPdf pdf(chemin, {QStringLiteral("Essai"), {}, {}, false});
        pdf.Print(QStringLiteral("page 1"), Suite::FinDeLigne);
        pdf.NewPage();
        pdf.Print(QStringLiteral("page 2"), Suite::FinDeLigne);
        pdf.EndDoc();
        const QString info = pdfinfo(chemin);
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))),
                 qPrintable(info));
    }

    // To a device instead of a file.
    void pdfSurSortie()
    {
        QBuffer ferme;
        QCOMPARE(erreurDe([&] { plateforme::DocumentPdf pdf(ferme); }).second, Erreur::Code::Plateforme);
        QBuffer lecture;
        lecture.open(QIODevice::ReadOnly);
        QCOMPARE(erreurDe([&] { plateforme::DocumentPdf pdf(lecture); }).second, Erreur::Code::Plateforme);
        QBuffer sortie;
        sortie.open(QIODevice::WriteOnly);
        {
            plateforme::DocumentPdf pdf(sortie);
            pdf.Print(QStringLiteral("page"), Suite::FinDeLigne);
            pdf.EndDoc();
        }
        QVERIFY(sortie.data().startsWith("%PDF-"));
        QVERIFY(sortie.data().trimmed().endsWith("%%EOF"));
    }

    // A device URI is shown on screen: never with its password.
    void uriSansIdentifiants_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("affichee");
        QTest::newRow("smb") << "smb://jean:secret@serveur/compta"
                             << "smb://serveur/compta";
        QTest::newRow("lpd") << "lpd://jean@serveur/file"
                             << "lpd://serveur/file";
        QTest::newRow("ipp") << "ipp://imprimante.local:631/ipp/print"
                             << "ipp://imprimante.local:631/ipp/print";
        QTest::newRow("socket") << "socket://192.168.1.5:9100"
                                << "socket://192.168.1.5:9100";
        QTest::newRow("file") << "file:///dev/null"
                              << "file:///dev/null";
        QTest::newRow("cups-pdf") << "cups-pdf:/"
                                  << "cups-pdf:/";
        QTest::newRow("@ dans le chemin") << "ipp://serveur/file@etage"
                                          << "ipp://serveur/file@etage";
    }

    void uriSansIdentifiants()
    {
        QFETCH(QString, uri);
        QFETCH(QString, affichee);
        QCOMPARE(plateforme::ServeurCups::sansIdentifiants(uri), affichee);
    }

    // Someone else's painter: same page, and the painter given back as it was.
    void peintreEtranger()
    {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
        QPainter p(&image);
        p.translate(10, 10);
        const QTransform avant = p.worldTransform();
        {
            plateforme::PagePeintre page(p);
            page.Line(0, 0, 1440, 720, PageTwips::kNoir, Boite::Pleine);
        }
        QCOMPARE(p.worldTransform(), avant);
        p.end();
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(12, 12), QColor(Qt::black));
        QCOMPARE(image.pixelColor(10 + 94, 10 + 46), QColor(Qt::black));
        QCOMPARE(image.pixelColor(10 + 99, 10 + 30), QColor(Qt::white));
        QCOMPARE(image.pixelColor(10 + 50, 10 + 51), QColor(Qt::white));
        QPainter inactif;
        QCOMPARE(erreurDe([&] { plateforme::PagePeintre page(inactif); }).second, Erreur::Code::Plateforme);
    }
};

QTEST_MAIN(TestPageTwips)
#include "tst_pagetwips.moc"
