// Finding families in the list window, driven for real: the name filters the grid (the first match
// selected, Return and F3 on to the next tile, Shift back, a text no family has leaving the tiles
// as they were, Escape showing all again with the family found selected and in view); the
// writing-system choice, alone and with a name, and Escape lifting it; the installed marks through
// the filter; matches told to screen readers; and a family this computer has from elsewhere: the
// caption line, the details, the question before installing, and an uninstall that leaves that
// font alone.

#include "ListWindowFixture.h"

#include "browse/BrowseController.h"
#include "browse/FamilySearch.h"
#include "browse/FilteredFamilies.h"
#include "browse/FindBar.h"
#include "fontfiles/FontsOnThisComputer.h"
#include "listwindow/ListWindowFind.h"
#include "support/MessageBoxCatcher.h"
#include "support/ScriptFontCollection.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace listtest;

namespace {

using WS = QFontDatabase;

struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
};
std::vector<Told> gTold;

void recordEvent(QAccessibleEvent* event) {
    gTold.push_back({event->type(), event->object(), event->child()});
}

const QStringList kNato{"Alfa", "Bravo", "Charlie", "Delta", "Élan", "Juliett", "Kilo", "Lima"};

QStringList tilesShown(const ListWindowRun& run) {
    QStringList names;
    const QAbstractItemModel* shown = run.list()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        names += shown->index(row, 0).data(FamilyListModel::NameRole).toString();
    return names;
}

QString selected(const ListWindowRun& run) {
    const TFontObject* family = run.window()->selectedFamily();
    return family ? family->fontName() : QString();
}

// Opens the find bar as the user does, and waits for the field to take the keys.
FindBar* openFind(const ListWindowRun& run) {
    run.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(run.window()))
        return nullptr;
    QTest::keyClick(run.window()->windowHandle(), Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = run.window()->find()->bar();
    return QTest::qWaitFor([bar] { return bar->field()->hasFocus(); }) ? bar : nullptr;
}

void key(const ListWindowRun& run, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(run.window()->windowHandle(), key, modifiers);
}

bool inView(const ListWindowRun& run, int row) {
    return run.list()->viewport()->rect().intersects(run.list()->visualRect(run.index(row)));
}

// The collection of the fonts of other writing systems, with previews and the files the start-up
// check wants.
void completeScriptCollection(ScriptFontCollection& collection) {
    for (const char* name :
         {"Lohit Devanagari", "KacstOne", "Garuda", "OpenSymbol", "Mixed", "Missing", "Escaping", "Broken"})
        collection.writeImage(QStringLiteral("images/") + QString::fromUtf8(name) + QStringLiteral(".png"),
                              {200, 150}, QColor(20, 60, 200));
    collection.writeImage(QStringLiteral("sys/logo.png"), {250, 100}, Qt::darkGray);
    collection.writeUtf8(QStringLiteral("setup.lng"),
                         QStringLiteral("-- \r\n[de]=logo.png=\r\n[en]=logo.png=\r\n"
                                        "\r\n[de]=urls.txt=\r\n[en]=urls.txt=\r\n"));
}

} // namespace

