// The cover flow in the main window: the arrangement table, the index rule and its animations on a
// hand-stepped clock, the covers built from a collection, the placement on resize, presses on
// covers, and the current cover on a grabbed frame.

#include "collection/globals.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverArrangement.h"
#include "coverflow/CoverFlowFocus.h"
#include "coverflow/CoverFlowWindow.h"
#include "coverflow/CoverFont.h"
#include "coverflow/CoverPictures.h"
#include "picturecache/PictureCaches.h"
#include "picturecache/PictureDecoder.h"
#include "picturecache/ReducedPictureStore.h"
#include "scene3d/Animator.h"
#include "scene3d/Image3D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "support/ManualClock.h"
#include "support/TestCollection.h"
#include "translations/GlobalTranslations.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>

Q_DECLARE_METATYPE(CoverGeometry)
Q_DECLARE_METATYPE(CoverRange)

// A move of the cover flow `afterMs` after the one before: to `index`, or, with a side gap other
// than 0, that gap (Distance2) for the current cover.
struct Move {
    int afterMs = 0;
    int index = 0;
    float sideGap = 0;
};
Q_DECLARE_METATYPE(std::vector<Move>)

namespace {

constexpr int kW = 300;
constexpr int kH = 200;
constexpr int kLogoHeight = 100; // TestCollection's logo is 250 x 100
constexpr float kTolerance = 1e-3f;

QColor colourOf(int i) {
    return QColor::fromHsv((i * 47) % 360, 220, 230);
}

QString nameOf(int i) {
    return QStringLiteral("Family%1").arg(i, 2, 10, QChar(u'0'));
}

// A collection of `families` families, each with a solid picture of its own colour, except those
// listed in `withoutPicture`; the main window built on it by its creation handler.
class Flow {
public:
    // `logoName`: the English name of "logo.png" in the translation file, when not the same; a
    // logo of `logoSize` is written under that name in lower case, unless the size is empty.
    explicit Flow(int families, const QList<int>& withoutPicture = {}, const QString& logoName = {},
                  QSize logoSize = {}) {
        const QSize picture(kW, kH);
        QStringList names;
        for (int i = 0; i < families; ++i) {
            names.append(nameOf(i));
            if (!withoutPicture.contains(i))
                collection.writeImage(QStringLiteral("images/") + nameOf(i) + QStringLiteral(".png"), picture,
                                      colourOf(i));
        }
        collection.writeBaseFiles(names);
        if (!logoSize.isEmpty())
            collection.writeImage(QStringLiteral("sys/") + logoName.toLower(), logoSize, Qt::darkRed);
        if (!logoName.isEmpty())
            collection.writeUtf8(QStringLiteral("setup.lng"),
                                 QStringLiteral("-- \r\n[de]=logo.png=\r\n[en]=%1=\r\n").arg(logoName));
        openWindow(pictures);
    }

    // The window again on the same collection, as a later run of the program has it, with caches
    // of its own that decode with `decoder`.
    void reopen(const PictureCache::Decoder& decoder) {
        window.reset();
        laterPictures = std::make_unique<PictureCaches>(decoder, 1);
        openWindow(*laterPictures);
    }
    PictureCaches& shownPictures() { return laterPictures ? *laterPictures : pictures; }

    TCoverFont* cover(int i) const { return window->coverFlow()->cover(i); }
    int count() const { return window->CoverFlow->childCount(); }

    // Shown on screen, every slide and fade at its end, every picture decoded and every surface
    // painted in full (a frame's painting budget may leave some to the next frames).
    bool showSettled() {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        clock.advanceMs(600);
        window->Viewport3D->grabFramebuffer(); // asks for the pictures
        if (!QTest::qWaitFor([this] { return shownPictures().full().pendingCount() == 0; }, 10000))
            return false;
        // A frame paints surfaces within a time budget and leaves the rest for the next one (on a
        // slow build, the current cover, drawn last); settled means a frame left nothing out.
        return QTest::qWaitFor(
            [this] {
                window->Viewport3D->grabFramebuffer();
                return !window->Viewport3D->lastFrame().incomplete;
            },
            10000);
    }

