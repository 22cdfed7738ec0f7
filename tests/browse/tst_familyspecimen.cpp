// The details' own-files part: each style's rows, the file chosen by the format, the waterfall
// drawing the typed text in each style's own file, scrolling, and letting the fonts go.

#include "../fontfiles/FixtureFonts.h"
#include "browse/FamilyPictureDecoder.h"
#include "browse/FamilySpecimen.h"
#include "browse/FamilyTextPicture.h"
#include "browse/FontDetails.h"
#include "browse/FontInfoTree.h"
#include "browse/StyleFiles.h"
#include "browse/Waterfall.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "fontfiles/TextPicture.h"
#include "fontfiles/TextPictureSource.h"
#include "support/TestCollection.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace fixturefonts;

namespace {

// A family of the given styles, each one file of truetype/ (and of opentype/ where named).
struct Family {
    TestCollection collection;
    TFontObject font;
    Family(const QList<std::pair<QString, QString>>& styles, const QStringList& openTypeFiles = {}) {
        QStringList block{QStringLiteral("Family")};
        for (const auto& [key, source] : styles) {
            const QString name = QFileInfo(source).completeBaseName();
            block << QStringLiteral("\t%1;Family;%2").arg(key, name);
            if (QFile::exists(source))
                collection.writeFile(QStringLiteral("truetype/") + name + QStringLiteral(".ttf"),
                                     bytesOf(source));
        }
        for (const QString& source : openTypeFiles)
            collection.writeFile(QStringLiteral("opentype/") + QFileInfo(source).completeBaseName() +
                                     QStringLiteral(".otf"),
                                 bytesOf(source));
        font.load(block);
        font.setFontPath(collection.filePath(QStringLiteral("truetype/")));
        font.setFontPathOpenType(collection.filePath(QStringLiteral("opentype/")));
    }
};

// The gray levels of a part of a widget as drawn.
QImage grabbed(QWidget* widget, const QRect& part) {
    return widget->grab(part).toImage().convertToFormat(QImage::Format_Grayscale8);
}

qint64 difference(const QImage& a, const QImage& b) {
    qint64 sum = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum;
}

// How far the picture departs from its ground (its top-left pixel).
qint64 ink(const QImage& image) {
    const QRgb ground = image.pixel(0, 0);
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAbs(qGray(image.pixel(x, y)) - qGray(ground));
    return sum;
}

// A line without its size column.
QImage textPart(const QImage& line) {
    return line.copy(32, 0, line.width() - 32, line.height());
}

} // namespace

class TestFamilySpecimen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fileOfEachStyle_data();
    void fileOfEachStyle();
    void rowsOfEachStyle();
    void waterfallDrawsInEachStylesOwnFile();
    void typingUpdatesAtOnce();
    void scrollsWhenTallerThanItsArea();
    void releaseLetsTheFontsGo();
    void regularStyle_data();
    void regularStyle();
    void textPictureOfAFamily();
    void textPicturesThroughThePictureCache();
    void detailsDialogShowsTheStylesOwnFiles();
};

void TestFamilySpecimen::initTestCase() {
    for (const QString& file :
         {kDejaVu + "DejaVuSans.ttf", kDejaVu + "DejaVuSans-Bold.ttf", kTexGyre + "texgyreheros-regular.otf"})
        if (!QFile::exists(file))
            QSKIP("fixture font missing (scripts/bootstrap installs it)");
}

void TestFamilySpecimen::fileOfEachStyle_data() {
    QTest::addColumn<bool>("openTypePresent");
    QTest::addColumn<InstallFormat>("format");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("TrueType asked, TrueType there")
        << true << InstallFormat::TrueType << "truetype/DejaVuSans.ttf";
    QTest::newRow("OpenType asked, OpenType there")
        << true << InstallFormat::OpenType << "opentype/DejaVuSans.otf";
    QTest::newRow("OpenType asked, only TrueType there")
        << false << InstallFormat::OpenType << "truetype/DejaVuSans.ttf";
}

void TestFamilySpecimen::fileOfEachStyle() {
    QFETCH(bool, openTypePresent);
    QFETCH(InstallFormat, format);
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"}, {"Lost", kDejaVu + "Nowhere.ttf"}},
                  openTypePresent ? QStringList{kDejaVu + "DejaVuSans.ttf"} : QStringList{});
    const QList<StyleFile> files = styleFiles(family.font, format);
    QCOMPARE(files.size(), 2);
    QTEST(files[0].path.mid(family.collection.path().size()), "chosen");
    QCOMPARE(QDir(files[0].collectionDir).canonicalPath(), QDir(family.collection.path()).canonicalPath());
    QCOMPARE(files[1].styleKey, QStringLiteral("Lost"));
    QVERIFY(files[1].path.isEmpty());
}

