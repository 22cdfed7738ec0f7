// Both browsing windows as a screen reader and a keyboard user meet them, in-process through Qt's
// accessibility interfaces (in a D-Bus session of the test's own with the accessibility bus, so
// that Qt tells its events): the tree of each window as a table of roles, names, descriptions and
// states; the focus told for the current family after every move, also after End and after the jump
// to a typed initial; the Tab order as the screen reads; Return pressing each button; Ctrl+Q ending
// the program.

#include "coverflow/WindowFixture.h"
#include "listwindow/ListWindowFixture.h"

#include "browse/ButtonRow.h"
#include "browse/ProgramFont.h"
#include "browse/WindowAccessibility.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowAccessible.h"
#include "support/FontSandbox.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

enum class Browser { CoverFlow, List };

struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
};
std::vector<Told> gTold;
void recordEvent(QAccessibleEvent* event) {
    gTold.push_back({event->type(), event->object(), event->child()});
}

// The name the reader is told last as focused: the focused object's, or its child's.
QString lastFocusName() {
    for (auto it = gTold.rbegin(); it != gTold.rend(); ++it) {
        if (it->type != QAccessible::Focus)
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(it->object);
        if (iface && it->child >= 0)
            iface = iface->child(it->child);
        return iface ? iface->text(QAccessible::Name) : QString();
    }
    return {};
}

// Every name in the tree below `node`.
void collectNames(QAccessibleInterface* node, QStringList& names, int depth = 0) {
    if (!node || depth > 12)
        return;
    names << node->text(QAccessible::Name);
    // The families' list is not walked item by item.
    if (node->role() == QAccessible::List && node->childCount() > 20)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names, depth + 1);
}

const QStringList kFamilies{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};

struct Run {
    explicit Run(Browser which) {
        if (which == Browser::CoverFlow) {
            WindowOptions options = installable();
            options.withOpenType = true;
            cover = std::make_unique<Window>(kFamilies, options);
            if (!cover->show())
                qFatal("the cover-flow window did not come up");
            cover->collection.writeFile(QStringLiteral("sys/urls.txt"),
                                        "https://example.org/fonts Our fonts\r\n");
            cover->window->LayButtons->setLinks(cover->collection.filePath(QStringLiteral("sys/urls.txt")));
            return;
        }
        listtest::writeCollection(collection, listtest::families(kFamilies), listtest::Checkmark::Present,
                                  listtest::FontFiles::TrueTypeAndOpenType);
        collection.writeFile(QStringLiteral("sys/urls.txt"), "https://example.org/fonts Our fonts\r\n");
        list = std::make_unique<listtest::ListWindowRun>(collection);
        list->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(list->window()))
            qFatal("the list window did not come up");
    }
    QWidget* window() const { return cover ? static_cast<QWidget*>(cover->window.get()) : list->window(); }
    ButtonRow* row() const { return cover ? cover->window->LayButtons : list->window()->LayButtons; }

    // Return on the install button installs: into places of the test's own.
    FontSandbox sandbox;
    TestCollection collection;
    std::unique_ptr<Window> cover;
    std::unique_ptr<listtest::ListWindowRun> list;
};

} // namespace