    ManualClock clock;
    TestCollection collection;
    PictureCaches pictures;
    std::unique_ptr<PictureCaches> laterPictures;
    std::unique_ptr<TFrmMain> window;

private:
    void openWindow(PictureCaches& caches) {
        setProgramArguments({QCoreApplication::applicationFilePath(), collection.path()});
        resetBaseDir();
        resetTranslations();
        getBaseDir();
        getTranslations().setLanguage(QStringLiteral("en"));
        window = std::make_unique<TFrmMain>(caches);
        window->FormCreate(window.get());
    }
};

// A decoder that decodes nothing until it is opened: what a machine whose decoders cannot keep up
// looks like to the frames.
class ClosedDecoders {
public:
    ~ClosedDecoders() { open(); }
    PictureCache::Decoder decoder() {
        return [this](const QString& path, QSize size) {
            std::unique_lock<std::mutex> lock(fLock);
            fOpened.wait(lock, [this] { return fOpen; });
            lock.unlock();
            return decodePicture(path, size);
        };
    }
    void open() {
        const std::lock_guard<std::mutex> lock(fLock);
        fOpen = true;
        fOpened.notify_all();
    }

private:
    std::mutex fLock;
    std::condition_variable fOpened;
    bool fOpen = false;
};

// Every cover stands exactly at its place for `current` (slides finished).
void verifyArrangement(const Flow& flow, int current, const CoverGeometry& geometry = {}) {
    for (int i = 0; i < flow.count(); ++i) {
        const TCoverFont* c = flow.cover(i);
        const CoverPlace want = coverPlace(i, current, c->width(), geometry);
        const CoverPlace got{c->position().x(), c->position().y(), c->position().z(), c->rotationY()};
        QVERIFY2(got == want,
                 qPrintable(QStringLiteral("cover %1 at (%2, %3, %4, %5°), want (%6, %7, %8, %9°)")
                                .arg(i)
                                .arg(got.x)
                                .arg(got.y)
                                .arg(got.z)
                                .arg(got.rotationY)
                                .arg(want.x)
                                .arg(want.y)
                                .arg(want.z)
                                .arg(want.rotationY)));
    }
}

// Right after a move from `from` to `to` (no time passed): every cover stands at its place for
// `from`, and every one whose place changes slides (X, Z and turn). Returns how many slide.
int verifySlideStart(const Flow& flow, int from, int to, const CoverGeometry& before = {},
                     const CoverGeometry& after = {}) {
    int sliding = 0;
    const Animator& animator = Animator::instance();
    for (int i = 0; i < flow.count(); ++i) {
        const TCoverFont* c = flow.cover(i);
        const CoverPlace want = coverPlace(i, from, c->width(), before);
        const bool changes = want != coverPlace(i, to, c->width(), after);
        const CoverPlace got{c->position().x(), c->position().y(), c->position().z(), c->rotationY()};
        const bool moving = animator.isRunning(c, Object3D::Channel::PositionX) &&
                            animator.isRunning(c, Object3D::Channel::PositionZ) &&
                            animator.isRunning(c, Object3D::Channel::RotationY);
        if (got != want || (changes && !moving)) {
            qWarning("cover %d: moving %d, at (%g, %g, %g), want (%g, %g, %g)", i, int(moving), double(got.x),
                     double(got.z), double(got.rotationY), double(want.x), double(want.z),
                     double(want.rotationY));
            return -1;
        }
        sliding += changes ? 1 : 0;
    }
    return sliding;
}

// Every cover stands the fraction `f` of the way from its place for `from` to its place for `to`.
void verifyMidway(const Flow& flow, int from, int to, float f, const CoverGeometry& before = {},
                  const CoverGeometry& after = {}) {
    for (int i = 0; i < flow.count(); ++i) {
        const TCoverFont* c = flow.cover(i);
        const CoverPlace a = coverPlace(i, from, c->width(), before);
        const CoverPlace b = coverPlace(i, to, c->width(), after);
        auto near = [](float got, float start, float target, float f) {
            return qAbs(got - (start + (target - start) * f)) < 1e-2f;
        };
        QVERIFY2(near(c->position().x(), a.x, b.x, f) && near(c->position().z(), a.z, b.z, f) &&
                     near(c->rotationY(), a.rotationY, b.rotationY, f) && c->position().y() == 0,
                 qPrintable(QStringLiteral("cover %1 at x %2 z %3 angle %4")
                                .arg(i)
                                .arg(c->position().x())
                                .arg(c->position().z())
                                .arg(c->rotationY())));
    }
}

// The covers' places as Part of the design has them, each cover moved by three animations of its own
// (X, Z, turn; Y set at once), with the rule that a new animation of a property first finishes
// the running one: the test's own model of the slides, against which the row's places are checked.
class PerCoverAnimations {
public:
    // Every cover settled at its place around `current`.
    PerCoverAnimations(int count, int current) : fCourses(std::size_t(count)) {
        for (std::size_t i = 0; i < fCourses.size(); ++i) {
            const CoverPlace place = coverPlace(int(i), current, kW, {});
            fCourses[i] = {{place.x, place.x, 0, 0},
                           place.y,
                           {place.z, place.z, 0, 0},
                           {place.rotationY, place.rotationY, 0, 0}};
        }
    }
    void move(int current, const CoverGeometry& geometry, qint64 nowNs) {
        for (std::size_t i = 0; i < fCourses.size(); ++i) {
            Courses& c = fCourses[i];
            const CoverPlace place = coverPlace(int(i), current, kW, geometry);
            const auto restart = [nowNs](scene3d::LinearCourse& course, float target) {
                // A running animation ends where it was going; the new one starts there.
                course = {course.target, target, nowNs, kSlideNs};
            };
            c.y = 0;
            restart(c.x, place.x);
            restart(c.z, place.z);
            restart(c.turn, place.rotationY);
        }
    }
    CoverPlace placeAt(int i, qint64 t) const {
        const Courses& c = fCourses[std::size_t(i)];
        return {float(scene3d::valueAt(c.x, t)), c.y, float(scene3d::valueAt(c.z, t)),
                float(scene3d::valueAt(c.turn, t))};
    }

private:
    static constexpr qint64 kSlideNs = 500'000'000;
    struct Courses {
        scene3d::LinearCourse x;
        float y = 0;
        scene3d::LinearCourse z;
        scene3d::LinearCourse turn;
    };
    std::vector<Courses> fCourses;
};

// Whether a cover standing at `place` in the flow is drawn (on screen after the whole-pixel rule).
bool placeOnScreen(const Flow& flow, const CoverPlace& place) {
    const std::optional<scene3d::Frame> flowFrame =
        flow.window->CoverFlow->shownFrameUnder(*flow.window->Viewport3D->root());
    const QSizeF viewport(flow.window->Viewport3D->size());
    const QSizeF size(kW, 2 * kH);
    const scene3d::Frame frame =
        scene3d::childFrame(*flowFrame, QVector3D(place.x, place.y, place.z), place.rotationY, 1);
    const scene3d::Frame drawn{scene3d::snapToPixels(frame.position, size), frame.angleY, 1};
    const std::optional<QRectF> bounds = scene3d::projectedBounds(drawn, size, viewport);
    return !bounds || bounds->intersects(QRectF(QPointF(0, 0), viewport));
}

} // namespace

class TestCoverFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrangementTable_data();
    void arrangementTable();
    void createCover_data();
    void createCover();
    void coverSizeSource_data();
    void coverSizeSource();
    void logoFromTheTranslatedName_data();
    void logoFromTheTranslatedName();
    void coversStartAtTheirStartPlace();
    void indexChangesSlide();
    void twoChangesWithinHalfASecond();
    void repeatedRequest_data();
    void repeatedRequest();
    void geometrySetterReappliesArrangement_data();
    void geometrySetterReappliesArrangement();
    void formResize_data();
    void formResize();
    void pressOnSideCoverMakesItCurrent_data();
    void pressOnSideCoverMakesItCurrent();
    void currentCoverStandsUnderTheLogo();
    void readAheadRange_data();
    void readAheadRange();
    void readAheadOnMoves();
    void pictureBudgets_data();
    void pictureBudgets();
    void rowPlacesMatchPerCoverAnimations_data();
    void rowPlacesMatchPerCoverAnimations();
    void aLongMoveCostsWhatIsOnScreen();
    void aLongMoveWithTheReducedPicturesKeptLacksNothing();
    void startUpBuildsOnlyCoversNearTheScreen();
    void coversBeyondTheTextureShareAreDrawnReduced();
};

void TestCoverFlow::arrangementTable_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");
    QTest::addColumn<CoverGeometry>("geometry");
    QTest::addColumn<double>("widths"); // X in cover widths
    QTest::addColumn<float>("z");
    QTest::addColumn<float>("angle");

    const CoverGeometry initial;
    QTest::newRow("current") << 3 << 3 << initial << 0.0 << 0.0f << 0.0f;
    QTest::newRow("first on the right") << 4 << 3 << initial << 1.2 << 450.0f << 70.0f;
    QTest::newRow("second on the right") << 5 << 3 << initial << 1.85 << 450.0f << 70.0f;
    QTest::newRow("first on the left") << 2 << 3 << initial << -1.2 << 450.0f << -70.0f;
    QTest::newRow("third on the left") << 0 << 3 << initial << -2.5 << 450.0f << -70.0f;
    QTest::newRow("right-most of ten at the fourth") << 9 << 3 << initial << 4.45 << 450.0f << 70.0f;
    QTest::newRow("other geometry") << 1 << 3 << CoverGeometry{2.0f, 0.5f, 100, 30} << -2.5 << 100.0f
                                    << -30.0f;
}

void TestCoverFlow::arrangementTable() {
    QFETCH(int, index);
    QFETCH(int, current);
    QFETCH(CoverGeometry, geometry);
    QFETCH(double, widths);
    QFETCH(float, z);
    QFETCH(float, angle);
    const CoverPlace place = coverPlace(index, current, kW, geometry);
    QVERIFY2(qAbs(place.x - widths * kW) < kTolerance, qPrintable(QString::number(place.x)));
    QCOMPARE(place.y, 0.0f);
    QCOMPARE(place.z, z);
    QCOMPARE(place.rotationY, angle);
}

void TestCoverFlow::createCover_data() {
    QTest::addColumn<int>("families");
    QTest::addColumn<int>("current");
    QTest::newRow("one family") << 1 << 0;
    QTest::newRow("three families: the last") << 3 << 2;
    QTest::newRow("ten families: the fourth") << 10 << 3;
}

void TestCoverFlow::createCover() {
    QFETCH(int, families);
    QFETCH(int, current);
    Flow flow(families);
    QCOMPARE(flow.count(), families);
    QCOMPARE(flow.window->coverIndex(), current);
    QCOMPARE(flow.window->TrackBar->floatMinimum(), 0.0);
    QCOMPARE(flow.window->TrackBar->floatMaximum(), double(families - 1));
    QCOMPARE(flow.window->TrackBar->floatValue(), double(current));
    QCOMPARE(flow.window->BtnInstall->text(), flow.window->TxtInstallFont->text());
    for (int i = 0; i < families; ++i) {
        QCOMPARE(flow.cover(i)->tag(), i);
        QCOMPARE(flow.cover(i)->FontObject(), flow.window->fl()[std::size_t(i)].get());
        QCOMPARE(flow.cover(i)->size(), QSizeF(kW, 2 * kH));
        QCOMPARE(flow.cover(i)->depthWrite(), DepthWrite::On);
        QCOMPARE(flow.cover(i)->background(), QColor(Qt::black));
    }
    // The logo's height plus a picture's: the current cover begins right under the logo.
    QCOMPARE(flow.window->coverTop(), float(kLogoHeight + kH));
    QCOMPARE(flow.window->ImgLogo->size(), QSizeF(250, kLogoHeight));
    flow.clock.advanceMs(600);
    verifyArrangement(flow, current);
}

void TestCoverFlow::coverSizeSource_data() {
    QTest::addColumn<QList<int>>("withoutPicture");
    QTest::addColumn<QSizeF>("coverSize");
    QTest::newRow("first family's picture") << QList<int>{} << QSizeF(kW, 2 * kH);
    QTest::newRow("first unreadable: the second's") << QList<int>{0} << QSizeF(kW, 2 * kH);
    QTest::newRow("none readable: the default") << QList<int>{0, 1, 2} << QSizeF(200, 300);
}

