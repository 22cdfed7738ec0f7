// A folder of font files opened as a collection by the cover-flow window: from the command line
// (a folder, or font files), with the families and covers the collection tool makes of the same
// folder, its name as the logo, its files installed and removed from where they lie, nothing
// written into it; and what a drop on either window opens.

#include "WindowFixture.h"
#include "browse/BrowseController.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilyPictureDecoder.h"
#include "browse/FamilySearch.h"
#include "browse/FindBar.h"
#include "browse/FontDetails.h"
#include "browse/YourTextControl.h"
#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "collection/globals.h"
#include "coverflow/CoverFlowWindow.h"
#include "fontfiles/TextPictureSource.h"
#include "fontfolder/FolderCollection.h"
#include "install/InstallFormat.h"
#include "listwindow/ListWindow.h"
#include "listwindow/TileDelegate.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Image3D.h"
#include "support/FolderSnapshot.h"
#include "support/FontSandbox.h"
#include "support/MessageBoxCatcher.h"
#include "support/RenamedFont.h"
#include "support/ScriptFontCollection.h"
#include "translations/GlobalTranslations.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString& kDevanagari = ScriptFontCollection::kDevanagari;
const QString& kArabic = ScriptFontCollection::kArabic;
const QString& kArabicBold = ScriptFontCollection::kArabicBold;
const QString& kThai = ScriptFontCollection::kThai;
const QString& kSymbol = ScriptFontCollection::kSymbol;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool copyInto(const QString& source, const QString& dir, const QString& name = {}) {
    QDir().mkpath(dir);
    return QFile::copy(source, dir + u'/' + (name.isEmpty() ? QFileInfo(source).fileName() : name));
}

// DejaVu Sans under a name no computer has, so that installing it asks nothing.
bool writeFolderSans(const QString& path, const QString& dejaVuFile) {
    return writeFile(path, renamedFont(kDejaVu + dejaVuFile, QStringLiteral("DejaVu Sans"),
                                       QStringLiteral("Folder Sans")));
}

// The mean difference of two pictures' channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

QStringList names(const FontObjects& fonts) {
    QStringList list;
    for (const auto& font : fonts)
        list += font->fontName();
    return list;
}

// Each family's variants as style key and registry name (the file names differ: the tool names
// its copies, the folder's files keep theirs).
QStringList variantKeys(const FontObjects& fonts) {
    QStringList list;
    for (const auto& font : fonts)
        for (const QString& line : font->Variants()) {
            const VariantRecord v = parseVariantRecord(line);
            list += QStringList{font->fontName(), v.styleKey, v.registryName}.join(u'|');
        }
    return list;
}

// The cover-flow window on what `args` name, as the program starts it.
class FolderWindow {
public:
    explicit FolderWindow(const QStringList& args)
        : pictures(familyPictureDecoder([] { return cachedBaseDir(); }), 2) {
        setProgramArguments(QStringList{QCoreApplication::applicationFilePath()} + args);
        resetBaseDir();
        resetTranslations();
        window = std::make_unique<TFrmMain>(pictures);
        window->FormCreate(window.get());
    }
    bool show() {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        clock.advanceMs(600);
        return true;
    }
    int rowOf(const QString& family) const {
        const QStringList all = names(window->fl());
        return int(all.indexOf(family));
    }
    QString current() const {
        return window->coverFlow()->cover(window->coverIndex())->FontObject()->fontName();
    }
    QStringList rowNames() const {
        QStringList row;
        for (int i = 0; i < window->coverFlow()->count(); ++i)
            row += window->coverFlow()->cover(i)->FontObject()->fontName();
        return row;
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    ManualClock clock;
    PictureCaches pictures;
    std::unique_ptr<TFrmMain> window;
};

// A drop of `urls` on `target`; whether the window took it.
bool drop(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted();
}

} // namespace

class TestFontFolderWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensAsTheToolMakesIt();
    void fontFilesOnTheCommandLine();
    void formatsAsTheFolderHasThem_data();
    void formatsAsTheFolderHasThem();
    void installedAndRemovedFromWhereTheyLie_data();
    void installedAndRemovedFromWhereTheyLie();
    void aFolderWithoutUsableFontsIsRefused();
    void theTileGridShowsTheFolder();
    void detailsOfAFolderFamily_data();
    void detailsOfAFolderFamily();
    void findAmongTheFolderFamilies_data();
    void findAmongTheFolderFamilies();
    void yourTextInTheFolderFiles_data();
    void yourTextInTheFolderFiles();
    void dropOnEitherWindow_data();
    void dropOnEitherWindow();

private:
    QTemporaryDir fWork;
    FontSandbox fSandbox; // the user's cache, where the scan is kept, among its places
    QString fScripts;     // five writing systems, a broken file and a text beside them
    QString fFormats;     // Folder Sans in TrueType and OpenType folders of their own
};

void TestFontFolderWindow::initTestCase() {
    for (const QString& file : {kDevanagari, kArabic, kArabicBold, kThai, kSymbol})
        QVERIFY2(QFileInfo::exists(file),
                 qPrintable(file + QStringLiteral(" is missing: run scripts/bootstrap")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(fWork.filePath(QStringLiteral("cache"))));
    fScripts = fWork.filePath(QStringLiteral("fonts"));
    QVERIFY(writeFolderSans(fScripts + QStringLiteral("/latin/FolderSans.ttf"),
                            QStringLiteral("DejaVuSans.ttf")));
    QVERIFY(writeFolderSans(fScripts + QStringLiteral("/latin/FolderSans-Bold.ttf"),
                            QStringLiteral("DejaVuSans-Bold.ttf")));
    QVERIFY(copyInto(kDevanagari, fScripts + QStringLiteral("/deva")));
    QVERIFY(copyInto(kArabic, fScripts + QStringLiteral("/arab")));
    QVERIFY(copyInto(kArabicBold, fScripts + QStringLiteral("/arab")));
    QVERIFY(copyInto(kThai, fScripts + QStringLiteral("/thai"), QStringLiteral("GARUDA.TTF")));
    QVERIFY(copyInto(kSymbol, fScripts + QStringLiteral("/symbol")));
    QVERIFY(writeFile(fScripts + QStringLiteral("/bad/broken.ttf"),
                      QByteArrayLiteral("\0\1\0\0 not a font at all")));
    QVERIFY(writeFile(fScripts + QStringLiteral("/bad/text.otf"), "this is not a font at all"));
    QVERIFY(writeFile(fScripts + QStringLiteral("/README.txt"), "fonts of five writing systems\n"));
    QVERIFY(writeFile(fWork.filePath(QStringLiteral("empty/README.txt")), "no fonts here\n"));

    fFormats = fWork.filePath(QStringLiteral("formats"));
    QVERIFY(
        writeFolderSans(fFormats + QStringLiteral("/ttf/FolderSans.ttf"), QStringLiteral("DejaVuSans.ttf")));
    QVERIFY(
        writeFolderSans(fFormats + QStringLiteral("/otf/FolderSans.otf"), QStringLiteral("DejaVuSans.ttf")));
}

void TestFontFolderWindow::opensAsTheToolMakesIt() {
    // As the program's folder may be read-only; the check below holds for root too.
    QVERIFY(QFile::setPermissions(fScripts, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QStringList before = folderSnapshot(fScripts);
    const QString toolOut = fWork.filePath(QStringLiteral("tool-out"));
    QProcess tool;
    tool.start(QStringLiteral(MKCOLLECTION_PATH), {toolOut, fScripts});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    const FontObjects toolFamilies = loadCatalogue(toolOut + u'/');

    for (int run = 0; run < 2; ++run) {
        // The second time from the scan kept in the user's cache.
        FolderWindow w({fScripts});
        QVERIFY(!w.window->startupExitCode());
        QCOMPARE(getBaseDir(), fScripts + u'/');
        QCOMPARE(names(w.window->fl()), names(toolFamilies));
        QCOMPARE(variantKeys(w.window->fl()), variantKeys(toolFamilies));
        QCOMPARE(w.window->formatChoice(), FormatChoice::NotOffered);
        // The logo is the folder's name, with what it gave and what was left out (the two bad files).
        QCOMPARE(w.window->ImgLogo->bitmap(),
                 folderLogo(QStringLiteral("fonts"), QStringLiteral("5 font families, 2 files left out"),
                            QSize(420, 90)));
        QVERIFY(w.show());
        // Each cover is drawn from its family's regular style as the tool paints its preview.
        const auto decode = familyPictureDecoder(std::make_shared<FontFileCache>(fScripts + u'/'));
        const FamilyListModel& model = *w.window->families();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString family = model.index(row, 0).data(FamilyListModel::NameRole).toString();
            const QImage cover =
                decode(model.index(row, 0).data(FamilyListModel::PictureFileRole).toString(), {});
            const QImage preview(toolOut + QStringLiteral("/images/%1.png").arg(family));
            QCOMPARE(cover.size(), preview.size());
            // Two shapers and rasterisers differ in the shade of the glyphs' edges only.
            const double difference = meanDifference(cover, preview);
            QVERIFY2(difference < 1.5, qPrintable(family + u' ' + QString::number(difference)));
        }
    }
    QCOMPARE(folderSnapshot(fScripts), before);
}

void TestFontFolderWindow::fontFilesOnTheCommandLine() {
    FolderWindow w(
        {fScripts + QStringLiteral("/thai/GARUDA.TTF"), fScripts + QStringLiteral("/latin/FolderSans.ttf")});
    QVERIFY(!w.window->startupExitCode());
    // Only those files, read beneath the deepest folder holding both.
    QCOMPARE(getBaseDir(), fScripts + u'/');
    QCOMPARE(names(w.window->fl()), (QStringList{QStringLiteral("Folder Sans"), QStringLiteral("Garuda")}));
    QCOMPARE(w.window->fl()[0]->Variants().size(), 1);
}

void TestFontFolderWindow::formatsAsTheFolderHasThem_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("trueTypeDir");
    QTest::addColumn<QString>("openTypeDir");
    QTest::newRow("TrueType and OpenType folders") << "formats" << true << "formats/ttf/"
                                                   << "formats/otf/";
    QTest::newRow("TrueType only") << "fonts/latin" << false << "fonts/latin/"
                                   << "fonts/latin/";
}

void TestFontFolderWindow::formatsAsTheFolderHasThem() {
    QFETCH(QString, folder);
    QFETCH(bool, offered);
    QFETCH(QString, trueTypeDir);
    QFETCH(QString, openTypeDir);
    FolderWindow w({fWork.filePath(folder)});
    QCOMPARE(w.window->formatChoice(), offered ? FormatChoice::Offered : FormatChoice::NotOffered);
    const TFontObject& family = *w.window->fl().front();
    QCOMPARE(family.fontName(), QStringLiteral("Folder Sans"));
    QCOMPARE(family.FontPath(), fWork.filePath(trueTypeDir));
    QCOMPARE(family.FontPathOpenType(), fWork.filePath(openTypeDir));
}

void TestFontFolderWindow::installedAndRemovedFromWhereTheyLie_data() {
    QTest::addColumn<int>("choice"); // the format choice's entry
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("TrueType") << 0 << "FolderSans.ttf" << QByteArray("ttf/FolderSans.ttf");
    QTest::newRow("OpenType") << 1 << "FolderSans.otf" << QByteArray("otf/FolderSans.otf");
}

void TestFontFolderWindow::installedAndRemovedFromWhereTheyLie() {
    QFETCH(int, choice);
    QFETCH(QString, installed);
    QFETCH(QByteArray, source);
    FontSandbox sandbox;
    StoreInUse store;
    MessageBoxCatcher boxes;
    const QStringList before = folderSnapshot(fFormats);
    FolderWindow w({fFormats});
    QVERIFY(w.show());
    w.window->ComInstallFormat->setCurrentIndex(choice);
    QPushButton* install = w.window->BtnInstall;
    QCOMPARE(install->text(), QStringLiteral("Install font"));

    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList{installed});
    QVERIFY(sandbox.registryBytes().contains("\"Folder Sans (TrueType)\" = \"" + installed.toUtf8() + '"'));
    QFile copy(sandbox.fonts() + installed);
    QFile original(fFormats + u'/' + QString::fromUtf8(source));
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    QCOMPARE(install->text(), QStringLiteral("Uninstall font"));
    QVERIFY(w.window->coverFlow()->cover(0)->icon()->isVisible());

    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(sandbox.fontFiles(), QStringList());
    QVERIFY(!sandbox.registryBytes().contains("Folder Sans"));
    QCOMPARE(install->text(), QStringLiteral("Install font"));
    QCOMPARE(folderSnapshot(fFormats), before);
}

