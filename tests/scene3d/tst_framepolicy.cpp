// The viewport's frame policy without a GL context: which texture each layer is drawn from within
// the frame's painting budgets, which layers pass by, and how much is read ahead.

#include "scene3d/FramePolicy.h"

#include <QtTest>

using Choice = FramePolicy::Choice;
using ReadAhead = FramePolicy::ReadAhead;

Q_DECLARE_METATYPE(FramePolicy::Textures)
Q_DECLARE_METATYPE(FramePolicy::Choice)
Q_DECLARE_METATYPE(FramePolicy::ReadAhead)
Q_DECLARE_METATYPE(std::optional<scene3d::Frame>)

namespace {

constexpr qint64 kMs = 1'000'000;
const QSizeF kViewport(974, 556);
const QSizeF kCover(300, 400);

FramePolicy::Textures none() {
    return {};
}
FramePolicy::Textures fullUpToDate() {
    return {true, true, true, false, false};
}
FramePolicy::Textures staleFull(bool complete) {
    return {true, false, complete, false, false};
}
FramePolicy::Textures reduced(bool upToDate) {
    return {false, false, false, true, upToDate};
}

} // namespace

class TestFramePolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textureChoice_data();
    void textureChoice();
    void passing_data();
    void passing();
    void readAheadQuotas();
    void readAheadBuildsAFewAFrame_data();
    void readAheadBuildsAFewAFrame();
    void noReadAheadWithoutHorizonOrQuota();
};

void TestFramePolicy::textureChoice_data() {
    QTest::addColumn<FramePolicy::Textures>("textures");
    QTest::addColumn<bool>("passing");
    QTest::addColumn<bool>("ready");        // the layer's full pictures are all there
    QTest::addColumn<int>("fullBefore");    // surfaces painted in full earlier in the frame
    QTest::addColumn<int>("reducedBefore"); // stand-ins painted earlier in the frame
    QTest::addColumn<int>("elapsedMs");     // since painting began (budgets 3 ms and 3 + 2 ms)
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<bool>("asked"); // whether its full pictures were asked for
    QTest::addColumn<bool>("leftWork");

    QTest::newRow("full texture up to date: drawn, nothing asked")
        << fullUpToDate() << false << true << 0 << 0 << 9 << Choice::DrawFull << false << false;
    QTest::newRow("passing with a full texture up to date: drawn in full")
        << fullUpToDate() << true << true << 5 << 5 << 9 << Choice::DrawFull << false << false;
    QTest::newRow("the first layer is painted whatever the time")
        << none() << false << true << 0 << 0 << 50 << Choice::PaintFull << true << false;
    QTest::newRow("painted within the budget")
        << staleFull(true) << false << true << 3 << 0 << 2 << Choice::PaintFull << true << false;
    QTest::newRow("budget spent: the old complete picture, work left")
        << staleFull(true) << false << true << 1 << 0 << 3 << Choice::DrawStaleFull << true << true;
    QTest::newRow("budget spent: an up-to-date stand-in")
        << reduced(true) << false << true << 1 << 0 << 4 << Choice::DrawReduced << true << true;
    QTest::newRow("budget spent: a stand-in painted within its own")
        << none() << false << true << 1 << 2 << 4 << Choice::PaintReduced << true << true;
    QTest::newRow("pictures missing: a stand-in, their arrival asks for the frame")
        << none() << false << false << 0 << 0 << 0 << Choice::PaintReduced << true << false;
    QTest::newRow("an old picture painted without all its pictures is not shown")
        << staleFull(false) << false << false << 0 << 0 << 0 << Choice::PaintReduced << true << false;
    QTest::newRow("passing: never painted in full, nothing asked")
        << none() << true << true << 0 << 0 << 0 << Choice::PaintReduced << false << false;
    QTest::newRow("passing: its up-to-date stand-in")
        << reduced(true) << true << true << 0 << 0 << 0 << Choice::DrawReduced << false << false;
    QTest::newRow("passing: the old complete picture rather than a stand-in")
        << staleFull(true) << true << true << 0 << 0 << 0 << Choice::DrawStaleFull << false << false;
    QTest::newRow("the first stand-in is painted whatever the time")
        << none() << true << true << 0 << 0 << 50 << Choice::PaintReduced << false << false;
    QTest::newRow("stand-in budget spent: the old stand-in, work left")
        << reduced(false) << true << true << 0 << 1 << 5 << Choice::DrawReduced << false << true;
    QTest::newRow("stand-in budget spent, nothing there: plain, work left")
        << none() << true << true << 0 << 1 << 5 << Choice::DrawPlain << false << true;
}