void TestCoverFlow::coverSizeSource() {
    QFETCH(QList<int>, withoutPicture);
    QFETCH(QSizeF, coverSize);
    Flow flow(3, withoutPicture);
    for (int i = 0; i < flow.count(); ++i)
        QCOMPARE(flow.cover(i)->size(), coverSize);
    QCOMPARE(flow.window->coverTop(), float(kLogoHeight + coverSize.height() / 2));
}

void TestCoverFlow::logoFromTheTranslatedName_data() {
    QTest::addColumn<QString>("logoName");
    QTest::addColumn<QSize>("written"); // the logo written under that name (none when empty)
    QTest::newRow("translated name in another letter case")
        << QStringLiteral("LOGO-EN.PNG") << QSize(120, 60);
    QTest::newRow("translated file missing: empty logo") << QStringLiteral("logo-en.png") << QSize();
}

void TestCoverFlow::logoFromTheTranslatedName() {
    QFETCH(QString, logoName);
    QFETCH(QSize, written);
    // sys/logo.png (250 x 100) exists as well, for the start-up check; it must not be taken.
    Flow flow(3, {}, logoName, written);
    const QSizeF logoSize = written.isValid() ? QSizeF(written) : QSizeF(0, 0);
    QCOMPARE(flow.window->ImgLogo->size(), logoSize);
    // The covers begin at the logo's bottom edge, at y 0 without a logo.
    QCOMPARE(flow.window->coverTop(), float(logoSize.height() + kH));
}

void TestCoverFlow::coversStartAtTheirStartPlace() {
    Flow flow(10);
    // Before any time has passed: half the viewport's width right of the origin, unturned, at depth
    // 0, Y already set to 0 by the first arrangement; faded in from 0.01.
    const float startX = float(flow.window->Viewport3D->width()) / 2;
    QCOMPARE(startX, 487.0f);
    for (int i = 0; i < flow.count(); ++i) {
        const TCoverFont* c = flow.cover(i);
        QCOMPARE(c->position(), QVector3D(startX, 0, 0));
        QCOMPARE(c->rotationY(), 0.0f);
        QCOMPARE(c->opacity(), 0.01f);
    }
    flow.clock.advanceMs(250);
    for (int i = 0; i < flow.count(); ++i) {
        const CoverPlace target = coverPlace(i, 3, kW, {});
        QVERIFY(qAbs(flow.cover(i)->position().x() - (startX + target.x) / 2) < 1e-2f);
        QVERIFY(qAbs(flow.cover(i)->opacity() - 0.505f) < 1e-3f);
    }
}

void TestCoverFlow::indexChangesSlide() {
    Flow flow(10);
    flow.clock.advanceMs(600);
    flow.window->SetCoverIndex(5);
    QCOMPARE(flow.window->coverIndex(), 5);
    // Every cover slides, half a second long, from where it stood; the row is one animation,
    // however many covers it moves.
    QCOMPARE(verifySlideStart(flow, 3, 5), flow.count());
    QCOMPARE(Animator::instance().runningCount(), 1);
    flow.clock.advanceMs(125);
    verifyMidway(flow, 3, 5, 0.25f);
    flow.clock.advanceMs(125);
    verifyMidway(flow, 3, 5, 0.5f);
    flow.clock.advanceMs(250);
    verifyArrangement(flow, 5);
    QCOMPARE(Animator::instance().runningCount(), 0);
}

void TestCoverFlow::twoChangesWithinHalfASecond() {
    Flow flow(10);
    flow.clock.advanceMs(600);
    flow.window->SetCoverIndex(5);
    flow.clock.advanceMs(200);
    flow.window->SetCoverIndex(6);
    // Every cover first jumps to where the first change was taking it, then slides on from there.
    QCOMPARE(verifySlideStart(flow, 5, 6), flow.count());
    flow.clock.advanceMs(250);
    verifyMidway(flow, 5, 6, 0.5f);
    flow.clock.advanceMs(250);
    verifyArrangement(flow, 6);
}

void TestCoverFlow::repeatedRequest_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("reapplied");
    QTest::newRow("the current index: nothing") << 4 << 4 << false;
    QTest::newRow("-1 at the first: re-applied") << 0 << -1 << true;
    QTest::newRow("past the end at the last: re-applied") << 9 << 10 << true;
    QTest::newRow("far below at the first: re-applied") << 0 << -100 << true;
}

void TestCoverFlow::repeatedRequest() {
    QFETCH(int, current);
    QFETCH(int, request);
    QFETCH(bool, reapplied);
    Flow flow(10);
    flow.clock.advanceMs(600);
    flow.window->SetCoverIndex(current);
    flow.clock.advanceMs(100); // still sliding
    flow.window->BtnInstall->setText(QStringLiteral("stale"));
    const QVector3D before = flow.cover(1)->position();

    flow.window->SetCoverIndex(request);
    QCOMPARE(flow.window->coverIndex(), current);
    if (reapplied) {
        // The covers jumped to their places, and the caption names the current family's action.
        verifyArrangement(flow, current);
        QCOMPARE(flow.window->BtnInstall->text(), flow.window->TxtInstallFont->text());
        flow.clock.advanceMs(250);
        verifyArrangement(flow, current);
    } else {
        QCOMPARE(flow.cover(1)->position(), before);
        QCOMPARE(flow.window->BtnInstall->text(), QStringLiteral("stale"));
        flow.clock.advanceMs(200);
        verifyMidway(flow, 3, current, 0.6f);
    }
}