void TestFontFolderWindow::aFolderWithoutUsableFontsIsRefused() {
    MessageBoxCatcher boxes;
    FolderWindow w({fScripts + QStringLiteral("/bad")});
    QCOMPARE(w.window->startupExitCode(), std::optional<int>(1));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.text(), QStringLiteral("The folder %1 holds no font file that can be shown.")
                               .arg(fScripts + QStringLiteral("/bad")));
}

void TestFontFolderWindow::theTileGridShowsTheFolder() {
    FontSandbox sandbox;
    FolderWindow w({fFormats});
    TForm3 list(w.pictures);
    list.showFamilies(w.window->families(), w.window->formatChoice());
    list.FormCreate(&list);
    QVERIFY(list.isListMode());
    // Its tiles show the drawn covers with the drawn installed mark, and the format choice.
    QCOMPARE(list.model()->index(0, 0).data(FamilyListModel::PictureFileRole).toString(),
             w.window->fl().front()->drawnPreview());
    QCOMPARE(list.tileDelegate()->checkmark(), folderCheckMark());
    QVERIFY(!list.ComInstallFormat->isHidden());
}

void TestFontFolderWindow::detailsOfAFolderFamily_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("files"); // the dialog's list: each style's file, as it lies
    QTest::newRow("two styles in one folder")
        << "Folder Sans" << QStringList{"FolderSans", "FolderSans-Bold"};
    QTest::newRow("a file named in capitals") << "Garuda" << QStringList{"GARUDA"};
    QTest::newRow("regular and bold of another script")
        << "KacstOne" << QStringList{"KacstOne", "KacstOne-Bold"};
}