class TestListFind : public QObject {
    Q_OBJECT

private:
    QTemporaryDir fCache;

private Q_SLOTS:
    void initTestCase() {
        applyProgramFont();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fCache.path()));
        QVERIFY(ScriptFontCollection::missingFonts().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void nameFiltersTheGrid() {
        TestCollection collection;
        writeCollection(collection, families(kNato));
        ListWindowRun run(collection);
        FindBar* bar = openFind(run);
        QVERIFY(bar);

        QTest::keyClicks(bar->field(), QStringLiteral("li"));
        QCOMPARE(tilesShown(run), (QStringList{"Charlie", "Juliett", "Lima"}));
        QCOMPARE(selected(run), QStringLiteral("Charlie"));
        QCOMPARE(run.window()->browse()->currentRow(), 2);
        key(run, Qt::Key_Return);
        QCOMPARE(selected(run), QStringLiteral("Juliett"));
        key(run, Qt::Key_F3);
        QCOMPARE(selected(run), QStringLiteral("Lima"));
        key(run, Qt::Key_Return);
        QCOMPARE(selected(run), QStringLiteral("Charlie")); // wrapped
        key(run, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selected(run), QStringLiteral("Lima"));
        QCOMPARE(run.window()->browse()->currentRow(), 7);

        // No family has it: the tiles and the selection stay, the field says so.
        QTest::keyClicks(bar->field(), QStringLiteral("x"));
        QCOMPARE(bar->matchState(), FindBar::MatchState::NoMatch);
        QCOMPARE(tilesShown(run), (QStringList{"Charlie", "Juliett", "Lima"}));
        QCOMPARE(selected(run), QStringLiteral("Lima"));
        QTest::keyClick(bar->field(), Qt::Key_Backspace);
        QCOMPARE(bar->matchState(), FindBar::MatchState::Found);

        // Escape: every tile again, the family found selected and in view, the keys in the grid.
        key(run, Qt::Key_Return);
        QCOMPARE(selected(run), QStringLiteral("Juliett"));
        key(run, Qt::Key_Escape);
        QTRY_VERIFY(!bar->isVisible());
        QCOMPARE(tilesShown(run), kNato);
        QCOMPARE(selected(run), QStringLiteral("Juliett"));
        QVERIFY(inView(run, 5));
        QTRY_VERIFY(run.list()->hasFocus());
        // The grid's own keys go on from there.
        key(run, Qt::Key_Right);
        QCOMPARE(selected(run), QStringLiteral("Kilo"));

        // Accents and case; then an empty field shows all, the selection kept.
        QVERIFY(openFind(run));
        QVERIFY(bar->field()->hasSelectedText());
        QTest::keyClicks(bar->field(), QStringLiteral("ÉLA"));
        QCOMPARE(tilesShown(run), QStringList{"Élan"});
        bar->field()->selectAll();
        QTest::keyClick(bar->field(), Qt::Key_Delete);
        QCOMPARE(tilesShown(run), kNato);
        QCOMPARE(selected(run), QStringLiteral("Élan"));
        QCOMPARE(bar->matchState(), FindBar::MatchState::Idle);
    }

    void matchToldToScreenReaders() {
        TestCollection collection;
        writeCollection(collection, families(kNato));
        ListWindowRun run(collection);
        FindBar* bar = openFind(run);
        QVERIFY(bar);
        gTold.clear();
        QTest::keyClicks(bar->field(), QStringLiteral("kil"));
        QCOMPARE(selected(run), QStringLiteral("Kilo"));
        const auto told = std::find_if(gTold.cbegin(), gTold.cend(), [&run](const Told& t) {
            return t.type == QAccessible::Focus && t.object == run.list() && t.child == 0;
        });
        QVERIFY(told != gTold.cend());
        QVERIFY(bar->field()->hasFocus());
    }

    void marksThroughTheFilter() {
        TestCollection collection;
        writeCollection(collection, families({"Alpha", "Beta", "Gamma"}), Checkmark::Present,
                        FontFiles::TrueType);
        Places places;
        ListWindowRun run(collection);
        FindBar* bar = openFind(run);
        QVERIFY(bar);
        QTest::keyClicks(bar->field(), QStringLiteral("gam"));
        QCOMPARE(tilesShown(run), QStringList{"Gamma"});
        MessageBoxCatcher boxes;
        run.window()->BtnInstall->click();
        QCOMPARE(places.fontFiles(), QStringList{"Gamma.ttf"});
        // The mark of Gamma's tile, the only one shown, fades in.
        run.advanceMs(250);
        const QRect tile = run.list()->visualRect(run.index(0));
        const QColor mark =
            run.grabContent().pixelColor(tile.topLeft() + QPoint(10 + 200 - 55 + 25, 10 + 150 - 50 + 25));
        QCOMPARE(mark, kMarkColour);
        QCOMPARE(boxes.count(), 0);
    }

    void writingSystems() {
        ScriptFontCollection collection;
        completeScriptCollection(collection);
        ListWindowRun run(collection);
        FamilySearch& search = run.model()->search();
        QTRY_VERIFY_WITH_TIMEOUT(search.writingSystemsKnown(), 30000);
        FindBar* bar = openFind(run);
        QVERIFY(bar);
        QComboBox* choice = bar->writingSystemChoice();
        QTRY_VERIFY(choice->isEnabled());

        run.list()->setCurrentIndex(run.index(4));
        QCOMPARE(selected(run), QStringLiteral("Mixed"));
        bar->chooseWritingSystem(WS::Thai);
        Q_EMIT choice->activated(choice->currentIndex());
        QCOMPARE(tilesShown(run), (QStringList{"Garuda", "Mixed"}));
        QCOMPARE(selected(run), QStringLiteral("Mixed"));
        // With a name as well.
        QTest::keyClicks(bar->field(), QStringLiteral("gar"));
        QCOMPARE(tilesShown(run), QStringList{"Garuda"});
        // A name only a family of another system has: no match, the tiles stay.
        bar->field()->clear();
        QTest::keyClicks(bar->field(), QStringLiteral("kacst"));
        QCOMPARE(bar->matchState(), FindBar::MatchState::NoMatch);
        QCOMPARE(tilesShown(run), QStringList{"Garuda"});
        // An empty field shows the system's families again; Tab takes the keys through the choice
        // to the grid, the bar staying open to show the writing system, and the initial jump goes
        // among them.
        bar->field()->selectAll();
        QTest::keyClick(bar->field(), Qt::Key_Delete);
        QCOMPARE(tilesShown(run), (QStringList{"Garuda", "Mixed"}));
        QCOMPARE(selected(run), QStringLiteral("Garuda"));
        key(run, Qt::Key_Tab);
        QTRY_VERIFY(choice->hasFocus());
        key(run, Qt::Key_Tab);
        QTRY_VERIFY(run.list()->hasFocus());
        QVERIFY(bar->isVisible());
        QTest::keyClicks(run.list(), QStringLiteral("m"));
        QCOMPARE(selected(run), QStringLiteral("Mixed"));

        QVERIFY(openFind(run));
        bar->chooseWritingSystem(WS::Any);
        Q_EMIT choice->activated(choice->currentIndex());
        QCOMPARE(tilesShown(run).size(), 8);
        QCOMPARE(selected(run), QStringLiteral("Mixed"));
    }

    // Nothing but the open bar shows that a writing system leaves families out, so Escape shows
    // them all again, the family found selected and in view, as the keys and readers go on.
    void escapeShowsEveryFamily_data() {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("foundRow"); // in collection order
        QTest::newRow("writing system") << int(WS::Thai) << QString() << "Mixed" << 4;
        QTest::newRow("writing system and name") << int(WS::Thai) << "gar"
                                                 << "Garuda" << 2;
        QTest::newRow("name no family of the system has") << int(WS::Thai) << "kacst"
                                                          << "Mixed" << 4;
        QTest::newRow("system the selected family lacks")
            << int(WS::Symbol) << QString() << "OpenSymbol" << 3;
    }
    void escapeShowsEveryFamily() {
        QFETCH(int, system);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QFETCH(int, foundRow);
        ScriptFontCollection collection;
        completeScriptCollection(collection);
        ListWindowRun run(collection);
        QTRY_VERIFY_WITH_TIMEOUT(run.model()->search().writingSystemsKnown(), 30000);
        const QStringList all = tilesShown(run);
        QCOMPARE(all.size(), 8);
        run.list()->setCurrentIndex(run.index(4)); // Mixed
        FindBar* bar = openFind(run);
        QVERIFY(bar);
        QComboBox* choice = bar->writingSystemChoice();
        QTRY_VERIFY(choice->isEnabled());
        bar->chooseWritingSystem(QFontDatabase::WritingSystem(system));
        Q_EMIT choice->activated(choice->currentIndex());
        QVERIFY(tilesShown(run).size() < all.size());
        QTest::keyClicks(bar->field(), typed);
        QCOMPARE(selected(run), found);

        gTold.clear();
        key(run, Qt::Key_Escape);
        QTRY_VERIFY(!bar->isVisible());
        QCOMPARE(tilesShown(run), all);
        QCOMPARE(selected(run), found);
        QCOMPARE(run.window()->browse()->currentRow(), foundRow);
        QVERIFY(inView(run, foundRow));
        QTRY_VERIFY(run.list()->hasFocus());
        // What a reader hears last is the family, as a tile of the whole grid (not only the grid
        // taking the keys).
        const auto lastFocusTold = [&run] {
            const auto last = std::find_if(gTold.crbegin(), gTold.crend(), [&run](const Told& told) {
                return told.type == QAccessible::Focus && told.object == run.list();
            });
            return last == gTold.crend() ? -2 : last->child;
        };
        QTRY_COMPARE(lastFocusTold(), foundRow);
        // The grid's keys go on among every family.
        key(run, Qt::Key_Right);
        QCOMPARE(selected(run), all.at(foundRow + 1));

        // Opened again, the choice says what the grid shows.
        QVERIFY(openFind(run));
        QCOMPARE(bar->chosenWritingSystem(), WS::Any);
        QCOMPARE(choice->currentText(), QStringLiteral("All writing systems"));
    }

    void familyFromElsewhere() {
        // fontconfig as the test sets it up: DejaVu Sans installed by someone else, and Lettrino's
        // own Fonts folder.
        QTemporaryDir fontconfig;
        Places places;
        const QString elsewhere = fontconfig.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(elsewhere);
        QVERIFY(QFile::copy(TestCollection::systemFontFile(), elsewhere + QStringLiteral("/DejaVuSans.ttf")));
        QFile conf(fontconfig.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral(
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig><cachedir>%1</cachedir><dir>%2</dir><dir>%3</dir></fontconfig>\n")
                       .arg(fontconfig.filePath(QStringLiteral("cache")), elsewhere, places.fonts())
                       .toUtf8());
        conf.close();
        const QByteArray previous = qgetenv("FONTCONFIG_FILE");
        qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
        const auto restore = qScopeGuard([&previous] { qputenv("FONTCONFIG_FILE", previous); });

        TestCollection collection;
        writeCollection(collection, families({"Alpha", "DejaVu Sans"}), Checkmark::Present,
                        FontFiles::TrueType);
        ListWindowRun run(collection);
        TForm3* window = run.window();
        FamilySearch& search = run.model()->search();
        QTRY_VERIFY_WITH_TIMEOUT(search.onThisComputerKnown(), 30000);

        // Alpha: nothing to say, and it installs without a question.
        QVERIFY(!window->LblAlsoInstalled->isVisible());
        MessageBoxCatcher boxes;
        window->BtnInstall->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(places.fontFiles(), QStringList{"Alpha.ttf"});

        // DejaVu Sans: the caption line says where it is from.
        run.list()->setCurrentIndex(run.index(1));
        const QString notice =
            QStringLiteral("Also installed on this computer: DejaVu Sans, from ") + elsewhere;
        QTRY_VERIFY(window->LblAlsoInstalled->isVisible());
        QCOMPARE(window->LblAlsoInstalled->text(), notice);

        // The details say so too.
        QString detailsNotice;
        QTimer::singleShot(0, [&detailsNotice] {
            detailsNotice =
                FrmFontDetails->txtAlsoInstalled ? FrmFontDetails->txtAlsoInstalled->text() : QString();
            FrmFontDetails->BtnClose->click();
        });
        window->btnDetails->click();
        QCOMPARE(detailsNotice, notice);

        // Installing asks first; cancelled, nothing is installed.
        boxes.answerWith(QStringLiteral("Cancel"));
        window->BtnInstall->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.boxes().last().text,
                 notice + QStringLiteral("\nInstall it from the collection anyway?"));
        QCOMPARE(boxes.boxes().last().buttons, (QStringList{"Install anyway", "Cancel"}));
        QCOMPARE(places.fontFiles(), QStringList{"Alpha.ttf"});
        // Installed anyway, then uninstalled: the font from elsewhere is never touched.
        boxes.answerWith(QStringLiteral("Install anyway"));
        window->BtnInstall->click();
        QCOMPARE(places.fontFiles(), (QStringList{"Alpha.ttf", "DejaVu Sans.ttf"}));
        window->BtnInstall->click(); // uninstalls: no question
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(places.fontFiles(), QStringList{"Alpha.ttf"});
        QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/DejaVuSans.ttf")));
        const QList<FontOnThisComputer> still =
            FontsOnThisComputer::read(lettrinoFontsFolders()).fontsOf(QStringLiteral("DejaVu Sans"));
        QCOMPARE(still.size(), 1);
        QCOMPARE(still.front().file, elsewhere + QStringLiteral("/DejaVuSans.ttf"));
    }
};

QTEST_MAIN(TestListFind)
#include "tst_listfind.moc"