void TestCoverFlow::geometrySetterReappliesArrangement_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<float>("value");
    QTest::addColumn<CoverGeometry>("geometry");
    QTest::newRow("Distance") << QByteArray("Distance") << 2.0f << CoverGeometry{2.0f, 0.65f, 450, 70};
    QTest::newRow("Distance2") << QByteArray("Distance2") << 0.3f << CoverGeometry{1.2f, 0.3f, 450, 70};
    QTest::newRow("Distance3") << QByteArray("Distance3") << 100.0f << CoverGeometry{1.2f, 0.65f, 100, 70};
    QTest::newRow("angle") << QByteArray("angle") << 45.0f << CoverGeometry{1.2f, 0.65f, 450, 45};
}

void TestCoverFlow::geometrySetterReappliesArrangement() {
    QFETCH(QByteArray, property);
    QFETCH(float, value);
    QFETCH(CoverGeometry, geometry);
    Flow flow(10);
    flow.clock.advanceMs(600);
    QVERIFY(flow.window->setProperty(property.constData(), value));
    QCOMPARE(flow.window->property(property.constData()).toFloat(), value);
    QCOMPARE(flow.window->coverIndex(), 3);
    // Animated, not jumped: every cover whose place changes slides.
    QVERIFY(verifySlideStart(flow, 3, 3, CoverGeometry{}, geometry) > 0);
    flow.clock.advanceMs(250);
    verifyMidway(flow, 3, 3, 0.5f, CoverGeometry{}, geometry);
    flow.clock.advanceMs(600);
    verifyArrangement(flow, 3, geometry);
}

void TestCoverFlow::formResize_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("vertical"); // whether the vertical places are set
    QTest::newRow("a pure move, layout size") << QSize(974, 556) << true;
    QTest::newRow("narrowed to a screen") << QSize(800, 556) << true;
    QTest::newRow("odd width") << QSize(801, 556) << true;
    QTest::newRow("lower than 10: only the centring") << QSize(974, 9) << false;
}

void TestCoverFlow::formResize() {
    QFETCH(QSize, client);
    QFETCH(bool, vertical);
    Flow flow(3);
    flow.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(flow.window.get()));
    flow.window->CoverFlow->setPosition(QVector3D(1, 2, 0));
    flow.window->ImgLogo->setPosition(QVector3D(3, 4, 0));
    // Any change of the window's bounds places them, a move included.
    if (client == flow.window->size())
        flow.window->move(flow.window->pos() + QPoint(7, 5));
    else
        flow.window->setFixedSize(client);
    QTRY_COMPARE(flow.window->Viewport3D->size(), client);
    QTRY_COMPARE(flow.window->CoverFlow->position().x(), float(client.width()) / 2);

    QCOMPARE(flow.window->CoverFlow->position().x(), float(client.width()) / 2);
    if (vertical) {
        QCOMPARE(flow.window->CoverFlow->position().y(), float(kLogoHeight + kH));
        // The logo's top right corner touches the viewport's.
        QCOMPARE(flow.window->ImgLogo->position().x(), float(client.width()) - 125);
        QCOMPARE(flow.window->ImgLogo->position().y(), float(kLogoHeight) / 2);
    } else {
        QCOMPARE(flow.window->CoverFlow->position().y(), 2.0f);
        QCOMPARE(flow.window->ImgLogo->position(), QVector3D(3, 4, 0));
    }
}

void TestCoverFlow::pressOnSideCoverMakesItCurrent_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right neighbour, left button") << 4 << Qt::LeftButton;
    QTest::newRow("second on the left, right button") << 1 << Qt::RightButton;
}

void TestCoverFlow::pressOnSideCoverMakesItCurrent() {
    QFETCH(int, pressed);
    QFETCH(Qt::MouseButton, button);
    Flow flow(10);
    QVERIFY(flow.showSettled());
    flow.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(flow.window.get()));
    flow.window->TrackBar->setFocus();
    QTRY_VERIFY(flow.window->TrackBar->hasFocus());

    // The middle of the pressed cover's picture, where the projection draws it.
    const TCoverFont* c = flow.cover(pressed);
    const QVector3D flowOrigin = flow.window->CoverFlow->position();
    const QVector3D pictureCentre = flowOrigin + c->position() - QVector3D(0, float(kH) / 2, 0);
    const QPointF point = scene3d::projectPoint(pictureCentre, QSizeF(flow.window->Viewport3D->size()));
    QCOMPARE(flow.window->Viewport3D->objectAt(point).object, c);

    QTest::mouseClick(flow.window->Viewport3D, button, {}, point.toPoint());
    QCOMPARE(flow.window->coverIndex(), pressed);
    QCOMPARE(flow.window->TrackBar->floatValue(), double(pressed));
    QTRY_VERIFY(flow.window->CoverFlowKeys->hasFocus());
    flow.clock.advanceMs(600);
    verifyArrangement(flow, pressed);
}

void TestCoverFlow::currentCoverStandsUnderTheLogo() {
    Flow flow(10);
    QVERIFY(flow.showSettled());
    const QImage frame = flow.window->Viewport3D->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QRgb picture = colourOf(3).rgb();
    // The picture spans x 337..636 (centred in 974) and y 100..299 (from the logo's bottom edge);
    // its top row carries the black line.
    const int left = (974 - kW) / 2;
    const int top = kLogoHeight;
    struct Probe {
        QPoint at;
        bool isPicture;
    };
    const Probe probes[] = {
        {{left, top + 1}, true},
        {{left + kW - 1, top + 1}, true},
        {{left, top + kH - 1}, true},
        {{left + kW - 1, top + kH - 1}, true},
        {{left + kW / 2, top}, false},      // the black top line
        {{left + kW / 2, top - 1}, false},  // above: the background
        {{left + kW / 2, top + kH}, false}, // the reflection's first row is faded
    };
    for (const Probe& p : probes) {
        const QRgb got = frame.pixel(p.at);
        QVERIFY2((got == picture) == p.isPicture,
                 qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(p.at.x()).arg(p.at.y()).arg(got, 8, 16)));
    }
    QCOMPARE(frame.pixel(left + kW / 2, top), qRgb(0, 0, 0));
    // The logo in the top right corner, the cover's left neighbour not over the current one.
    QCOMPARE(frame.pixel(973, 0), QColor(Qt::darkBlue).rgb());
    QCOMPARE(frame.pixel(974 - 250, kLogoHeight - 1), QColor(Qt::darkBlue).rgb());
    QVERIFY(frame.pixel(974 - 251, kLogoHeight / 2) != QColor(Qt::darkBlue).rgb());
}