Q_DECLARE_METATYPE(Browser)

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        applyProgramFont();
        installWindowAccessibility();
        installCoverFlowAccessibility();
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init() { gTold.clear(); }

    void windowTree_data() {
        QTest::addColumn<Browser>("browser");
        QTest::newRow("cover flow") << Browser::CoverFlow;
        QTest::newRow("list") << Browser::List;
    }
    void windowTree() {
        QFETCH(Browser, browser);
        const Run run(browser);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(run.window());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), run.window()->windowTitle());
        // Only the shown window is among the application's.
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QCOMPARE(application->childCount(), 1);
        QCOMPARE(application->child(0), window);

        QStringList names;
        collectNames(window, names);
        // The hidden texts for the translation are out of the tree.
        QVERIFY2(!names.contains(QStringLiteral("Uninstall font")), qPrintable(names.join(u'|')));

        // The format choice is labelled: its label relation (Qt names a choice box on Linux by its
        // entry).
        QAccessibleInterface* format = QAccessible::queryAccessibleInterface(run.row()->ComInstallFormat);
        const auto labels = format->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Font format"));
        QAccessibleInterface* link =
            QAccessible::queryAccessibleInterface(run.row()->RecUrlButtons->findChild<QPushButton*>());
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Our fonts"));
        QCOMPARE(link->text(QAccessible::Description), QStringLiteral("https://example.org/fonts"));

        // The families, each named and saying whether it is installed.
        QWidget* families = browser == Browser::CoverFlow
                                ? static_cast<QWidget*>(run.cover->window->CoverFlowKeys)
                                : run.list->list();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(families);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 5);
        for (int row = 0; row < 5; ++row) {
            QAccessibleInterface* item = list->child(row);
            QVERIFY(item);
            QCOMPARE(item->text(QAccessible::Name), kFamilies.at(row));
            QCOMPARE(item->text(QAccessible::Description), QStringLiteral("not installed"));
        }
        const int current = browser == Browser::CoverFlow ? 3 : 0;
        QVERIFY(list->child(current)->state().selected);
        QVERIFY(list->child(current)->state().focused);
        QVERIFY(!list->child(current == 0 ? 1 : 0)->state().selected);

        // The list is named for the collection, as its window is.
        QCOMPARE(list->text(QAccessible::Name), run.window()->windowTitle());
        if (browser == Browser::CoverFlow) {
            QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(run.cover->window->TrackBar);
            QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Font family"));
            QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("Delta, 4 of 5"));
            // AT-SPI takes the value only as a number from Qt: the words go as the description.
            QCOMPARE(bar->text(QAccessible::Description), QStringLiteral("Delta, 4 of 5"));
            QCOMPARE(bar->valueInterface()->currentValue().toDouble(), 4.0);
            QCOMPARE(bar->valueInterface()->maximumValue().toDouble(), 5.0);
        }
    }

    void focusFollowsTheCurrentFamily_data() {
        QTest::addColumn<Browser>("browser");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("cover flow: Right")
            << Browser::CoverFlow << int(Qt::Key_Right) << QString() << "Epsilon";
        QTest::newRow("cover flow: Home") << Browser::CoverFlow << int(Qt::Key_Home) << QString() << "Alpha";
        QTest::newRow("cover flow: End") << Browser::CoverFlow << int(Qt::Key_End) << QString() << "Epsilon";
        QTest::newRow("cover flow: the initial B") << Browser::CoverFlow << 0 << "b"
                                                   << "Beta";
        QTest::newRow("list: Right") << Browser::List << int(Qt::Key_Right) << QString() << "Beta";
        QTest::newRow("list: End") << Browser::List << int(Qt::Key_End) << QString() << "Epsilon";
        QTest::newRow("list: the initial G") << Browser::List << 0 << "g"
                                             << "Gamma";
    }
    void focusFollowsTheCurrentFamily() {
        QFETCH(Browser, browser);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        const Run run(browser);
        QWidget* families = browser == Browser::CoverFlow
                                ? static_cast<QWidget*>(run.cover->window->CoverFlowKeys)
                                : run.list->list();
        families->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(families->hasFocus());
        QTest::qWait(20);
        gTold.clear();
        if (key)
            QTest::keyClick(families, Qt::Key(key));
        else
            QTest::keyClicks(families, typed);
        QTRY_COMPARE(lastFocusName(), told);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(families);
        QCOMPARE(list->focusChild()->text(QAccessible::Name), told);
    }

    // An installed family says where it is installed: this test runs with the rights for the
    // machine-wide places (which lie in the test's own folders), as CI does.
    void theInstalledPlaceIsSaid_data() {
        QTest::addColumn<Browser>("browser");
        QTest::newRow("cover flow") << Browser::CoverFlow;
        QTest::newRow("list") << Browser::List;
    }
    void theInstalledPlaceIsSaid() {
        QFETCH(Browser, browser);
        if (geteuid() != 0)
            QSKIP("installing for all users without a password needs root");
        const Run run(browser);
        QWidget* families = browser == Browser::CoverFlow
                                ? static_cast<QWidget*>(run.cover->window->CoverFlowKeys)
                                : run.list->list();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(families);
        families->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(families->hasFocus());
        QCOMPARE(list->focusChild()->text(QAccessible::Description), QStringLiteral("not installed"));
        run.row()->BtnInstall->click();
        QTRY_COMPARE_WITH_TIMEOUT(list->focusChild()->text(QAccessible::Description),
                                  QStringLiteral("installed for all users"), 20000);
    }

    // The track bar's words for its new value reach a reader as a changed description, once per
    // move (not once per step of the thumb's slide).
    void trackBarTellsTheNewPosition() {
        const Run run(Browser::CoverFlow);
        ContinuousTrackBar* bar = run.cover->window->TrackBar;
        bar->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(bar->hasFocus());
        gTold.clear();
        QTest::keyClick(bar, Qt::Key_Right);
        const auto told = std::count_if(gTold.begin(), gTold.end(), [bar](const Told& event) {
            return event.type == QAccessible::DescriptionChanged && event.object == bar;
        });
        QCOMPARE(told, 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Description),
                 QStringLiteral("Epsilon, 5 of 5"));
        gTold.clear();
        bar->setFloatValue(4.2);
        QVERIFY(std::none_of(gTold.begin(), gTold.end(), [](const Told& event) {
            return event.type == QAccessible::DescriptionChanged;
        }));
    }

    void tabOrder_data() {
        QTest::addColumn<Browser>("browser");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("cover flow") << Browser::CoverFlow
                                    << QStringList{"CoverFlowFocus",  "TrackBar",  "BtnInstall",
                                                   "btnDetails",      "Our fonts", "BtnAbout",
                                                   "ComInstallFormat"};
        QTest::newRow("list") << Browser::List << QStringList{"ListBox1",  "BtnInstall", "btnDetails",
                                                              "Our fonts", "BtnAbout",   "ComInstallFormat"};
    }
    void tabOrder() {
        QFETCH(Browser, browser);
        QFETCH(QStringList, order);
        const Run run(browser);
        QWidget* first = run.window()->findChild<QWidget*>(order.first());
        QVERIFY(first);
        first->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QStringList seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY(at);
            const auto* button = qobject_cast<QPushButton*>(at);
            seen << (!at->objectName().isEmpty() ? at->objectName()
                     : button                    ? button->text()
                                                 : QString::fromLatin1(at->metaObject()->className()));
            QTest::keyClick(at, Qt::Key_Tab);
        }
        QCOMPARE(seen, order);
    }

    void returnPressesEachButton_data() {
        QTest::addColumn<Browser>("browser");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const auto& [browser, name] :
             {std::pair{Browser::CoverFlow, "cover flow"}, {Browser::List, "list"}})
            for (const char* button : {"BtnInstall", "btnDetails", "BtnAbout", "Our fonts"})
                QTest::addRow("%s: %s", name, button)
                    << browser << QString::fromLatin1(button) << int(Qt::Key_Return);
        // The keypad's Enter as Return.
        QTest::newRow("cover flow: btnDetails, Enter")
            << Browser::CoverFlow << QStringLiteral("btnDetails") << int(Qt::Key_Enter);
        QTest::newRow("list: BtnAbout, Enter")
            << Browser::List << QStringLiteral("BtnAbout") << int(Qt::Key_Enter);
    }
    void returnPressesEachButton() {
        QFETCH(Browser, browser);
        QFETCH(QString, button);
        QFETCH(int, key);
        const Run run(browser);
        QPushButton* target = run.window()->findChild<QPushButton*>(button);
        if (!target) {
            for (auto* link : run.row()->RecUrlButtons->findChildren<QPushButton*>())
                if (link->text() == button)
                    target = link;
        }
        QVERIFY(target);
        // Link buttons would open a browser: only count the click.
        if (button == QLatin1String("Our fonts"))
            QObject::disconnect(target, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy clicked(target, &QPushButton::clicked);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
        // A dialog the button opens is closed again by Escape.
        QTimer::singleShot(200, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        // A closed dialog leaves nothing behind for a reader: only the window is the application's.
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QCOMPARE(application->childCount(), 1);
        QCOMPARE(application->child(0), QAccessible::queryAccessibleInterface(run.window()));
    }

    void ctrlQQuits_data() {
        QTest::addColumn<Browser>("browser");
        QTest::newRow("cover flow") << Browser::CoverFlow;
        QTest::newRow("list") << Browser::List;
    }
    void ctrlQQuits() {
        QFETCH(Browser, browser);
        const Run run(browser);
        QVERIFY(run.window()->isVisible());
        QTest::keyClick(run.window()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!run.window()->isVisible());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
