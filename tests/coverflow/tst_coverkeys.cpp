// The cover flow's own keys: the index each one asks for, before the move clamps it.

#include "coverflow/CoverKeys.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)

class TestCoverKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void target_data();
    void target();
};

void TestCoverKeys::target_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::optional<int>>("wanted");

    const std::optional<int> none;
    QTest::newRow("Left") << int(Qt::Key_Left) << 9 << 20 << std::optional(8);
    QTest::newRow("Up") << int(Qt::Key_Up) << 9 << 20 << std::optional(8);
    QTest::newRow("Right") << int(Qt::Key_Right) << 9 << 20 << std::optional(10);
    QTest::newRow("Down") << int(Qt::Key_Down) << 9 << 20 << std::optional(10);
    QTest::newRow("Home") << int(Qt::Key_Home) << 9 << 20 << std::optional(0);
    QTest::newRow("End") << int(Qt::Key_End) << 9 << 20 << std::optional(19);
    QTest::newRow("Page Up from the tenth") << int(Qt::Key_PageUp) << 9 << 20 << std::optional(6);
    QTest::newRow("Page Down from the tenth") << int(Qt::Key_PageDown) << 9 << 20 << std::optional(12);
    // The move clamps; the keys only ask.
    QTest::newRow("Left on the first") << int(Qt::Key_Left) << 0 << 20 << std::optional(-1);
    QTest::newRow("Page Down near the end") << int(Qt::Key_PageDown) << 18 << 20 << std::optional(21);
    QTest::newRow("End of one cover") << int(Qt::Key_End) << 0 << 1 << std::optional(0);
    QTest::newRow("a letter") << int(Qt::Key_G) << 9 << 20 << none;
    QTest::newRow("Return") << int(Qt::Key_Return) << 9 << 20 << none;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 9 << 20 << none;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << 9 << 20 << none;
}

void TestCoverKeys::target() {
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(std::optional<int>, wanted);
    QCOMPARE(coverKeyTarget(key, current, count), wanted);
}

QTEST_APPLESS_MAIN(TestCoverKeys)
#include "tst_coverkeys.moc"