void TestCoverFlow::readAheadRange_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<CoverRange>("range");
    QTest::newRow("a step: both ends and eight around") << 10 << 11 << 100 << CoverRange{2, 19};
    QTest::newRow("a step back") << 11 << 10 << 100 << CoverRange{2, 19};
    QTest::newRow("no way yet: around the target") << -1 << 3 << 100 << CoverRange{0, 11};
    QTest::newRow("from outside the covers") << 500 << 50 << 100 << CoverRange{42, 58};
    QTest::newRow("the longest short way: every cover passed") << 0 << 48 << 100 << CoverRange{0, 56};
    QTest::newRow("a longer way: only around its end") << 0 << 49 << 100 << CoverRange{41, 57};
    QTest::newRow("far back along a long collection") << 9000 << 3 << 10000 << CoverRange{0, 11};
    QTest::newRow("clamped at the last cover") << 95 << 99 << 100 << CoverRange{87, 99};
    QTest::newRow("fewer covers than the read-ahead") << 0 << 2 << 3 << CoverRange{0, 2};
    QTest::newRow("one cover") << 0 << 0 << 1 << CoverRange{0, 0};
    QTest::newRow("no covers") << -1 << 0 << 0 << CoverRange{};
}

void TestCoverFlow::readAheadRange() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(CoverRange, range);
    const CoverRange got = ::readAheadRange(from, to, count);
    QVERIFY2(got == range || (got.isEmpty() && range.isEmpty()),
             qPrintable(QStringLiteral("%1..%2").arg(got.first).arg(got.last)));
}

void TestCoverFlow::readAheadOnMoves() {
    // The covers' own pictures: after a long move those around its end are asked for, nothing else
    // (the window is not shown, so no frame asks).
    Flow flow(200);
    PictureCache& cache = flow.pictures.full();
    QTRY_COMPARE_WITH_TIMEOUT(cache.pendingCount(), 0, 10000);
    flow.window->SetCoverIndex(150);
    QCOMPARE(cache.pendingCount(), 17); // covers 142..158
    QTRY_COMPARE_WITH_TIMEOUT(cache.pendingCount(), 0, 10000);
    // A short move asks for the covers it passes not yet read.
    flow.window->SetCoverIndex(170);
    QCOMPARE(cache.pendingCount(), 178 - 158);
}

void TestCoverFlow::pictureBudgets_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<qint64>("textures");
    QTest::addColumn<qint64>("pictures");
    QTest::addColumn<qint64>("reduced");
    const qint64 floor = 8ll * 1024 * 1024;
    const qint64 reducedFloor = 2ll * 1024 * 1024;
    // 300 x 200 x 4 bytes: textures for 48 covers twice as high, 96 decoded pictures, and 512
    // reduced ones of 75 x 50.
    QTest::newRow("the demo's pictures")
        << QSize(300, 200) << 48ll * 2 * 240000 << 96ll * 240000 << 512ll * 75 * 50 * 4;
    QTest::newRow("small pictures: the floor") << QSize(60, 40) << floor << floor << reducedFloor;
    QTest::newRow("large pictures: reduced ones rounded up")
        << QSize(1000, 750) << 48ll * 2 * 3000000 << 96ll * 3000000 << 512ll * 250 * 188 * 4;
    QTest::newRow("no picture: the floor") << QSize(0, 0) << floor << floor << reducedFloor;
}

void TestCoverFlow::pictureBudgets() {
    QFETCH(QSize, picture);
    QFETCH(qint64, textures);
    QFETCH(qint64, pictures);
    QFETCH(qint64, reduced);
    QCOMPARE(::pictureBudgets(picture), (PictureBudgets{textures, pictures, reduced}));
}

void TestCoverFlow::rowPlacesMatchPerCoverAnimations_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<std::vector<Move>>("moves");
    const float unchanged = 0;
    QTest::newRow("a step") << 3 << std::vector<Move>{{3, 4, unchanged}};
    QTest::newRow("a page") << 3 << std::vector<Move>{{3, 13, unchanged}};
    QTest::newRow("End") << 3 << std::vector<Move>{{3, 199, unchanged}};
    QTest::newRow("Home from the end") << 199 << std::vector<Move>{{3, 0, unchanged}};
    QTest::newRow("a second move within half a second")
        << 3 << std::vector<Move>{{3, 50, unchanged}, {130, 60, unchanged}};
    QTest::newRow("turned back before arriving")
        << 10 << std::vector<Move>{{3, 150, unchanged}, {250, 5, unchanged}};
    QTest::newRow("the gap changed on the way")
        << 3 << std::vector<Move>{{3, 40, unchanged}, {101, 40, 0.3f}};
}

