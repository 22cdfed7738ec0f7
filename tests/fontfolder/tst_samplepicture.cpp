// A folder family's cover drawn from its own file: the picture the collection tool paints for the
// same family (same places, sizes and sample, the name in the family's font or the machine's), and
// the cover's key, which names what to draw.

#include "fontfiles/FontFileCache.h"
#include "fontfolder/FolderScan.h"
#include "fontfolder/SamplePictureSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
// Small fonts of other scripts that scripts/bootstrap installs.
const QString kDevanagari = QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");
const QString kArabic = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");
const QString kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");
const QString kSymbol = QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf");

// The mean difference of two pictures of one size, per channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

int lightPixels(const QImage& image, const QRect& area) {
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            light += qGray(image.pixel(x, y)) > 150 ? 1 : 0;
    return light;
}

} // namespace

class TestSamplePicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void asTheToolPaintsIt_data();
    void asTheToolPaintsIt();
    void unreadableFontShowsTheName();
    void keyRoundTrip_data();
    void keyRoundTrip();

private:
    QTemporaryDir fWork;
    QString fFolder;
    QString fToolOut;
    FolderScan fScan;
};

void TestSamplePicture::initTestCase() {
    for (const QString& file : {kDevanagari, kArabic, kThai, kSymbol})
        QVERIFY2(QFileInfo::exists(file),
                 qPrintable(file + QStringLiteral(" is missing: run scripts/bootstrap")));
    fFolder = fWork.filePath(QStringLiteral("fonts"));
    QDir().mkpath(fFolder);
    for (const QString& file : {kDejaVuSans, kDevanagari, kArabic, kThai, kSymbol})
        QVERIFY(QFile::copy(file, fFolder + u'/' + QFileInfo(file).fileName()));
    fScan = scanFontFolder(fFolder);
    QCOMPARE(fScan.families.size(), 5);

    fToolOut = fWork.filePath(QStringLiteral("tool-out"));
    QProcess tool;
    tool.start(QStringLiteral(MKCOLLECTION_PATH), {fToolOut, fFolder});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
}

void TestSamplePicture::asTheToolPaintsIt_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Latin") << "DejaVu Sans";
    QTest::newRow("Devanagari") << "Lohit Devanagari";
    QTest::newRow("Arabic, its name in the machine's font") << "KacstOne";
    QTest::newRow("Thai") << "Garuda";
    QTest::newRow("symbols") << "OpenSymbol";
}

void TestSamplePicture::asTheToolPaintsIt() {
    QFETCH(QString, family);
    const auto found = std::find_if(fScan.families.begin(), fScan.families.end(),
                                    [&](const FolderFamily& f) { return f.family.name == family; });
    QVERIFY(found != fScan.families.end());
    const QImage tool(fToolOut + QStringLiteral("/images/%1.png").arg(family));
    QCOMPARE(tool.size(), QSize(300, 200));

    FontFileCache fonts(fScan.folder);
    const SamplePictureRequest request{found->regularFile, family, found->samples, QSize(300, 200)};
    const QImage cover = drawSamplePictureFor(request, {}, fonts);
    QCOMPARE(cover.size(), tool.size());
    // The name and the sample both there, where the tool has them.
    QVERIFY2(lightPixels(cover, QRect(0, 14, 300, 54)) > 50, "no name line");
    QVERIFY2(lightPixels(cover, QRect(0, 80, 300, 110)) > 50, "no sample lines");
    // Two shapers (Qt's and HarfBuzz on its own) and two text rasterisers differ in a pixel's shade
    // at the glyphs' edges; another text or place would differ by far more.
    const double difference = meanDifference(cover, tool);
    QVERIFY2(difference < 1.5, qPrintable(QString::number(difference)));
    // A picture with another family's sample is told apart.
    QImage other(fToolOut + QStringLiteral("/images/%1.png")
                                .arg(family == QLatin1String("Garuda") ? QStringLiteral("DejaVu Sans")
                                                                       : QStringLiteral("Garuda")));
    QVERIFY(meanDifference(cover, other) > 3 * difference);
}

void TestSamplePicture::unreadableFontShowsTheName() {
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("broken.ttf")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArrayLiteral("\0\1\0\0 not a font at all"));
    broken.close();
    FontFileCache fonts(dir.path());
    const QImage cover = drawSamplePictureFor({broken.fileName(),
                                               QStringLiteral("Broken Sans"),
                                               {PreviewText{{QStringLiteral("Aa")}}},
                                               QSize(240, 160)},
                                              {}, fonts);
    QCOMPARE(cover.size(), QSize(240, 160));
    QVERIFY2(lightPixels(cover, QRect(0, 11, 240, 43)) > 30, "no name line");
    QCOMPARE(lightPixels(cover, QRect(0, 64, 240, 88)), 0);
}

void TestSamplePicture::keyRoundTrip_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>(
        "lines"); // of two samples: the lines of the first, then "" and the second's
    QTest::newRow("plain") << "/f/a.ttf"
                           << "A Sans" << QStringList{"Aa", "01", "", "Bb"};
    QTest::newRow("separators in every field")
        << "/f/x/b|c,d%2F.ttf"
        << "Na/me, with|bars" << QStringList{"a/b", "c,d|e", "", "%41"};
    QTest::newRow("one line each") << "/f.ttf"
                                   << "Ø" << QStringList{"ภาษาไทย", "", "𝄞 𝄢"};
}

void TestSamplePicture::keyRoundTrip() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    SamplePictureRequest request{file, name, {PreviewText{}}, QSize(300, 200)};
    for (const QString& line : lines) {
        if (line.isEmpty())
            request.samples += PreviewText{};
        else
            request.samples.back().lines += line;
    }
    const QString key = samplePictureKey(request);
    QVERIFY(!QFileInfo::exists(key));
    QCOMPARE(samplePictureRequest(key), std::optional<SamplePictureRequest>(request));
    QVERIFY(!samplePictureRequest(file));
}

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    TestSamplePicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_samplepicture.moc"
