// The browsing windows in the accessible tree: a plain widget window is a frame, its panel hidden on
// purpose is left out of its children (its shown children stay), a window hidden from view is left
// out of the application's windows, and dialogs keep their own role. The link buttons tell where
// they lead, and Return and Enter press them.

#include "browse/URLButtons.h"
#include "browse/WindowAccessibility.h"
#include "support/TestCollection.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A window as the browsing windows are made: a plain widget with a button and a hidden panel of
// texts.
class BrowsingWindow : public QWidget {
    Q_OBJECT
public:
    BrowsingWindow() {
        setWindowTitle(QStringLiteral("Lettrino Demo"));
        button = new QPushButton(QStringLiteral("Install font"), this);
        panel = new QWidget(this);
        new QLabel(QStringLiteral("Schrift installieren"), panel);
        panel->hide();
        resize(300, 200);
    }
    QPushButton* button = nullptr;
    QWidget* panel = nullptr;
};

QStringList childNames(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        names << (child ? child->text(QAccessible::Name) : QStringLiteral("(null)"));
        if (child && parent->indexOfChild(child) != i)
            names << QStringLiteral("(index wrong)");
    }
    return names;
}

} // namespace

class TestWindowAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installWindowAccessibility(); }

    void framesAndTheirChildren() {
        BrowsingWindow shown;
        BrowsingWindow hidden;
        hidden.setWindowTitle(QStringLiteral("hidden window"));
        hidden.show();
        hidden.hide(); // as the main window behind the list window
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&shown);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Lettrino Demo"));
        QCOMPARE(childNames(window), QStringList{QStringLiteral("Install font")});
        QCOMPARE(window->child(0)->parent(), window);

        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QCOMPARE(application->role(), QAccessible::Application);
        QCOMPARE(childNames(application), QStringList{QStringLiteral("Lettrino Demo")});
        QCOMPARE(window->parent(), application);

        // Shown again, it is among the windows again.
        hidden.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hidden));
        QCOMPARE(application->childCount(), 2);
    }

    void linkButtons_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void linkButtons() {
        QFETCH(int, key);
        TestCollection collection;
        collection.writeUtf8(QStringLiteral("urls.txt"),
                             QStringLiteral("https://example.org/fonts Our fonts\r\nCatalogue\r\n"));
        BrowsingWindow window;
        auto* panel = new QWidget(&window);
        panel->setGeometry(0, 100, 10, 22);
        auto* links = new TURLButtons(panel, collection.filePath(QStringLiteral("urls.txt")));
        const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(buttons.at(0));
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Our fonts"));
        QCOMPARE(first->text(QAccessible::Description), QStringLiteral("https://example.org/fonts"));
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.at(1))->text(QAccessible::Description),
                 QString());

        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicked(links, &TURLButtons::linkClicked);
        buttons.at(1)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(buttons.at(1)->hasFocus());
        QTest::keyClick(buttons.at(1), Qt::Key(key));
        QCOMPARE(clicked.count(), 1);
    }

    void dialogsKeepTheirRole() {
        QDialog dialog;
        QCOMPARE(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
    }
};

QTEST_MAIN(TestWindowAccessibility)
#include "tst_windowaccessibility.moc"