void TestCoverFlow::rowPlacesMatchPerCoverAnimations() {
    // The covers' places come from one record of the row; here every cover is also moved by
    // animations of its own, as the design has it, and at every moment of the frame grid each cover
    // stands exactly where its own animations put it, and the frame draws exactly the covers those
    // places put on screen.
    QFETCH(int, from);
    QFETCH(std::vector<Move>, moves);
    constexpr qint64 kIntervalNs = 20'000'000;
    Flow flow(200);
    QVERIFY(flow.showSettled());
    flow.window->SetCoverIndex(from);
    flow.clock.advanceMs(600);
    flow.clock.setFrameInterval(kIntervalNs);
    // Settled at `from`: each cover's own animations have ended there.
    PerCoverAnimations reference(flow.count(), from);
    CoverGeometry geometry;
    int current = from;
    const qint64 startNs = flow.clock.nowNs();
    Viewport3D* viewport = flow.window->Viewport3D;
    const auto checkFramesUntil = [&](qint64 untilNs) {
        while (true) {
            const qint64 next = scene3d::gridTimeAtOrAfter(flow.clock.nowNs() + 1, kIntervalNs);
            if (next > untilNs)
                return true;
            flow.clock.advanceMs(double(next - flow.clock.nowNs()) / 1e6);
            viewport->grabFramebuffer();
            for (int i = 0; i < flow.count(); ++i) {
                const TCoverFont* c = flow.cover(i);
                const CoverPlace want = reference.placeAt(i, next);
                const CoverPlace got{c->position().x(), c->position().y(), c->position().z(), c->rotationY()};
                const bool drawn = viewport->drawing(c).drawn;
                if (got != want || drawn != placeOnScreen(flow, want)) {
                    qWarning("at %lld ms cover %d at (%g, %g, %g, %g), drawn %d; want (%g, %g, %g, %g)",
                             (next - startNs) / 1'000'000, i, double(got.x), double(got.y), double(got.z),
                             double(got.rotationY), int(drawn), double(want.x), double(want.y),
                             double(want.z), double(want.rotationY));
                    return false;
                }
            }
        }
    };
    qint64 moveAt = flow.clock.nowNs();
    for (const Move& move : moves) {
        moveAt += qint64(move.afterMs) * 1'000'000;
        QVERIFY(checkFramesUntil(moveAt - 1));
        flow.clock.advanceMs(double(moveAt - flow.clock.nowNs()) / 1e6);
        if (move.sideGap != 0) {
            geometry.sideGap = move.sideGap;
            QVERIFY(flow.window->setProperty("Distance2", move.sideGap));
        } else {
            flow.window->SetCoverIndex(move.index);
            current = move.index;
        }
        reference.move(current, geometry, flow.clock.nowNs());
    }
    QVERIFY(checkFramesUntil(flow.clock.nowNs() + 600'000'000));
    verifyArrangement(flow, current, geometry);
}

void TestCoverFlow::aLongMoveCostsWhatIsOnScreen() {
    // End across 3,000 covers: the move and every frame of its slide look at the covers on screen
    // and a few beside them, not at the ones the row passes.
    QList<int> withoutPicture;
    for (int i = 8; i < 3000; ++i)
        withoutPicture.append(i);
    Flow flow(3000, withoutPicture);
    QVERIFY(flow.showSettled());
    flow.clock.setFrameInterval(16'666'667);
    Viewport3D* viewport = flow.window->Viewport3D;
    viewport->grabFramebuffer();
    flow.window->SetCoverIndex(flow.count() - 1);
    int most = 0;
    int drawn = 0;
    for (int frame = 0; frame < 35; ++frame) {
        viewport->grabFramebuffer();
        most = std::max(most, viewport->layersLookedAt());
        drawn = std::max(drawn, viewport->lastFrame().drawn);
        flow.clock.advanceMs(16.666667);
    }
    QVERIFY(drawn > 0);
    QVERIFY2(
        most <= 3 * drawn + 20,
        qPrintable(QStringLiteral("%1 covers looked at in a frame, at most %2 drawn").arg(most).arg(drawn)));
    verifyArrangement(flow, flow.count() - 1);
}

void TestCoverFlow::aLongMoveWithTheReducedPicturesKeptLacksNothing() {
    // A first run keeps the covers' reduced pictures; in the next, whose decoders give nothing for
    // the whole move, End across the collection draws every cover it shows from its stand-in: no
    // frame lacks a picture.
    QTemporaryDir cacheHome;
    const QByteArray oldHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", oldHome); });
    Flow flow(300);
    ReducedPictureStore& first = flow.pictures.keptReduced();
    QTRY_VERIFY_WITH_TIMEOUT(first.isSettled(), 30000);
    QCOMPARE(first.keptCount(), 300);

    ClosedDecoders closed;
    flow.reopen(closed.decoder());
    ReducedPictureStore& kept = flow.laterPictures->keptReduced();
    QTRY_VERIFY_WITH_TIMEOUT(kept.isSettled(), 30000);
    QVERIFY(kept.isInUse());
    flow.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(flow.window.get()));
    flow.clock.advanceMs(600);
    Viewport3D* viewport = flow.window->Viewport3D;
    // What is asked is whether the stand-ins are there, not how fast this machine paints them: a
    // loaded machine would run out of the frames' real-time painting budget first.
    viewport->setPaintBudget(viewport->paintBudget(), std::chrono::seconds(10));
    for (int i = 0; i < 3; ++i)
        viewport->grabFramebuffer(); // every stand-in painted
    constexpr qint64 kIntervalNs = 16'666'667;
    flow.clock.setFrameInterval(kIntervalNs);
    flow.window->SetCoverIndex(flow.count() - 1);
    int frames = 0;
    int reduced = 0;
    for (qint64 t = 0; t <= 520'000'000; t += kIntervalNs) {
        flow.clock.advanceMs(
            double(scene3d::gridTimeAtOrAfter(flow.clock.nowNs() + 1, kIntervalNs) - flow.clock.nowNs()) /
            1e6);
        viewport->grabFramebuffer();
        const Viewport3D::FrameStats stats = viewport->lastFrame();
        QVERIFY(stats.drawn > 0);
        QVERIFY2(stats.lacking == 0, qPrintable(QStringLiteral("frame %1: %2 of %3 covers without a picture")
                                                    .arg(frames)
                                                    .arg(stats.lacking)
                                                    .arg(stats.drawn)));
        reduced += stats.reduced;
        ++frames;
    }
    // Drawn from the kept stand-ins: no picture was decoded meanwhile.
    QVERIFY(reduced > 0);
    QVERIFY(flow.laterPictures->full().pendingCount() > 0);
    closed.open();
}