void TestFontFolderWindow::detailsOfAFolderFamily() {
    QFETCH(QString, family);
    QFETCH(QStringList, files);
    FontSandbox sandbox;
    TFrmFontDetails details;
    FrmFontDetails = &details;
    details.FormCreate(&details);
    FolderWindow w({fScripts});
    QVERIFY(w.show());
    const int row = w.rowOf(family);
    QVERIFY(row >= 0);
    w.window->SetCoverIndex(row);

    // Closes the dialog with its button once it shows, and notes what it showed.
    QString title;
    QStringList entries;
    QString where;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, &details, [&] {
        if (!details.isVisible())
            return;
        title = details.txtTitleFormatted->text();
        for (int i = 0; i < details.ListBox1->count(); ++i)
            entries += details.ListBox1->item(i)->text();
        where = details.txtInstalledWhere ? details.txtInstalledWhere->text() : QString();
        details.BtnClose->click();
    });
    closer.start();
    QTest::mouseClick(w.window->btnDetails, Qt::LeftButton);
    FrmFontDetails = nullptr;

    QCOMPARE(title, formatDetailsTitle(details.txtTitle->text(), family, files.size()));
    QVERIFY2(title.contains(family), qPrintable(title));
    QCOMPARE(entries, files);
    QCOMPARE(where, installedWhereText(*w.window->fl()[size_t(row)]));
    QVERIFY(!where.isEmpty());
}

