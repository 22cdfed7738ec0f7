// Finding families in the cover-flow window, driven for real: Ctrl+F, typing, Return and F3 on,
// Shift back, no match, Escape; the writing-system choice leaving the families of one system in
// the row with the track bar spanning them; the initial jump within that row; Escape bringing every
// family back; the caption line for a family this computer has from elsewhere; and a match told to
// screen readers as a key's move.

#include "WindowFixture.h"
#include "browse/BrowseController.h"
#include "browse/FamilyListModel.h"
#include "browse/FamilySearch.h"
#include "browse/FindBar.h"
#include "coverflow/CoverFlowAccessible.h"
#include "support/ScriptFontCollection.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <algorithm>
#include <vector>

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

const QStringList kNato{QStringLiteral("Alfa"),  QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                        QStringLiteral("Delta"), QStringLiteral("Élan"),  QStringLiteral("Juliett"),
                        QStringLiteral("Kilo"),  QStringLiteral("Lima")};

FindBar* findBarOf(const TFrmMain& window) {
    return window.findChild<FindBar*>(QStringLiteral("FindBar"));
}

QString currentName(const Window& w) {
    return w.window->coverFlow()->cover(w.index())->FontObject()->fontName();
}

// The cover-flow window on the fonts of other writing systems, their previews made here.
class ScriptWindow {
public:
    ScriptWindow() {
        const QStringList names{
            QStringLiteral("Lohit Devanagari"), QStringLiteral("KacstOne"), QStringLiteral("Garuda"),
            QStringLiteral("OpenSymbol"),       QStringLiteral("Mixed"),    QStringLiteral("Missing"),
            QStringLiteral("Escaping"),         QStringLiteral("Broken")};
        for (int i = 0; i < names.size(); ++i)
            collection.writeImage(QStringLiteral("images/") + names.at(i) + QStringLiteral(".png"),
                                  {kPictureW, kPictureH}, QColor::fromHsv(i * 40, 200, 220));
        collection.writeUtf8(QStringLiteral("setup.lng"), fileNamesSection() + mainformSection());
        collection.writeImage(QStringLiteral("sys/logo.png"), {250, 100}, Qt::darkGray);
        setProgramArguments({QCoreApplication::applicationFilePath(), collection.path()});
        resetBaseDir();
        resetTranslations();
        getBaseDir();
        getTranslations().setLanguage(QStringLiteral("en"));
        window = std::make_unique<TFrmMain>(pictures);
        window->FormCreate(window.get());
    }
    bool show() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    QStringList rowNames() const {
        QStringList names;
        for (int i = 0; i < window->coverFlow()->count(); ++i)
            names += window->coverFlow()->cover(i)->FontObject()->fontName();
        return names;
    }
    QString current() const {
        return window->coverFlow()->cover(window->coverIndex())->FontObject()->fontName();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void type(const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // The middle of the picture of cover i of the row, where the projection draws it.
    QPoint pictureCentre(int i) const {
        const QVector3D at = window->CoverFlow->position() + window->coverFlow()->cover(i)->position() -
                             QVector3D(0, float(window->coverFlow()->coverPicture().height()) / 2, 0);
        return scene3d::projectPoint(at, QSizeF(window->Viewport3D->size())).toPoint();
    }

    ManualClock clock;
    ScriptFontCollection collection;
    PictureCaches pictures;
    std::unique_ptr<TFrmMain> window;
};

} // namespace

class TestCoverFlowFind : public QObject {
    Q_OBJECT

private:
    QTemporaryDir fCache;

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fCache.path()));
        QVERIFY(ScriptFontCollection::missingFonts().isEmpty());
        installCoverFlowAccessibility();
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void findByName() {
        Window w(kNato);
        QVERIFY(w.show());
        FindBar* bar = findBarOf(*w.window);
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        w.key(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(bar->isVisible());
        QTRY_VERIFY(bar->field()->hasFocus());

        // Typing goes to the field, not to the initial jump.
        QTest::keyClicks(bar->field(), QStringLiteral("li"));
        QCOMPARE(currentName(w), QStringLiteral("Charlie"));
        QCOMPARE(w.thumb(), double(w.index()));
        w.key(Qt::Key_Return);
        QCOMPARE(currentName(w), QStringLiteral("Juliett"));
        w.key(Qt::Key_F3);
        QCOMPARE(currentName(w), QStringLiteral("Lima"));
        w.key(Qt::Key_Return);
        QCOMPARE(currentName(w), QStringLiteral("Charlie")); // wrapped
        w.key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(currentName(w), QStringLiteral("Lima"));
        w.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(currentName(w), QStringLiteral("Juliett"));
        QCOMPARE(w.thumb(), double(w.index()));
        QCOMPARE(bar->matchState(), FindBar::MatchState::Found);

        // Accents and case.
        bar->field()->clear();
        QTest::keyClicks(bar->field(), QStringLiteral("ELA"));
        QCOMPARE(currentName(w), QStringLiteral("Élan"));

        // No family has it: the family stays and the field says so.
        QTest::keyClicks(bar->field(), QStringLiteral("zz"));
        QCOMPARE(currentName(w), QStringLiteral("Élan"));
        QCOMPARE(bar->matchState(), FindBar::MatchState::NoMatch);
        w.key(Qt::Key_Return);
        QCOMPARE(currentName(w), QStringLiteral("Élan"));

        // Escape closes the bar, keeps the family found and gives the keys back to the covers.
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!bar->isVisible());
        QTRY_VERIFY(w.window->CoverFlowKeys->hasFocus());
        QCOMPARE(currentName(w), QStringLiteral("Élan"));
        w.key(Qt::Key_Right);
        QCOMPARE(currentName(w), QStringLiteral("Juliett"));
        // The initial jump is as it was: "k" reaches Élan, whose initial lies above "Z".
        w.type(QStringLiteral("k"));
        QCOMPARE(currentName(w), QStringLiteral("Élan"));
        w.type(QStringLiteral("b"));
        QCOMPARE(currentName(w), QStringLiteral("Bravo"));
    }

    void matchToldAsAMove() {
        Window w(kNato);
        QVERIFY(w.show());
        w.key(Qt::Key_F, Qt::ControlModifier);
        FindBar* bar = findBarOf(*w.window);
        QTRY_VERIFY(bar->field()->hasFocus());
        gTold.clear();
        QTest::keyClicks(bar->field(), QStringLiteral("kil"));
        QCOMPARE(currentName(w), QStringLiteral("Kilo"));
        // As after a key on the covers: the focus and the selection move to the family's item.
        bool focus = false;
        bool selection = false;
        for (const Told& told : gTold) {
            if (told.object == w.window->CoverFlowKeys && told.child == w.index()) {
                focus = focus || told.type == QAccessible::Focus;
                selection = selection || told.type == QAccessible::Selection;
            }
        }
        QVERIFY(focus);
        QVERIFY(selection);
        // The keyboard stayed in the field.
        QVERIFY(bar->field()->hasFocus());
    }

    void writingSystemRow() {
        ScriptWindow w;
        QVERIFY(w.show());
        FamilySearch& search = w.window->families()->search();
        QTRY_VERIFY_WITH_TIMEOUT(search.writingSystemsKnown(), 30000);
        w.key(Qt::Key_F, Qt::ControlModifier);
        FindBar* bar = findBarOf(*w.window);
        QTRY_VERIFY(bar->field()->hasFocus());
        QComboBox* choice = bar->writingSystemChoice();
        QVERIFY(choice->isEnabled());

        // Mixed (Latin, Devanagari, Thai) current; Thai leaves Garuda and Mixed, Mixed still current.
        w.window->SetCoverIndex(4);
        QCOMPARE(w.current(), QStringLiteral("Mixed"));
        bar->chooseWritingSystem(WS::Thai);
        Q_EMIT choice->activated(choice->currentIndex());
        QCOMPARE(w.rowNames(), (QStringList{QStringLiteral("Garuda"), QStringLiteral("Mixed")}));
        QCOMPARE(w.current(), QStringLiteral("Mixed"));
        QCOMPARE(w.window->TrackBar->floatMaximum(), 1.0);
        QCOMPARE(w.window->TrackBar->floatValue(), 1.0);
        QCOMPARE(w.window->browse()->currentRow(), 4);
        // The covers of the others are out of the scene's row.
        QCOMPARE(w.window->CoverFlow->childCount(), 2);

        // The find and the initial jump go among them; Tab takes the keys from the field through
        // the choice to the covers, the bar staying open to show the writing system.
        QTest::keyClicks(bar->field(), QStringLiteral("a"));
        QCOMPARE(w.current(), QStringLiteral("Garuda"));
        w.key(Qt::Key_Return);
        QCOMPARE(w.current(), QStringLiteral("Garuda")); // Mixed has no "a": the only match
        w.key(Qt::Key_Tab);
        QTRY_VERIFY(choice->hasFocus());
        w.key(Qt::Key_Tab);
        QTRY_VERIFY(w.window->CoverFlowKeys->hasFocus());
        QVERIFY(bar->isVisible());
        w.type(QStringLiteral("m"));
        QCOMPARE(w.current(), QStringLiteral("Mixed"));
        w.key(Qt::Key_Left);
        QCOMPARE(w.current(), QStringLiteral("Garuda"));

        // A press on a cover of the row makes that one current (its Tag is its family's row).
        w.clock.advanceMs(600);
        QTest::mouseClick(w.window->Viewport3D, Qt::LeftButton, {}, w.pictureCentre(1));
        QCOMPARE(w.current(), QStringLiteral("Mixed"));
        QCOMPARE(w.window->coverIndex(), 1);

        // Symbols: the symbol font alone; the current family was not among them: the first after it.
        bar->chooseWritingSystem(WS::Symbol);
        Q_EMIT choice->activated(choice->currentIndex());
        QCOMPARE(w.rowNames(), QStringList{QStringLiteral("OpenSymbol")});
        QCOMPARE(w.window->TrackBar->floatMaximum(), 0.0);

        // All again: every family, the one found still current.
        bar->chooseWritingSystem(WS::Any);
        Q_EMIT choice->activated(choice->currentIndex());
        QCOMPARE(w.rowNames().size(), 8);
        QCOMPARE(w.current(), QStringLiteral("OpenSymbol"));
        QCOMPARE(w.window->coverIndex(), 3);
        QCOMPARE(w.window->TrackBar->floatMaximum(), 7.0);
        QCOMPARE(w.window->CoverFlow->childCount(), 8);
    }

    // Nothing but the open bar shows that a writing system leaves families out, so Escape brings
    // them all back, the family found current, as the keys and screen readers go on from there.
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
        QTest::newRow("system the current family lacks") << int(WS::Symbol) << QString() << "OpenSymbol" << 3;
    }
    void escapeShowsEveryFamily() {
        QFETCH(int, system);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QFETCH(int, foundRow);
        ScriptWindow w;
        QVERIFY(w.show());
        QTRY_VERIFY_WITH_TIMEOUT(w.window->families()->search().writingSystemsKnown(), 30000);
        const QStringList all = w.rowNames();
        QCOMPARE(all.size(), 8);
        w.window->SetCoverIndex(4); // Mixed
        w.key(Qt::Key_F, Qt::ControlModifier);
        FindBar* bar = findBarOf(*w.window);
        QTRY_VERIFY(bar->field()->hasFocus());
        QComboBox* choice = bar->writingSystemChoice();
        bar->chooseWritingSystem(QFontDatabase::WritingSystem(system));
        Q_EMIT choice->activated(choice->currentIndex());
        QVERIFY(w.rowNames().size() < all.size());
        QTest::keyClicks(bar->field(), typed);
        QCOMPARE(w.current(), found);

        gTold.clear();
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!bar->isVisible());
        QCOMPARE(w.rowNames(), all);
        QCOMPARE(w.current(), found);
        QCOMPARE(w.window->coverIndex(), foundRow);
        QCOMPARE(w.window->browse()->currentRow(), foundRow);
        QCOMPARE(w.window->TrackBar->floatMaximum(), double(all.size() - 1));
        QCOMPARE(w.window->TrackBar->floatValue(), double(foundRow));
        QCOMPARE(w.window->CoverFlow->childCount(), all.size());
        QTRY_VERIFY(w.window->CoverFlowKeys->hasFocus());
        // A reader hears the family last, as an item of the whole list.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.window->CoverFlowKeys);
        QVERIFY(list);
        QCOMPARE(list->childCount(), all.size());
        const auto lastFocusTold = [&w] {
            const auto last = std::find_if(gTold.crbegin(), gTold.crend(), [&w](const Told& told) {
                return told.type == QAccessible::Focus && told.object == w.window->CoverFlowKeys;
            });
            return last == gTold.crend() ? -2 : last->child;
        };
        QTRY_COMPARE(lastFocusTold(), foundRow);
        // The keys go on among every family.
        w.key(Qt::Key_Right);
        QCOMPARE(w.current(), all.at(foundRow + 1));

        // Opened again, the choice says what the row shows.
        w.key(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(bar->field()->hasFocus());
        QCOMPARE(bar->chosenWritingSystem(), WS::Any);
        QCOMPARE(choice->currentText(), QStringLiteral("All writing systems"));
    }

    void alsoInstalledLine() {
        ScriptWindow w;
        QVERIFY(w.show());
        FamilySearch& search = w.window->families()->search();
        QTRY_VERIFY_WITH_TIMEOUT(search.onThisComputerKnown(), 30000);
        QLabel* line = w.window->LblAlsoInstalled;
        // Garuda is on this machine from its distribution's package.
        w.window->SetCoverIndex(2);
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().startsWith(QStringLiteral(
                     "Also installed on this computer: Garuda, from /usr/share/fonts/truetype/tlwg")),
                 qPrintable(line->text()));
        // No font of this computer is called Mixed.
        w.window->SetCoverIndex(4);
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(TestCoverFlowFind)
#include "tst_coverflowfind.moc"
