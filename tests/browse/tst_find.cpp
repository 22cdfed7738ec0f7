// Finding a family by any part of its name, the families a filter leaves, the find bar's keys and
// texts, and the notice of a family already on this computer.

#include "browse/AlsoInstalledNotice.h"
#include "browse/FamilyFilter.h"
#include "browse/FindBar.h"
#include "browse/NameFind.h"
#include "browse/WritingSystemNames.h"
#include "translations/ProgramTranslations.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

using WS = QFontDatabase;

const QStringList kNames{
    QStringLiteral("Alfa"),           QStringLiteral("Bravo"),    QStringLiteral("Charlie"),
    QStringLiteral("Delta"),          QStringLiteral("Élan"),     QStringLiteral("Echo"),
    QStringLiteral("Juliett"),        QStringLiteral("Kilo"),     QStringLiteral("Lima"),
    QStringLiteral("Noto Sans Thai"), QStringLiteral("Oﬃce Sans")};

enum class Action { First, Next, Previous };

WritingSystems systems(std::initializer_list<QFontDatabase::WritingSystem> list) {
    WritingSystems set;
    for (auto system : list)
        set.add(system);
    return set;
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestFind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(installProgramTranslations(QStringLiteral("en"))); }

    void queries_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("part of a name") << "li" << Action::First << 0 << 2;
        QTest::newRow("the first in collection order, wherever the current is")
            << "li" << Action::First << 8 << 2;
        QTest::newRow("letter case ignored") << "LI" << Action::First << 0 << 2;
        QTest::newRow("next after Charlie") << "li" << Action::Next << 2 << 6;
        QTest::newRow("next after Juliett") << "li" << Action::Next << 6 << 8;
        QTest::newRow("next wraps at the end") << "li" << Action::Next << 8 << 2;
        QTest::newRow("back from Lima") << "li" << Action::Previous << 8 << 6;
        QTest::newRow("back wraps at the start") << "li" << Action::Previous << 2 << 8;
        QTest::newRow("next after a family that does not match") << "li" << Action::Next << 4 << 6;
        QTest::newRow("next from no family") << "li" << Action::Next << -1 << 2;
        QTest::newRow("back from no family") << "li" << Action::Previous << -1 << 8;
        QTest::newRow("the only match stays") << "kilo" << Action::Next << 7 << 7;
        QTest::newRow("accent in the name ignored") << "elan" << Action::First << 0 << 4;
        QTest::newRow("accent in the query ignored") << "ÉLA" << Action::First << 0 << 4;
        QTest::newRow("e finds Élan after Delta") << "e" << Action::Next << 3 << 4;
        QTest::newRow("words and spaces") << "sans thai" << Action::First << 0 << 9;
        QTest::newRow("a ligature is its letters") << "ffic" << Action::First << 0 << 10;
        QTest::newRow("no match") << "xyz" << Action::First << 0 << -1;
        QTest::newRow("no match going on") << "xyz" << Action::Next << 3 << -1;
        QTest::newRow("no match going back") << "xyz" << Action::Previous << 3 << -1;
        QTest::newRow("empty text finds nothing") << "" << Action::First << 0 << -1;
        QTest::newRow("empty text goes nowhere") << "" << Action::Next << 3 << -1;
    }
    void queries() {
        QFETCH(QString, query);
        QFETCH(Action, action);
        QFETCH(int, current);
        QFETCH(int, expected);
        const std::vector<QString> names =
            foldedForFind(std::span<const QString>(kNames.cbegin(), kNames.cend()));
        const QString folded = foldedForFind(query);
        std::optional<qsizetype> found;
        switch (action) {
        case Action::First:
            found = firstMatch(names, folded);
            break;
        case Action::Next:
            found = nextMatch(names, folded, current, FindDirection::Forward);
            break;
        case Action::Previous:
            found = nextMatch(names, folded, current, FindDirection::Backward);
            break;
        }
        QCOMPARE(found.value_or(-1), qsizetype(expected));
    }

    void filteredRows_data() {
        QTest::addColumn<int>("writingSystem");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("indexReady");
        QTest::addColumn<std::vector<int>>("expected");
        QTest::newRow("no filter") << int(WS::Any) << QString() << true << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("a writing system") << int(WS::Thai) << QString() << true << std::vector<int>{1, 3};
        QTest::newRow("a name") << int(WS::Any) << QStringLiteral("sans") << true
                                << std::vector<int>{0, 1, 2};
        QTest::newRow("both") << int(WS::Thai) << QStringLiteral("sans") << true << std::vector<int>{1};
        QTest::newRow("a system no family writes")
            << int(WS::Korean) << QString() << true << std::vector<int>{};
        QTest::newRow("writing systems not yet known")
            << int(WS::Thai) << QStringLiteral("sans") << false << std::vector<int>{0, 1, 2};
    }
    void filteredRows() {
        QFETCH(int, writingSystem);
        QFETCH(QString, name);
        QFETCH(bool, indexReady);
        QFETCH(std::vector<int>, expected);
        const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Thai"),
                                   QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Garuda"),
                                   QStringLiteral("OpenSymbol")};
        const std::vector<QString> names =
            foldedForFind(std::span<const QString>(families.cbegin(), families.cend()));
        std::vector<WritingSystems> known{systems({WS::Latin, WS::Greek}), systems({WS::Latin, WS::Thai}),
                                          systems({WS::Latin, WS::Devanagari}),
                                          systems({WS::Latin, WS::Thai}), systems({WS::Symbol})};
        if (!indexReady)
            known.clear();
        const FamilyFilter filter{QFontDatabase::WritingSystem(writingSystem), foldedForFind(name)};
        QCOMPARE(::filteredRows(filter, names, known), expected);
    }

    void keysOfTheBar() {
        QWidget window;
        FindBar bar(&window);
        window.show();
        window.activateWindow();
        bar.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(bar.field()->hasFocus());

        QSignalSpy edited(&bar, &FindBar::textEdited);
        QSignalSpy next(&bar, &FindBar::nextRequested);
        QSignalSpy previous(&bar, &FindBar::previousRequested);
        QSignalSpy close(&bar, &FindBar::closeRequested);
        QTest::keyClicks(bar.field(), QStringLiteral("li"));
        QCOMPARE(edited.size(), 2);
        QCOMPARE(edited.last().at(0).toString(), QStringLiteral("li"));
        QTest::keyClick(bar.field(), Qt::Key_Return);
        QTest::keyClick(bar.field(), Qt::Key_F3);
        QCOMPARE(next.size(), 2);
        QTest::keyClick(bar.field(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(bar.field(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(previous.size(), 2);
        QCOMPARE(bar.text(), QStringLiteral("li"));
        // F3 and Escape from the writing-system choice too.
        QTest::keyClick(bar.writingSystemChoice(), Qt::Key_F3);
        QCOMPARE(next.size(), 3);
        QTest::keyClick(bar.field(), Qt::Key_Escape);
        QTest::keyClick(bar.writingSystemChoice(), Qt::Key_Escape);
        QCOMPARE(close.size(), 2);

        // Opened again, the text is selected so that typing replaces it.
        bar.open();
        QVERIFY(bar.field()->hasSelectedText());
        QTest::keyClicks(bar.field(), QStringLiteral("x"));
        QCOMPARE(bar.text(), QStringLiteral("x"));
    }

    void noMatchIsShown() {
        FindBar bar(nullptr);
        bar.show();
        auto* status = bar.findChild<QLabel*>(QStringLiteral("LblFindStatus"));
        QVERIFY(status);
        QVERIFY(!status->isVisible());
        const QImage before = bar.grab().toImage();
        bar.setMatchState(FindBar::MatchState::NoMatch);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("No match"));
        QCOMPARE(bar.field()->accessibleDescription(), QStringLiteral("No match"));
        // The field's colour changes: a pixel inside it, left of any text, is redder than before.
        const QPoint inside = bar.field()->geometry().topLeft() + QPoint(-2, bar.field()->height() / 2);
        const QColor was = before.pixelColor(inside);
        const QColor now = bar.grab().toImage().pixelColor(inside);
        QVERIFY2(now.red() > was.red() + 40, qPrintable(now.name() + u' ' + was.name()));
        bar.setMatchState(FindBar::MatchState::Found);
        QVERIFY(!status->isVisible());
        QVERIFY(bar.field()->accessibleDescription().isEmpty());
    }

    void writingSystemChoice() {
        FindBar bar(nullptr);
        QComboBox* choice = bar.writingSystemChoice();
        QCOMPARE(bar.field()->accessibleName(), QStringLiteral("Find a family"));
        QCOMPARE(choice->accessibleName(), QStringLiteral("Writing system"));
        // Until the index is ready the choice says so and cannot be used.
        QVERIFY(!choice->isEnabled());
        QCOMPARE(choice->currentText(), QStringLiteral("Reading writing systems…"));
        QCOMPARE(bar.chosenWritingSystem(), WS::Any);

        bar.setWritingSystems({{WS::Latin, 3}, {WS::Devanagari, 2}, {WS::Symbol, 1}});
        QVERIFY(choice->isEnabled());
        QCOMPARE(choice->count(), 4);
        QCOMPARE(choice->itemText(0), QStringLiteral("All writing systems"));
        QCOMPARE(choice->itemText(2), QStringLiteral("Devanagari (2)"));
        QSignalSpy chosen(&bar, &FindBar::writingSystemChosen);
        choice->setCurrentIndex(2);
        Q_EMIT choice->activated(2);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.last().at(0).value<QFontDatabase::WritingSystem>(), WS::Devanagari);
        // A new list keeps the choice while the system is in it, and falls back to all otherwise.
        bar.setWritingSystems({{WS::Latin, 4}, {WS::Devanagari, 3}});
        QCOMPARE(bar.chosenWritingSystem(), WS::Devanagari);
        bar.setWritingSystems({{WS::Latin, 4}});
        QCOMPARE(bar.chosenWritingSystem(), WS::Any);
    }

    void germanTexts() {
        QVERIFY(installProgramTranslations(QStringLiteral("de")));
        FindBar bar(nullptr);
        bar.setWritingSystems({{WS::Arabic, 1}});
        QCOMPARE(bar.field()->accessibleName(), QStringLiteral("Familie suchen"));
        QCOMPARE(bar.writingSystemChoice()->itemText(0), QStringLiteral("Alle Schriftsysteme"));
        QCOMPARE(writingSystemName(WS::Arabic), QStringLiteral("Arabisch"));
        QCOMPARE(writingSystemName(WS::SimplifiedChinese), QStringLiteral("Chinesisch (vereinfacht)"));
        QCOMPARE(alsoInstalledNotice(
                     {{QStringLiteral("DejaVu Sans"), QStringLiteral("/usr/share/fonts/d/a.ttf")}}),
                 QStringLiteral("Auch auf diesem Computer installiert: DejaVu Sans, aus /usr/share/fonts/d"));
        // A bar made before the language changes follows it.
        FindBar before(nullptr);
        QVERIFY(installProgramTranslations(QStringLiteral("en")));
        QTRY_COMPARE(before.field()->accessibleName(), QStringLiteral("Find a family"));
        QCOMPARE(writingSystemName(WS::Arabic), QStringLiteral("Arabic"));
    }

    void alsoInstalled_data() {
        QTest::addColumn<QList<FontOnThisComputer>>("fonts");
        QTest::addColumn<QString>("expected");
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        QTest::newRow("nowhere else") << QList<FontOnThisComputer>{} << QString();
        QTest::newRow("one folder, two files")
            << QList<FontOnThisComputer>{{dejaVu,
                                          QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
                                         {dejaVu,
                                          QStringLiteral(
                                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")}}
            << QStringLiteral(
                   "Also installed on this computer: DejaVu Sans, from /usr/share/fonts/truetype/dejavu");
        QTest::newRow("two folders")
            << QList<FontOnThisComputer>{{dejaVu,
                                          QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
                                         {dejaVu,
                                          QStringLiteral("/home/ada/.local/share/fonts/DejaVuSans.ttf")}}
            << QStringLiteral(
                   "Also installed on this computer: DejaVu Sans, from /usr/share/fonts/truetype/dejavu, "
                   "/home/ada/.local/share/fonts");
        QTest::newRow("many folders")
            << QList<FontOnThisComputer>{{dejaVu, QStringLiteral("/a/1.ttf")},
                                         {dejaVu, QStringLiteral("/b/1.ttf")},
                                         {dejaVu, QStringLiteral("/c/1.ttf")},
                                         {dejaVu, QStringLiteral("/d/1.ttf")}}
            << QStringLiteral("Also installed on this computer: DejaVu Sans, from /a, /b, /c, …");
    }
    void alsoInstalled() {
        QFETCH(QList<FontOnThisComputer>, fonts);
        QFETCH(QString, expected);
        QCOMPARE(alsoInstalledNotice(fonts), expected);
    }
};

QTEST_MAIN(TestFind)
#include "tst_find.moc"