void TestCoverFlow::startUpBuildsOnlyCoversNearTheScreen() {
    // The covers exist for every family, their surfaces and pictures only near the screen: as many
    // for a collection ten times larger.
    QList<int> built;
    QList<qint64> pictureBytes;
    for (const int families : {40, 400}) {
        Flow flow(families);
        QCOMPARE(flow.count(), families);
        // Shown once the first slide is over (the covers no longer all stand at their start).
        flow.clock.advanceMs(600);
        QVERIFY(flow.showSettled());
        int n = 0;
        for (int i = 0; i < flow.count(); ++i)
            n += flow.cover(i)->isSurfaceBuilt() ? 1 : 0;
        built.append(n);
        pictureBytes.append(flow.pictures.full().cachedBytes());
        // Moving along builds the covers it comes to, not the rest.
        flow.window->SetCoverIndex(flow.count() - 1);
        flow.clock.advanceMs(600);
        flow.window->Viewport3D->grabFramebuffer();
        QVERIFY(flow.cover(flow.count() - 1)->isSurfaceBuilt());
        QTRY_COMPARE(flow.pictures.full().pendingCount(), 0);
    }
    QVERIFY2(built[0] == built[1] && built[0] <= 40,
             qPrintable(QStringLiteral("%1 and %2 covers built").arg(built[0]).arg(built[1])));
    QVERIFY2(
        pictureBytes[1] <= pictureBytes[0],
        qPrintable(QStringLiteral("%1 and %2 bytes of pictures").arg(pictureBytes[0]).arg(pictureBytes[1])));
    QVERIFY(pictureBytes[1] <= 40ll * kW * kH * 4);
}

void TestCoverFlow::coversBeyondTheTextureShareAreDrawnReduced() {
    // A picture budget whose textures' share holds the full textures of three covers, with more
    // covers on screen (as many large previews have it): the current cover is drawn in full, the
    // others from their reduced surfaces, none without its picture, and the textures held stay
    // within their shares.
    Flow flow(24);
    PictureCaches& pictures = flow.pictures;
    TCoverFont* current = flow.cover(flow.window->coverIndex());
    const QSize full = current->surfaceSize(SurfaceDetail::Full, pictures.drawLimit());
    const qint64 coverBytes = qint64(full.width()) * full.height() * 4;
    // The shares are in proportion to the total once the wants exceed it.
    constexpr qint64 kProbe = 1ll << 20;
    pictures.setTotalBudget(kProbe);
    const double textures = double(pictures.share(PictureBudget::Holder::Textures)) / kProbe;
    pictures.setTotalBudget(qint64(3.5 * double(coverBytes) / textures));
    const qint64 share = pictures.share(PictureBudget::Holder::Textures);
    QVERIFY(share >= 3 * coverBytes && share < 4 * coverBytes);

    flow.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(flow.window.get()));
    flow.clock.advanceMs(600);
    Viewport3D* viewport = flow.window->Viewport3D;
    viewport->setPaintBudget(std::chrono::seconds(10), std::chrono::seconds(10));
    viewport->grabFramebuffer(); // asks for the pictures
    QTRY_VERIFY_WITH_TIMEOUT(pictures.full().pendingCount() == 0 && pictures.reduced().pendingCount() == 0,
                             10000);
    for (int i = 0; i < 3; ++i)
        viewport->grabFramebuffer();
    const Viewport3D::FrameStats stats = viewport->lastFrame();
    QCOMPARE(stats.lacking, 0);
    int drawn = 0;
    int drawnFull = 0;
    for (int i = 0; i < flow.count(); ++i) {
        const Viewport3D::LayerDrawing drawing = viewport->drawing(flow.cover(i));
        drawn += drawing.drawn ? 1 : 0;
        drawnFull += drawing.drawn && drawing.detail == SurfaceDetail::Full ? 1 : 0;
    }
    QVERIFY2(drawn > 4 && drawnFull <= 3,
             qPrintable(QStringLiteral("%1 covers drawn, %2 in full").arg(drawn).arg(drawnFull)));
    QCOMPARE(viewport->drawing(current).detail, SurfaceDetail::Full);
    QVERIFY(viewport->drawing(current).complete);
    QVERIFY2(stats.textureBytes <= share + pictures.share(PictureBudget::Holder::ReducedTextures),
             qPrintable(QStringLiteral("%1 bytes of textures for %2 covers, %3 bytes a full one")
                            .arg(stats.textureBytes)
                            .arg(stats.drawn)
                            .arg(coverBytes)));
}

QTEST_MAIN(TestCoverFlow)
#include "tst_coverflow.moc"
