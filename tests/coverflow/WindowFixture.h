#pragma once
// The cover-flow window on a small collection of named families, built by its creation handler,
// shown and active, with every slide on a hand-stepped clock; and a private Fonts folder, registry
// and fontconfig setup for the test it serves.

#include "browse/FamilyPictureDecoder.h"
#include "collection/FontObject.h"
#include "collection/globals.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowController.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "picturecache/PictureCaches.h"
#include "scene3d/Image2D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "support/FontSandbox.h"
#include "support/ManualClock.h"
#include "support/TestCollection.h"
#include "support/TestFontStore.h"
#include "translations/GlobalTranslations.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

// Small pictures: the covers are 120 x 160, the current one's picture under the 250 x 100 logo.
inline constexpr int kPictureW = 120;
inline constexpr int kPictureH = 80;

// The main window's texts in German and English, as a collection ships them.
inline QString mainformSection() {
    const auto entry = [](const QString& de, const QString& en) {
        return QStringLiteral("[de]=%1=\r\n[en]=%2=\r\n").arg(de, en);
    };
    return QStringLiteral("-- mainform\r\n") +
           entry(QStringLiteral("Lettrino Starter Edition"),
                 QStringLiteral("Lettrino Starter Edition (en)")) +
           QStringLiteral("\r\n") + entry(QStringLiteral("BtnInstall"), QStringLiteral("BtnInstall")) +
           QStringLiteral("\r\n") + entry(QStringLiteral("Über"), QStringLiteral("About")) +
           QStringLiteral("\r\n") + entry(QStringLiteral("Details"), QStringLiteral("Details")) +
           QStringLiteral("\r\n") + entry(QStringLiteral("TrueType"), QStringLiteral("TrueType")) +
           QStringLiteral("\r\n") + entry(QStringLiteral("OpenType"), QStringLiteral("OpenType")) +
           QStringLiteral("\r\n") +
           entry(QStringLiteral("Schrift installieren"), QStringLiteral("Install font")) +
           QStringLiteral("\r\n") +
           entry(QStringLiteral("Schrift deinstallieren"), QStringLiteral("Uninstall font")) +
           QStringLiteral("\r\n") +
           entry(QStringLiteral("Um Schriften zu (de)installieren müssen Sie dieses Programm als "
                                "Administrator ausführen!"),
                 QStringLiteral("You need administrator rights to install fonts!")) +
           QStringLiteral("\r\n") +
           entry(QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden"),
                 QStringLiteral("This program can only be started from a CD-ROM"));
}

inline QString fileNamesSection() {
    return QStringLiteral(
        "-- \r\n[de]=logo.png=\r\n[en]=logo.png=\r\n\r\n[de]=urls.txt=\r\n[en]=urls.txt=\r\n");
}

struct WindowOptions {
    QString language = QStringLiteral("en");
    // The main window's texts in setup.lng; without them every text shows its "!!!" markers.
    bool withTexts = true;
    // Families whose TrueType file is a real font, so that they can be installed.
    bool withFontFiles = false;
    bool withOpenType = false;
    QSize picture{kPictureW, kPictureH};
};

class Window {
public:
    explicit Window(const QStringList& families, const WindowOptions& options = {}) {
        if (options.withFontFiles)
            collection.makeDir(QStringLiteral("truetype"));
        for (int i = 0; i < families.size(); ++i) {
            collection.writeImage(QStringLiteral("images/") + families.at(i) + QStringLiteral(".png"),
                                  options.picture, QColor::fromHsv((i * 47) % 360, 200, 220));
            if (options.withFontFiles)
                QFile::copy(TestCollection::systemFontFile(),
                            collection.filePath(QStringLiteral("truetype/") + families.at(i) +
                                                QStringLiteral(".ttf")));
        }
        collection.writeBaseFiles(families);
        collection.writeUtf8(QStringLiteral("setup.lng"),
                             fileNamesSection() + (options.withTexts ? mainformSection() : QString()));
        if (options.withOpenType)
            collection.makeDir(QStringLiteral("opentype"));
        setProgramArguments({QCoreApplication::applicationFilePath(), collection.path()});
        resetBaseDir();
        resetTranslations();
        getBaseDir();
        getTranslations().setLanguage(options.language);
        window = std::make_unique<TFrmMain>(pictures);
        window->FormCreate(window.get());
    }

    // Shown, active, and the first slides ended.
    bool show() {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        clock.advanceMs(600);
        return true;
    }

    int index() const { return window->coverIndex(); }
    double thumb() const { return window->TrackBar->floatValue(); }
    int count() const { return window->coverFlow()->count(); }
    TCoverFont* cover(int i) const { return window->coverFlow()->cover(i); }
    // Moves to `i` as a key would, the thumb with it, and lets the slides end.
    void moveTo(int i) {
        window->SetCoverIndex(i);
        window->TrackBar->setFloatValue(window->coverIndex());
        clock.advanceMs(600);
    }

    // The middle of cover i's picture on the viewport, where the projection draws it.
    QPoint pictureCentre(int i) const {
        const QVector3D at = window->CoverFlow->position() + cover(i)->position() -
                             QVector3D(0, float(window->coverFlow()->coverPicture().height()) / 2, 0);
        return scene3d::projectPoint(at, QSizeF(window->Viewport3D->size())).toPoint();
    }

    // A key press as the window system sends it: to whatever has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    // A key press that types `text` (a character QTest cannot map to a key).
    void type(const QString& text) {
        QWidget* target = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }

    ManualClock clock;
    TestCollection collection;
    // Decoded as the program decodes them: picture files, and text pictures from font files.
    PictureCaches pictures{familyPictureDecoder([] { return cachedBaseDir(); }), 2};
    std::unique_ptr<TFrmMain> window;
};

// Five families, for the tests that install them with the options that give them real font files.
inline QStringList fiveFamilies() {
    return {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Delta"),
            QStringLiteral("Epsilon")};
}

inline WindowOptions installable() {
    WindowOptions options;
    options.withFontFiles = true;
    return options;
}

// Whether cover i shows the installed mark.
inline bool markShown(const Window& w, int i) {
    return w.cover(i)->icon()->isVisible();
}