void TestFramePolicy::textureChoice() {
    QFETCH(FramePolicy::Textures, textures);
    QFETCH(bool, passing);
    QFETCH(bool, ready);
    QFETCH(int, fullBefore);
    QFETCH(int, reducedBefore);
    QFETCH(int, elapsedMs);
    QFETCH(Choice, choice);
    QFETCH(bool, asked);
    QFETCH(bool, leftWork);

    FramePolicy policy;
    policy.setPaintBudget(std::chrono::milliseconds(3), std::chrono::milliseconds(2));
    policy.beginFrame();
    const qint64 start = 100 * kMs;
    policy.beginPainting(start);
    // The layers painted before it in this frame, nearer ones, each painted at once.
    for (int i = 0; i < fullBefore; ++i)
        QCOMPARE(policy.chooseTexture(
                     none(), false, [] { return true; }, start),
                 Choice::PaintFull);
    for (int i = 0; i < reducedBefore; ++i)
        QCOMPARE(policy.chooseTexture(
                     none(), true, [] { return true; }, start),
                 Choice::PaintReduced);
    QVERIFY(!policy.leftWork());

    bool wasAsked = false;
    const Choice got = policy.chooseTexture(
        textures, passing,
        [&] {
            wasAsked = true;
            return ready;
        },
        start + elapsedMs * kMs);
    QCOMPARE(got, choice);
    QCOMPARE(wasAsked, asked);
    QCOMPARE(policy.leftWork(), leftWork);
    QCOMPARE(policy.paintedFull(), fullBefore + (choice == Choice::PaintFull ? 1 : 0));
    QCOMPARE(policy.paintedReduced(), reducedBefore + (choice == Choice::PaintReduced ? 1 : 0));

    // The next frame starts afresh.
    policy.beginFrame();
    QCOMPARE(policy.paintedFull(), 0);
    QCOMPARE(policy.paintedReduced(), 0);
    QVERIFY(!policy.leftWork());
}

void TestFramePolicy::passing_data() {
    QTest::addColumn<std::optional<scene3d::Frame>>("slideEnd");
    QTest::addColumn<bool>("passing");
    using scene3d::Frame;
    QTest::newRow("standing still") << std::optional<Frame>() << false;
    QTest::newRow("its slide ends on screen") << std::optional<Frame>(Frame{{487, 278, 0}, 0, 1}) << false;
    QTest::newRow("its slide ends far to the right")
        << std::optional<Frame>(Frame{{5000, 278, 450}, 70, 1}) << true;
    QTest::newRow("its slide ends far to the left")
        << std::optional<Frame>(Frame{{-5000, 278, 450}, -70, 1}) << true;
    QTest::newRow("its slide ends with an edge on screen")
        << std::optional<Frame>(Frame{{974 + 140, 278, 0}, 0, 1}) << false;
}

void TestFramePolicy::passing() {
    QFETCH(std::optional<scene3d::Frame>, slideEnd);
    QFETCH(bool, passing);
    QCOMPARE(FramePolicy::isPassing(slideEnd, kCover, kViewport), passing);
}

void TestFramePolicy::readAheadQuotas() {
    // Two at full detail and one reduced: the layers in the order they come, each taking from the
    // quota of its detail while it lasts.
    FramePolicy policy;
    policy.setReadAhead(std::chrono::milliseconds(200), 2, 1);
    policy.beginFrame();
    QVERIFY(policy.readsAhead());
    QCOMPARE(policy.readAheadCandidates(), 6);
    const struct {
        bool passing;
        ReadAhead kind;
        bool done;
    } steps[] = {{false, ReadAhead::Full, false},
                 {true, ReadAhead::Reduced, false},
                 {true, ReadAhead::None, false},
                 {false, ReadAhead::Full, true},
                 {false, ReadAhead::None, true}};
    for (const auto& step : steps) {
        QCOMPARE(policy.readAhead(step.passing), step.kind);
        QCOMPARE(policy.readAheadDone(), step.done);
    }
    QCOMPARE(policy.readAheadCount(), 3);
    policy.beginFrame();
    QCOMPARE(policy.readAheadCount(), 0);
    QCOMPARE(policy.readAhead(true), ReadAhead::Reduced);
}

void TestFramePolicy::readAheadBuildsAFewAFrame_data() {
    QTest::addColumn<bool>("passing");
    QTest::addColumn<ReadAhead>("kind");
    QTest::newRow("passing by, reduced") << true << ReadAhead::Reduced;
    QTest::newRow("coming to stay, full") << false << ReadAhead::Full;
}

void TestFramePolicy::readAheadBuildsAFewAFrame() {
    // Quotas far larger than the builds a frame makes: once a frame has built its share, layers
    // still to be built wait for the next frame, and the built ones are read ahead all the same.
    QFETCH(bool, passing);
    QFETCH(ReadAhead, kind);
    using Content = FramePolicy::Content;
    FramePolicy policy;
    policy.setReadAhead(std::chrono::milliseconds(200), 1000, 1000);
    policy.beginFrame();
    for (int i = 0; i < FramePolicy::kReadAheadBuilds; ++i)
        QCOMPARE(policy.readAhead(passing, Content::ToBuild), kind);
    QCOMPARE(policy.readAhead(passing, Content::ToBuild), ReadAhead::None);
    QCOMPARE(policy.readAhead(!passing, Content::ToBuild), ReadAhead::None);
    QCOMPARE(policy.readAhead(passing, Content::Built), kind);
    QCOMPARE(policy.readAheadCount(), FramePolicy::kReadAheadBuilds + 1);
    QVERIFY(!policy.readAheadDone());
    policy.beginFrame();
    QCOMPARE(policy.readAhead(passing, Content::ToBuild), kind);
}

void TestFramePolicy::noReadAheadWithoutHorizonOrQuota() {
    FramePolicy policy;
    policy.setReadAhead(std::chrono::milliseconds(0), 8, 8);
    QVERIFY(!policy.readsAhead());
    policy.setReadAhead(std::chrono::milliseconds(200), 0, 0);
    QVERIFY(!policy.readsAhead());
    QCOMPARE(policy.readAhead(false), ReadAhead::None);
    policy.setReadAhead(std::chrono::milliseconds(-5), 4, 4);
    QCOMPARE(policy.readAheadHorizonNs(), 0);
}

QTEST_GUILESS_MAIN(TestFramePolicy)
#include "tst_framepolicy.moc"
