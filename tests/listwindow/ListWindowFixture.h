#pragma once
// The list window as the program brings it up, in the test's own process: a small collection of
// families with solid-coloured previews, the four windows created in the program's order on it, the
// list window chosen (by itself under the offscreen platform, through /nogl elsewhere), and font
// places of the test's own for installing.

#include "app/WindowChoice.h"
#include "browse/About.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilyPictureDecoder.h"
#include "browse/FontDetails.h"
#include "browse/ProgramFont.h"
#include "collection/Catalogue.h"
#include "collection/FontObject.h"
#include "collection/globals.h"
#include "coverflow/CoverFlowWindow.h"
#include "listwindow/ListWindow.h"
#include "listwindow/MarkFades.h"
#include "listwindow/RepeatArrowScrollBar.h"
#include "listwindow/TileDelegate.h"
#include "listwindow/TileGrid.h"
#include "picturecache/PictureCaches.h"
#include "support/FontSandbox.h"
#include "support/TestCollection.h"
#include "support/TestFontStore.h"
#include "translations/GlobalTranslations.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace listtest {

// One family of a test collection: its name, and its preview (none when the size is empty).
struct Family {
    QString name;
    QSize picture{200, 150};
    QColor colour = QColor(20, 60, 200);
};

inline QList<Family> families(const QStringList& names, QSize picture = {200, 150}) {
    QList<Family> list;
    for (const QString& name : names)
        list.append(Family{name, picture});
    return list;
}

enum class Checkmark { Present, Missing };
enum class FontFiles { None, TrueType, TrueTypeAndOpenType };

// The mark's picture: solid green, larger than the mark's square so that it is shrunk.
inline const QColor kMarkColour(0, 200, 0);

inline void writeCollection(TestCollection& collection, const QList<Family>& list,
                            Checkmark checkmark = Checkmark::Present, FontFiles fonts = FontFiles::None) {
    QStringList names;
    for (const Family& family : list)
        names.append(family.name);
    collection.writeBaseFiles(names);
    for (const Family& family : list) {
        if (!family.picture.isEmpty())
            collection.writeImage(QStringLiteral("images/") + family.name + QStringLiteral(".png"),
                                  family.picture, family.colour);
    }
    if (checkmark == Checkmark::Present)
        collection.writeImage(QStringLiteral("sys/checkmark.png"), QSize(64, 64), kMarkColour);
    if (fonts != FontFiles::None) {
        collection.makeDir(QStringLiteral("truetype"));
        for (const QString& name : names)
            QFile::copy(TestCollection::systemFontFile(),
                        collection.filePath(QStringLiteral("truetype/") + name + QStringLiteral(".ttf")));
    }
    if (fonts == FontFiles::TrueTypeAndOpenType) {
        collection.makeDir(QStringLiteral("opentype"));
        for (const QString& name : names)
            QFile::copy(
                QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf"),
                collection.filePath(QStringLiteral("opentype/") + name + QStringLiteral(".otf")));
    }
}

// Installs the family `name` of `collection` (in the places in use) as another program would have
// before the program starts; whether every file of it arrived.
inline bool installBeforeStart(const TestCollection& collection, const QString& name) {
    for (const auto& font : loadCatalogue(collection.path())) {
        if (font->fontName() == name)
            return font->install(false).ok();
    }
    return false;
}

// Whether this run brings the list window up by itself (no 3D at all) or asks for it.
inline bool listWindowComesByItself() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The store with the rights a test gives it and no fontconfig refresh.
// Places of the test's own (a Fonts folder, a registry, a fontconfig setup), named by the
// environment, with the test's store in use while it lives.
class Places {
public:
    QString fonts() const { return fSandbox.fonts(); }
    QStringList fontFiles() const { return QDir(fonts()).entryList(QDir::Files); }
    TestFontStore& store() { return fStore.store; }

private:
    FontSandbox fSandbox;
    StoreInUse fStore;
};

// The four windows on `collection`, created as the program creates them.
class ListWindowRun {
public:
    explicit ListWindowRun(const TestCollection& collection, QStringList extraArguments = {}) {
        resetBaseDir();
        resetTranslations();
        QStringList args{QCoreApplication::applicationFilePath(), collection.path()};
        if (!listWindowComesByItself())
            args.append(QStringLiteral("/nogl"));
        args.append(extraArguments);
        setProgramArguments(args);

        fMain = std::make_unique<TFrmMain>(fPictures);
        FrmMain = fMain.get();
        FrmMain->FormCreate(FrmMain);
        if (FrmMain->startupExitCode())
            qFatal("the test collection was refused");
        FrmMain->show();
        fAbout = std::make_unique<TFrmAbout>();
        FrmAbout = fAbout.get();
        FrmAbout->FormCreate(FrmAbout);
        fList = std::make_unique<TForm3>(fPictures);
        Form3 = fList.get();
        createListWindow(*Form3, *FrmMain);
        fDetails = std::make_unique<TFrmFontDetails>();
        FrmFontDetails = fDetails.get();
        FrmFontDetails->FormCreate(FrmFontDetails);

        // The fades run on a clock the test moves.
        Form3->markFades()->setClock([this] { return fNowNs; });
    }
    ~ListWindowRun() {
        FrmFontDetails = nullptr;
        fDetails.reset();
        Form3 = nullptr;
        fList.reset();
        FrmAbout = nullptr;
        fAbout.reset();
        FrmMain = nullptr;
        fMain.reset();
        resetBaseDir();
        resetTranslations();
    }

    TForm3* window() const { return fList.get(); }
    TileGrid* list() const { return fList->ListBox1; }
    FamilyListModel* model() const { return fList->model(); }
    // Tile `row` of the grid (the grid shows the families model through its filter).
    QModelIndex index(int row) const { return list()->model()->index(row, 0); }

    // Moves the fades' clock and lets the fading marks report themselves.
    void advanceMs(double ms) {
        fNowNs += qint64(ms * 1e6);
        fList->markFades()->tick();
    }

    // The content as drawn now (a fresh paint), in the viewport's coordinates.
    QImage grabContent() const { return list()->viewport()->grab().toImage(); }
    // Waits until a paint of the content draws every tile on screen with its picture.
    bool waitForPictures() const {
        return QTest::qWaitFor([this] {
            bool complete = false;
            const auto connection =
                QObject::connect(list(), &TileGrid::frameDrawn,
                                 [&](const TileGrid::FrameStats& s) { complete = s.lacking.empty(); });
            grabContent();
            QObject::disconnect(connection);
            return complete;
        });
    }

private:
    // Decoded as the program decodes them: picture files, and text pictures from font files.
    PictureCaches fPictures{familyPictureDecoder([] { return cachedBaseDir(); }), 2};
    std::unique_ptr<TFrmMain> fMain;
    std::unique_ptr<TFrmAbout> fAbout;
    std::unique_ptr<TForm3> fList;
    std::unique_ptr<TFrmFontDetails> fDetails;
    qint64 fNowNs = 1'000'000'000;
};

} // namespace listtest

Q_DECLARE_METATYPE(listtest::Family)
