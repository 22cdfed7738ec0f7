// The cover flow as a screen reader sees it, in-process through Qt's accessibility interfaces: the
// key holder is a list named for the collection whose items are the families, made on demand and
// kept within a bound; each item is named for its family and says whether it is installed; the
// current one is focused and selected, and a change of it is told as the focus moving to it; the
// track bar is the position in that list, its value text naming the family there.

#include "browse/FamilyListModel.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowAccessible.h"
#include "coverflow/CoverFlowFocus.h"
#include "translations/ProgramTranslations.h"

#include <QAccessible>
#include <QStandardItemModel>
#include <QtTest>

#include <vector>

namespace {

struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
};
std::vector<Told> gTold;

void recordEvent(QAccessibleEvent* event) {
    gTold.push_back({event->type(), event->object(), event->child()});
}

const QStringList kNames{"Alpha", "Beta",  "Gamma", "Delta", "Epsilon", "Zeta",
                         "Eta",   "Theta", "Iota",  "Kappa", "Lambda",  "My"};

// The families as the model of the browsing core gives them: a name and an installed state.
std::unique_ptr<QStandardItemModel> families(int count, const QList<int>& installed = {}) {
    auto model = std::make_unique<QStandardItemModel>();
    for (int i = 0; i < count; ++i) {
        auto* item = new QStandardItem;
        item->setData(i < kNames.size() ? kNames.at(i) : QStringLiteral("Family %1").arg(i),
                      FamilyListModel::NameRole);
        item->setData(installed.contains(i), FamilyListModel::InstalledRole);
        model->appendRow(item);
    }
    return model;
}

// A window with the covers' key holder and the track bar, as the cover-flow window has them.
struct Flow {
    explicit Flow(QAbstractItemModel* model) {
        window.setWindowTitle(QStringLiteral("Lettrino Demo"));
        window.resize(400, 300);
        keys = new CoverFlowFocus(&window);
        keys->setGeometry(0, 0, 400, 250);
        keys->setFocusPolicy(Qt::StrongFocus);
        keys->setFamilies(model);
        keys->setMarkedRect(QRect(140, 40, 120, 80));
        bar = new ContinuousTrackBar(&window);
        bar->setGeometry(50, 260, 300, 24);
        bar->setAccessibleName(QStringLiteral("Font family"));
        bar->setFloatMaximum(model->rowCount() - 1);
        bar->setValueText([model](double value) {
            const int row = int(std::nearbyint(value));
            return familyPositionText(model->index(row, 0).data(FamilyListModel::NameRole).toString(), row,
                                      model->rowCount());
        });
    }
    QAccessibleInterface* list() const { return QAccessible::queryAccessibleInterface(keys); }
    QWidget window;
    CoverFlowFocus* keys = nullptr;
    ContinuousTrackBar* bar = nullptr;
};

} // namespace