void TestFontFolderWindow::findAmongTheFolderFamilies_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("writingSystem"); // QFontDatabase::WritingSystem
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("row"); // the covers left in the row
    const QStringList all{"Folder Sans", "Garuda", "KacstOne", "Lohit Devanagari", "OpenSymbol"};
    QTest::newRow("a name, all writing systems")
        << "devan" << int(QFontDatabase::Any) << "Lohit Devanagari" << all;
    QTest::newRow("Thai") << "" << int(QFontDatabase::Thai) << "Garuda" << QStringList{"Garuda"};
    // DejaVu Sans, which Folder Sans is, has Arabic letters too.
    QTest::newRow("Arabic, a name") << "kac" << int(QFontDatabase::Arabic) << "KacstOne"
                                    << QStringList{"Folder Sans", "KacstOne"};
    QTest::newRow("Devanagari, a name")
        << "loh" << int(QFontDatabase::Devanagari) << "Lohit Devanagari" << QStringList{"Lohit Devanagari"};
    QTest::newRow("symbols") << "" << int(QFontDatabase::Symbol) << "OpenSymbol" << QStringList{"OpenSymbol"};
}

void TestFontFolderWindow::findAmongTheFolderFamilies() {
    QFETCH(QString, typed);
    QFETCH(int, writingSystem);
    QFETCH(QString, found);
    QFETCH(QStringList, row);
    FolderWindow w({fScripts});
    QVERIFY(w.show());
    // The writing systems are read from the folder's own files, each where its family lies.
    FamilySearch& search = w.window->families()->search();
    QTRY_VERIFY_WITH_TIMEOUT(search.writingSystemsKnown(), 30000);
    w.key(Qt::Key_F, Qt::ControlModifier);
    auto* bar = w.window->findChild<FindBar*>(QStringLiteral("FindBar"));
    QVERIFY(bar);
    QTRY_VERIFY(bar->field()->hasFocus());
    QComboBox* choice = bar->writingSystemChoice();
    QVERIFY(choice->isEnabled());
    bar->chooseWritingSystem(QFontDatabase::WritingSystem(writingSystem));
    Q_EMIT choice->activated(choice->currentIndex());
    QCOMPARE(w.rowNames(), row);
    if (!typed.isEmpty()) {
        QTest::keyClicks(bar->field(), typed);
        QCOMPARE(bar->matchState(), FindBar::MatchState::Found);
    }
    QCOMPARE(w.current(), found);
}

void TestFontFolderWindow::yourTextInTheFolderFiles_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("format"); // InstallFormat
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("file"); // the text's font file, beneath the work folder
    QTest::newRow("its regular style's file") << "fonts" << int(InstallFormat::TrueType) << "Folder Sans"
                                              << "fonts/latin/FolderSans.ttf";
    QTest::newRow("a file named in capitals") << "fonts" << int(InstallFormat::TrueType) << "Garuda"
                                              << "fonts/thai/GARUDA.TTF";
    QTest::newRow("OpenType chosen, from its own folder")
        << "formats" << int(InstallFormat::OpenType) << "Folder Sans"
        << "formats/otf/FolderSans.otf";
    QTest::newRow("TrueType chosen, from its own folder")
        << "formats" << int(InstallFormat::TrueType) << "Folder Sans"
        << "formats/ttf/FolderSans.ttf";
}

