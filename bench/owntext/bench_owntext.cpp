// A family's own files in use: the details of a family of 20 styles opened with its waterfall,
// and the pictures of covers drawn from their families' own files with a typed text.
//
//   details_open_ms      from asking for the details of a family of 20 styles (20 font files of the
//                        distribution in a collection of their own) to the end of the first paint
//                        of its waterfall in the details dialog; median of the runs
//   owntext_picture_ms   one cover's picture (300 x 200) with a typed text, from a font already
//                        read; median of 400
//   owntext_screen_ms    the pictures of a screen of covers (15 families of their own files, on 4
//                        threads as the decoders draw them) after a keystroke; median of the runs

#include "browse/FontDetails.h"
#include "browse/Waterfall.h"
#include "collection/FontObject.h"
#include "fontfiles/FontFileCache.h"
#include "fontfiles/TextPicture.h"
#include "support/Statistics.h"
#include "support/SyntheticCollection.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

namespace {

const QString kFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

int runs() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("LETTRINO_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 9;
}

// Twenty styles of the distribution's DejaVu files, in a collection of their own.
QStringList copyStyles(const QString& collection) {
    QDir().mkpath(collection + QStringLiteral("truetype"));
    QStringList names = QDir(kFonts).entryList({QStringLiteral("DejaVu*.ttf")}, QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("DejaVuMathTeXGyre.ttf"));
    names = names.mid(0, 20);
    for (const QString& name : names) {
        QFile::remove(collection + QStringLiteral("truetype/") + name);
        QFile::copy(kFonts + name, collection + QStringLiteral("truetype/") + name);
    }
    return names;
}

// Notes the end of the first paint of any waterfall's content, then closes the dialog.
class PaintWatch : public QObject {
public:
    qint64 paintedNs = -1;
    QElapsedTimer* clock = nullptr;
    QDialog* dialog = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || paintedNs >= 0 || !watched->parent() ||
            !qobject_cast<Waterfall*>(watched->parent()->parent()))
            return false;
        // Painted here, so that the time is taken after the paint.
        const bool handled = watched->event(event);
        paintedNs = clock->nsecsElapsed();
        QMetaObject::invokeMethod(
            dialog, [d = dialog] { d->done(1); }, Qt::QueuedConnection);
        return handled;
    }
};

// The details dialog as the details button opens it, to the first paint of its waterfall.
double detailsOpenMs(const QString& collection, const QStringList& names) {
    TFontObject family;
    QStringList block{QStringLiteral("Twenty")};
    for (const QString& name : names)
        block << QStringLiteral("\t%1;Twenty;%1").arg(QFileInfo(name).completeBaseName());
    family.load(block);
    family.setFontPath(collection + QStringLiteral("truetype/"));
    family.setFontPathOpenType(collection + QStringLiteral("opentype/"));

    std::vector<double> samples;
    TFrmFontDetails dialog;
    for (int run = 0; run < runs(); ++run) {
        QElapsedTimer clock;
        PaintWatch watch;
        watch.clock = &clock;
        watch.dialog = &dialog;
        qApp->installEventFilter(&watch);
        clock.start();
        dialog.ShowFontDetails(nullptr, family);
        qApp->removeEventFilter(&watch);
        if (watch.paintedNs < 0)
            qFatal("the waterfall was never painted");
        samples.push_back(watch.paintedNs / 1e6);
    }
    return median(samples);
}

void pictureFigures(const QString& collection, const QStringList& names) {
    FontFileCache cache(collection);
    const QString text = QStringLiteral("Sphinx of black quartz, judge my vow");
    std::vector<double> one;
    for (int i = 0; i < 400; ++i) {
        TextShaper shaper(cache.font(collection + QStringLiteral("truetype/") + names[i % names.size()]));
        QElapsedTimer clock;
        clock.start();
        const QImage picture =
            drawTextPicture(shaper, QStringLiteral("DejaVu"), text + QString::number(i), {300, 200});
        one.push_back(clock.nsecsElapsed() / 1e6);
        if (picture.isNull())
            qFatal("no picture drawn");
    }
    std::printf("owntext_picture_ms: %.3f ms\n", median(one));

    QStringList screen;
    for (int i = 0; i < 15; ++i)
        screen << collection + QStringLiteral("truetype/") + names[i % names.size()];
    QThreadPool decoders;
    decoders.setMaxThreadCount(4);
    std::vector<double> screens;
    for (int run = 0; run < 40; ++run) {
        const QString typed = text.left(1 + run % text.size());
        QElapsedTimer clock;
        clock.start();
        QtConcurrent::blockingMap(&decoders, screen, [&](const QString& path) {
            TextShaper shaper(cache.font(path));
            drawTextPicture(shaper, QStringLiteral("DejaVu"), typed, {300, 200});
        });
        screens.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("owntext_screen_ms: %.3f ms\n", median(screens));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString collection = benchScratchDir() + QStringLiteral("/owntext-twenty/");
    const QStringList names = copyStyles(collection);
    if (names.size() < 20)
        qFatal("needs 20 DejaVu files of fonts-dejavu-core and fonts-dejavu-extra");
    std::printf("details_open_ms: %.1f ms\n", detailsOpenMs(collection, names));
    pictureFigures(collection, names);
    return 0;
}