class TestCoverFlowAccessible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        installCoverFlowAccessibility();
        // The bridge to AT-SPI turns accessibility on once it reaches the accessibility bus (the test
        // runs in a D-Bus session of its own, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init() { gTold.clear(); }

    void tree_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("current");
        QTest::newRow("the current family") << 3 << "Delta"
                                            << "not installed" << true;
        QTest::newRow("an installed family") << 5 << "Zeta"
                                             << "installed" << false;
        QTest::newRow("the first") << 0 << "Alpha"
                                   << "not installed" << false;
        QTest::newRow("the last") << 11 << "My"
                                  << "installed" << false;
    }
    void tree() {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, current);
        const auto model = families(12, {5, 11});
        Flow flow(model.get());
        flow.keys->setCurrentRow(3);
        flow.window.show();
        flow.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&flow.window));
        flow.keys->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(flow.keys->hasFocus());

        QAccessibleInterface* list = flow.list();
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Lettrino Demo"));
        QVERIFY(list->state().focused);
        QCOMPARE(list->childCount(), 12);
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item && item->isValid());
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), name);
        QCOMPARE(item->text(QAccessible::Description), description);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        // Asked twice, the same interface.
        QCOMPARE(list->child(row), item);
        QCOMPARE(item->state().selected, current);
        QCOMPARE(item->state().focused, current);
        QVERIFY(item->state().selectable && item->state().focusable);
        QCOMPARE(list->focusChild() == item, current);
        // The current cover's picture is where a pointer finds it.
        const QPoint centre = flow.keys->mapToGlobal(QPoint(200, 80));
        QCOMPARE(list->childAt(centre.x(), centre.y()) == item, current);
        QCOMPARE(item->rect().isEmpty(), !current);
        QCOMPARE(QAccessible::queryAccessibleInterface(&flow.window)->indexOfChild(list) >= 0, true);
    }

    // Every move of the current family tells the focus moving to it, while the list has the keys.
    void moveTellsTheFocus() {
        const auto model = families(12);
        Flow flow(model.get());
        flow.keys->setCurrentRow(3);
        flow.window.show();
        flow.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&flow.window));
        flow.keys->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(flow.keys->hasFocus());
        const auto focusedChild = [&] {
            for (auto it = gTold.rbegin(); it != gTold.rend(); ++it)
                if (it->type == QAccessible::Focus && it->object == flow.keys)
                    return it->child;
            return -2;
        };
        // Getting the keys, the reader is told the current family after the list.
        QTRY_COMPARE(focusedChild(), 3);
        for (const int row : {4, 11, 0, 7}) {
            gTold.clear();
            flow.keys->setCurrentRow(row);
            QCOMPARE(focusedChild(), row);
            QCOMPARE(flow.list()->focusChild()->text(QAccessible::Name), kNames.at(row));
        }
        gTold.clear();
        flow.keys->setCurrentRow(7);
        QCOMPARE(focusedChild(), -2); // nothing moved

        // Without the keys a move is no focus change.
        flow.bar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(flow.bar->hasFocus());
        gTold.clear();
        flow.keys->setCurrentRow(8);
        QCOMPARE(focusedChild(), -2);
        QVERIFY(!flow.list()->child(8)->state().focused);
        QVERIFY(flow.list()->child(8)->state().selected);
    }

    // A reader walking a large collection makes items only for what it asks, and no more than the
    // bound keeps; the current one stays.
    void itemsOnDemand() {
        const auto model = families(100'000);
        Flow flow(model.get());
        flow.keys->setCurrentRow(50'000);
        auto* list = static_cast<CoverFlowListAccessible*>(flow.list());
        QCOMPARE(list->childCount(), 100'000);
        QCOMPARE(list->itemsMade(), 0);
        QAccessibleInterface* current = list->child(50'000);
        for (int row = 0; row < 1000; ++row)
            QVERIFY(list->child(row));
        QCOMPARE(list->itemsMade(), CoverFlowListAccessible::kItemsKept);
        QCOMPARE(list->child(50'000), current);
        QCOMPARE(list->child(99'999)->text(QAccessible::Name), QStringLiteral("Family 99999"));
        QVERIFY(!list->child(100'000));
        QVERIFY(!list->child(-1));
    }

    void trackBar_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("position");
        QTest::newRow("Delta") << 3.0 << "Delta, 4 of 12" << 4.0;
        QTest::newRow("the first") << 0.0 << "Alpha, 1 of 12" << 1.0;
        QTest::newRow("the last") << 11.0 << "My, 12 of 12" << 12.0;
        QTest::newRow("dragged between two") << 2.4 << "Gamma, 3 of 12" << 3.4;
    }
    void trackBar() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(double, position);
        const auto model = families(12);
        Flow flow(model.get());
        flow.bar->setFloatValue(value);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(flow.bar);
        QCOMPARE(bar->role(), QAccessible::Slider);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Font family"));
        QCOMPARE(bar->text(QAccessible::Value), text);
        QAccessibleValueInterface* values = bar->valueInterface();
        QVERIFY(values);
        QCOMPARE(values->currentValue().toDouble(), position);
        QCOMPARE(values->minimumValue().toDouble(), 1.0);
        QCOMPARE(values->maximumValue().toDouble(), 12.0);
        // A reader setting the position moves the thumb.
        values->setCurrentValue(9);
        QCOMPARE(flow.bar->floatValue(), 8.0);
    }

    void germanTexts() {
        QVERIFY(installProgramTranslations(QStringLiteral("de")));
        const auto model = families(12, {1});
        Flow flow(model.get());
        QCOMPARE(flow.list()->child(0)->text(QAccessible::Description), QStringLiteral("nicht installiert"));
        QCOMPARE(flow.list()->child(1)->text(QAccessible::Description), QStringLiteral("installiert"));
        QCOMPARE(familyPositionText(QStringLiteral("Delta"), 3, 12), QStringLiteral("Delta, 4 von 12"));
        installProgramTranslations(QStringLiteral("en"));
    }
};

QTEST_MAIN(TestCoverFlowAccessible)
#include "tst_coverflowaccessible.moc"