void TestFontFolderWindow::yourTextInTheFolderFiles() {
    QFETCH(QString, folder);
    QFETCH(int, format);
    QFETCH(QString, family);
    QFETCH(QString, file);
    FolderWindow w({fWork.filePath(folder)});
    QVERIFY(w.show());
    const int row = w.rowOf(family);
    QVERIFY(row >= 0);
    w.window->SetCoverIndex(row);
    if (w.window->formatChoice() == FormatChoice::Offered)
        w.window->ComInstallFormat->setCurrentIndex(format == int(InstallFormat::OpenType) ? 1 : 0);
    TCoverFont* current = w.window->coverFlow()->cover(row);
    const QString cover = current->FontObject()->drawnPreview();
    QCOMPARE(current->image()->source(), cover);

    w.key(Qt::Key_T, Qt::ControlModifier);
    FindBar* bar = w.window->yourText()->bar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->field()->hasFocus());
    QTest::keyClicks(bar->field(), QStringLiteral("Quiz"));

    // The current cover shows the text drawn from the family's regular file where it lies in the
    // folder, in the format chosen; where that font cannot be drawn, the family's drawn cover.
    const QString key = current->image()->source();
    const std::optional<TextPictureRequest> request = textPictureRequest(key);
    QVERIFY(request);
    QCOMPARE(request->text, QStringLiteral("Quiz"));
    QCOMPARE(request->familyName, family);
    QCOMPARE(QFileInfo(request->fontFile).canonicalFilePath(),
             QFileInfo(fWork.filePath(file)).canonicalFilePath());
    QCOMPARE(request->fallbackPicture, cover);

    const QSize size = current->image()->drawSize();
    w.pictures.full().fetch(key, size);
    QTRY_VERIFY(w.pictures.full().peek(key, size).state == PictureCache::State::Ready);
    const QImage text = w.pictures.full().peek(key, size).image;
    const QImage coverPicture = w.pictures.full().loadNow(cover, size);
    QVERIFY(!text.isNull());
    QVERIFY(meanDifference(text, coverPicture) > 0.5);
    TextPictureRequest withoutFont = *request;
    withoutFont.fontFile = QStringLiteral("gone.ttf");
    QCOMPARE(w.pictures.full().loadNow(textPictureKey(withoutFont), size), coverPicture);

    w.key(Qt::Key_Escape);
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(current->image()->source(), cover);
}

void TestFontFolderWindow::dropOnEitherWindow_data() {
    QTest::addColumn<bool>("listWindow");
    QTest::addColumn<QStringList>("dropped"); // beneath the work folder; "http..." a web address
    QTest::addColumn<bool>("accepted");
    for (const bool list : {false, true}) {
        const char* window = list ? "list window: " : "cover flow: ";
        QTest::newRow(QByteArray(window).append("a folder of fonts").constData())
            << list << QStringList{"fonts"} << true;
        QTest::newRow(QByteArray(window).append("font files").constData())
            << list << QStringList{"fonts/thai/GARUDA.TTF", "formats/otf/FolderSans.otf"} << true;
        QTest::newRow(QByteArray(window).append("a folder without font files").constData())
            << list << QStringList{"empty"} << false;
        QTest::newRow(QByteArray(window).append("only a web address").constData())
            << list << QStringList{"https://example.org/font.ttf"} << false;
    }
}

void TestFontFolderWindow::dropOnEitherWindow() {
    QFETCH(bool, listWindow);
    QFETCH(QStringList, dropped);
    QFETCH(bool, accepted);
    QList<QUrl> urls;
    QStringList paths;
    for (const QString& item : dropped) {
        if (item.startsWith(QLatin1String("http"))) {
            urls += QUrl(item);
            continue;
        }
        paths += fWork.filePath(item);
        urls += QUrl::fromLocalFile(fWork.filePath(item));
    }
    FolderWindow w({fFormats});
    TForm3 list(w.pictures);
    QWidget& target = listWindow ? static_cast<QWidget&>(list) : *w.window;
    QStringList opened;
    const DropOpener opener = [&](const QStringList& p) {
        opened = p;
        return true;
    };
    w.window->setDropOpener(opener);
    list.setDropOpener(opener);
    QVERIFY(target.acceptDrops());
    QCOMPARE(drop(target, urls), accepted);
    QCOMPARE(opened, accepted ? paths : QStringList());
}

QTEST_MAIN(TestFontFolderWindow)
#include "tst_fontfolderwindow.moc"