void TestFamilySpecimen::rowsOfEachStyle() {
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"},
                   {"Bold", kDejaVu + "DejaVuSans-Bold.ttf"},
                   {"Italic", "/nowhere/Broken.ttf"}});
    family.collection.writeFile(QStringLiteral("truetype/Broken.ttf"),
                                bytesOf(kDejaVu + "DejaVuSans.ttf").left(5000));
    FamilySpecimen specimen;
    specimen.showFamily(family.font, InstallFormat::TrueType);
    FontInfoTree* tree = specimen.infoTree();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("DejaVuSans.ttf"));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QHash<QString, QString> bold;
    for (int i = 0; i < tree->topLevelItem(1)->childCount(); ++i)
        bold.insert(tree->topLevelItem(1)->child(i)->text(0), tree->topLevelItem(1)->child(i)->text(1));
    QCOMPARE(bold.value("Full name"), QStringLiteral("DejaVu Sans Bold"));
    QCOMPARE(bold.value("Style"), QStringLiteral("Bold"));
    QCOMPARE(bold.value("Maker"), QStringLiteral("DejaVu fonts team"));
    QCOMPARE(bold.value("Format"), QStringLiteral("TrueType outlines"));
    QVERIFY(bold.value("Writing systems").contains(QStringLiteral("Cyrillic")));
    // The damaged file: its branch says it cannot be read, and its waterfall block too.
    QCOMPARE(tree->topLevelItem(2)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(2)->child(0)->text(1), QStringLiteral("The file cannot be read."));
    QCOMPARE(specimen.waterfall()->styleCount(), 3);
    QVERIFY(specimen.waterfall()->lineRect(2, 0).isEmpty());
    // The text field starts with the family's sample.
    QCOMPARE(specimen.textEdit()->text(), QStringLiteral("The quick brown fox jumps over the lazy dog"));
}

void TestFamilySpecimen::waterfallDrawsInEachStylesOwnFile() {
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"}, {"Bold", kDejaVu + "DejaVuSans-Bold.ttf"}});
    FamilySpecimen specimen;
    specimen.resize(700, 900);
    const QString text = QStringLiteral("minimum");
    specimen.showFamily(family.font, InstallFormat::TrueType, text);
    specimen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&specimen));
    Waterfall* waterfall = specimen.waterfall();
    QWidget* content = waterfall->content();
    const int size48 = 4;
    // Both lines as wide as the wider one.
    const int width =
        std::max(waterfall->lineRect(0, size48).width(), waterfall->lineRect(1, size48).width());
    const QRect regularLine(waterfall->lineRect(0, size48).topLeft(),
                            QSize(width, waterfall->lineRect(0, size48).height()));
    const QRect boldLine(waterfall->lineRect(1, size48).topLeft(), regularLine.size());
    const QImage regular = grabbed(content, regularLine);
    const QImage bold = grabbed(content, boldLine);

    // A reference: the text drawn from the same file with its own character map and advances,
    // where the waterfall puts a line's start: after the size column, on the line's ascent.
    const auto reference = [&](const QString& file) {
        QImage image(regularLine.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(content->palette().color(QPalette::Base));
        QPainter painter(&image);
        painter.setPen(content->palette().color(QPalette::Text));
        const QRawFont raw(bytesOf(file), 48, QFont::PreferNoHinting);
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        QList<QPointF> positions;
        qreal x = 0;
        for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
            positions << QPointF(x, 0);
            x += advance.x();
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(32, std::ceil(raw.ascent())), run);
        painter.end();
        return textPart(image.convertToFormat(QImage::Format_Grayscale8));
    };
    const QImage regularReference = reference(kDejaVu + "DejaVuSans.ttf");
    const QImage boldReference = reference(kDejaVu + "DejaVuSans-Bold.ttf");
    const QImage regularShown = textPart(regular);
    const QImage boldShown = textPart(bold);
    const qint64 inkOfLine = ink(regularShown);
    QVERIFY(inkOfLine > 0);
    // The two styles differ, and each matches the reference drawn with its own file far better
    // than the other style's.
    QVERIFY(difference(regularShown, boldShown) > inkOfLine / 10);
    QVERIFY2(difference(regularShown, regularReference) < inkOfLine / 50,
             qPrintable(
                 QStringLiteral("%1 of %2").arg(difference(regularShown, regularReference)).arg(inkOfLine)));
    QVERIFY(difference(boldShown, boldReference) < inkOfLine / 50);
    QVERIFY(difference(regularShown, boldReference) > 5 * difference(regularShown, regularReference));
}

void TestFamilySpecimen::typingUpdatesAtOnce() {
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"}});
    FamilySpecimen specimen;
    specimen.resize(600, 700);
    specimen.showFamily(family.font, InstallFormat::TrueType, QStringLiteral("a"));
    specimen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&specimen));
    Waterfall* waterfall = specimen.waterfall();
    const QImage before = grabbed(waterfall->content(), waterfall->lineRect(0, 5));
    specimen.textEdit()->selectAll();
    QTest::keyClicks(specimen.textEdit(), QStringLiteral("Wq"));
    QCOMPARE(waterfall->text(), QStringLiteral("Wq"));
    const QImage after = grabbed(waterfall->content(), waterfall->lineRect(0, 5));
    QVERIFY(difference(before, after) > 0);
    // A longer text makes a wider line.
    QTest::keyClicks(specimen.textEdit(), QStringLiteral("WWWW"));
    QVERIFY(waterfall->lineRect(0, 5).width() > after.width());
}

void TestFamilySpecimen::scrollsWhenTallerThanItsArea() {
    QList<std::pair<QString, QString>> styles;
    const QStringList files = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                               "DejaVuSerif.ttf"};
    for (const QString& file : files)
        styles.append({file, kDejaVu + file});
    Family family(styles);
    FamilySpecimen specimen;
    specimen.showFamily(family.font, InstallFormat::TrueType, QStringLiteral("Scrolling text"));
    Waterfall* shown = specimen.waterfall();
    specimen.resize(500, 400);
    specimen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&specimen));
    QVERIFY(shown->verticalScrollBar()->maximum() > 0);
    const QRect last = shown->lineRect(3, 5);
    QVERIFY(last.bottom() > shown->viewport()->height());
    shown->ensureVisible(last.center().x(), last.center().y(), 0, last.height() / 2);
    QVERIFY(shown->verticalScrollBar()->value() > 0);
    // The last line, scrolled to, is drawn in the viewport.
    const QPoint inViewport = shown->content()->mapTo(shown->viewport(), last.topLeft());
    const QImage seen =
        grabbed(shown->viewport(), QRect(inViewport, last.size()).intersected(shown->viewport()->rect()));
    QVERIFY(ink(seen) > 0);
}

void TestFamilySpecimen::releaseLetsTheFontsGo() {
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"}});
    FamilySpecimen specimen;
    specimen.showFamily(family.font, InstallFormat::TrueType);
    QCOMPARE(specimen.waterfall()->styleCount(), 1);
    specimen.release();
    QCOMPARE(specimen.waterfall()->styleCount(), 0);
    QCOMPARE(specimen.infoTree()->topLevelItemCount(), 0);
}

void TestFamilySpecimen::regularStyle_data() {
    QTest::addColumn<QStringList>("styleKeys");
    QTest::addColumn<int>("regular");
    QTest::newRow("Regular among others") << QStringList{"Bold", "Italic", "Regular"} << 2;
    QTest::newRow("Book, letter case ignored") << QStringList{"Bold", "book"} << 1;
    QTest::newRow("no key is the first form") << QStringList{"Bold", ""} << 1;
    QTest::newRow("neither bold nor slanted") << QStringList{"Bold Italic", "Light", "Condensed"} << 1;
    QTest::newRow("only bold ones: the first") << QStringList{"Bold", "Black"} << 0;
    QTest::newRow("no variant") << QStringList{} << -1;
}

void TestFamilySpecimen::regularStyle() {
    QFETCH(QStringList, styleKeys);
    QStringList block{QStringLiteral("Family")};
    for (const QString& key : styleKeys)
        block << QStringLiteral("\t%1;Family;file").arg(key);
    TFontObject font;
    font.load(block);
    QTEST(regularVariant(font), "regular");
}

void TestFamilySpecimen::textPictureOfAFamily() {
    Family family({{"Bold", kDejaVu + "DejaVuSans-Bold.ttf"}, {"Regular", kDejaVu + "DejaVuSans.ttf"}});
    family.font.setImagePath(family.collection.filePath(QStringLiteral("images/")));
    family.collection.writeImage(QStringLiteral("images/Family.png"), QSize(30, 20), Qt::blue);
    const auto request =
        textPictureRequest(familyTextPicture(family.font, InstallFormat::OpenType, "Typed", QSize(30, 20)));
    QVERIFY(request);
    QCOMPARE(request->fontFile, family.collection.filePath(QStringLiteral("truetype/DejaVuSans.ttf")));
    QCOMPARE(request->familyName, QStringLiteral("Family"));
    QCOMPARE(request->text, QStringLiteral("Typed"));
    QCOMPARE(request->fallbackPicture, family.collection.filePath(QStringLiteral("images/Family.png")));
    QCOMPARE(request->size, QSize(30, 20));
}

void TestFamilySpecimen::textPicturesThroughThePictureCache() {
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"}, {"Broken", "/nowhere/Broken.ttf"}});
    family.collection.writeFile(QStringLiteral("truetype/Broken.ttf"), "true");
    family.font.setImagePath(family.collection.filePath(QStringLiteral("images/")));
    family.collection.writeImage(QStringLiteral("images/Family.png"), QSize(300, 200), Qt::blue);
    auto fonts = std::make_shared<FontFileCache>(family.collection.path());
    PictureCache cache(familyPictureDecoder(fonts), 2);
    const QSize size(300, 200);
    const QString key = familyTextPicture(family.font, InstallFormat::TrueType, "Typed", size);

    // Decoded on the cache's threads, as any picture; the same as drawn directly.
    QVERIFY(cache.fetch(key, QSize(150, 100)).state == PictureCache::State::Pending);
    QTRY_VERIFY(cache.peek(key, QSize(150, 100)).state == PictureCache::State::Ready);
    TextShaper shaper(fonts->font(family.collection.filePath(QStringLiteral("truetype/DejaVuSans.ttf"))));
    QCOMPARE(cache.peek(key, QSize(150, 100)).image,
             drawTextPicture(shaper, "Family", "Typed", QSize(150, 100)));
    // A tile cuts the picture at its own size to its picture area.
    cache.fetch(key, QSize(280, 500), PictureCache::Fit::Cut, {});
    QTRY_COMPARE(cache.fetch(key, QSize(280, 500), PictureCache::Fit::Cut, {}).image.size(), QSize(280, 200));
    // A picture file is still a picture file.
    const QString preview = family.collection.filePath(QStringLiteral("images/Family.png"));
    QCOMPARE(cache.loadNow(preview, QSize(30, 20)).pixelColor(5, 5), QColor(Qt::blue));
    // The reduced stand-in of a text picture is the family's preview; anything else is what the
    // pictures' own decoding step makes of it (a file, the drawn installed mark).
    const PictureCache::Decoder standIns = familyStandInDecoder(familyPictureDecoder(fonts));
    QCOMPARE(standIns(key, QSize(30, 20)).pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(standIns(preview, QSize(30, 20)).pixelColor(5, 5), QColor(Qt::blue));
    const QImage mark = standIns(kDrawnCheckMark, QSize(16, 16));
    QVERIFY(!mark.isNull());
    QCOMPARE(mark, familyPictureDecoder(fonts)(kDrawnCheckMark, QSize(16, 16)));
    // A family whose regular file cannot be read keeps its preview picture.
    TFontObject broken;
    broken.load(QStringList{"Family", "\tRegular;F;Broken"});
    broken.setFontPath(family.font.FontPath());
    broken.setImagePath(family.font.ImagePath());
    QCOMPARE(cache.loadNow(familyTextPicture(broken, InstallFormat::TrueType, "Typed", size), QSize(30, 20))
                 .pixelColor(5, 5),
             QColor(Qt::blue));
}

void TestFamilySpecimen::detailsDialogShowsTheStylesOwnFiles() {
    Family family({{"Regular", kDejaVu + "DejaVuSans.ttf"}, {"Bold", kDejaVu + "DejaVuSans-Bold.ttf"}},
                  {kTexGyre + "texgyreheros-regular.otf"});
    // The OpenType folder has the first style's file under its own name only for this family.
    family.collection.writeFile(QStringLiteral("opentype/DejaVuSans.otf"),
                                bytesOf(kTexGyre + "texgyreheros-regular.otf"));
    TFrmFontDetails details;
    QStringList formats;
    int styles = -1;
    QString text;
    bool beside = false;
    QTimer::singleShot(0, &details, [&] {
        FamilySpecimen* specimen = details.Specimen;
        beside = specimen && specimen->isVisible() && specimen->geometry().left() >= 249 &&
                 !specimen->geometry().intersects(details.ListBox1->geometry());
        for (int i = 0; specimen && i < specimen->infoTree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* branch = specimen->infoTree()->topLevelItem(i);
            for (int j = 0; j < branch->childCount(); ++j)
                if (branch->child(j)->text(0) == QLatin1String("Format"))
                    formats << branch->child(j)->text(1);
        }
        styles = specimen ? specimen->waterfall()->styleCount() : -1;
        text = specimen ? specimen->textEdit()->text() : QString();
        details.BtnClose->click();
    });
    QCOMPARE(details.ShowFontDetails(nullptr, family.font, InstallFormat::OpenType), 1);
    QVERIFY(beside);
    // The format chosen where the collection has it, else the one present.
    QCOMPARE(formats, (QStringList{"OpenType with PostScript outlines", "TrueType outlines"}));
    QCOMPARE(styles, 2);
    QVERIFY(!text.isEmpty());
    // Closed, the dialog holds no font of the family.
    QCOMPARE(details.Specimen->waterfall()->styleCount(), 0);
}

QTEST_MAIN(TestFamilySpecimen)
#include "tst_familyspecimen.moc"
