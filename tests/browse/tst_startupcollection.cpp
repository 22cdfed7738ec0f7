// What the start-up does when its folder holds no collection: the path the command line gave named
// in a message, the look-up on folders standing in for the mounted media, the choice among several,
// the folder dialog that says what to pick, and the start-up message when the user cancels, in
// German and in English.

#include "browse/CollectionChooser.h"
#include "browse/StartupCollection.h"
#include "collection/CollectionLookup.h"
#include "collection/globals.h"
#include "support/TestCollection.h"
#include "translations/ProgramTranslations.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What a dialog showed when it came up.
struct Seen {
    QString kind; // "message", "chooser", "folder"
    QString title;
    QString text;      // the message's text; the folder dialog's explanation
    QStringList items; // the chooser's entries
};

// Acts on each modal dialog the code under test shows, one step per showing, in order, and
// records what each showed. A dialog shown when no step is left is cancelled (and fails the test).
class DialogScript : public QObject {
public:
    using Step = std::function<void(QDialog*)>;

    explicit DialogScript(QList<Step> steps) : fSteps(std::move(steps)) { qApp->installEventFilter(this); }
    ~DialogScript() override { qApp->removeEventFilter(this); }

    const QList<Seen>& seen() const { return fSeen; }
    QStringList kinds() const {
        QStringList kinds;
        for (const Seen& seen : fSeen)
            kinds.append(seen.kind);
        return kinds;
    }
    bool allStepsTaken() const { return fNext == fSteps.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow())
            return false;
        fSeen.append(describe(dialog));
        const Step step = fNext < fSteps.size() ? fSteps.at(fNext++) : Step([](QDialog* d) { d->reject(); });
        // Inside the dialog's own event loop, once exec() runs it.
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [guard, step] {
            if (guard)
                step(guard);
        });
        return false;
    }

private:
    static Seen describe(QDialog* dialog) {
        Seen seen;
        seen.title = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.kind = QStringLiteral("message");
            seen.text = box->text();
        } else if (auto* chooser = qobject_cast<CollectionChooser*>(dialog)) {
            seen.kind = QStringLiteral("chooser");
            for (int i = 0; i < chooser->list()->count(); ++i)
                seen.items.append(chooser->list()->item(i)->text());
        } else if (qobject_cast<QFileDialog*>(dialog)) {
            seen.kind = QStringLiteral("folder");
            if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("CollectionFolderExplanation")))
                seen.text = label->isHidden() ? QString() : label->text();
        }
        return seen;
    }

    QList<Step> fSteps;
    qsizetype fNext = 0;
    QList<Seen> fSeen;
};

void dismiss(QDialog* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        box->buttons().constFirst()->click();
        return;
    }
    dialog->reject();
}

DialogScript::Step pickFolder(const QString& folder) {
    return [folder](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        files->setDirectory(folder);
        QMetaObject::invokeMethod(files, "accept");
    };
}

DialogScript::Step chooseRow(int row) {
    return [row](QDialog* dialog) {
        auto* chooser = qobject_cast<CollectionChooser*>(dialog);
        QVERIFY(chooser);
        chooser->list()->setCurrentRow(row);
        QTest::keyClick(chooser->list(), Qt::Key_Return);
    };
}

void askOtherFolder(QDialog* dialog) {
    auto* chooser = qobject_cast<CollectionChooser*>(dialog);
    QVERIFY(chooser);
    chooser->otherFolderButton()->click();
}

// Folders standing in for mount points: each a collection or not, as a test asks.
class Media {
public:
    QString add(const QString& name, bool collection) {
        const QString folder = fDir.filePath(name) + u'/';
        QDir().mkpath(folder);
        if (collection) {
            for (const QString& file : collectionBaseFiles()) {
                QDir().mkpath(QFileInfo(folder + file).absolutePath());
                QFile out(folder + file);
                out.open(QIODevice::WriteOnly);
            }
        }
        fPlaces.append(folder);
        return folder;
    }
    QStringList places() const { return fPlaces; }

private:
    QTemporaryDir fDir;
    QStringList fPlaces;
};

} // namespace

class TestStartupCollection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pathGivenIsNamed_data();
    void pathGivenIsNamed();
    void oneCollectionOnTheMediaOpens();
    void severalCollectionsAreChosenAmong();
    void folderDialogExplainsAndAsksAgain();
    void folderDialogTakesAFolderOfFontFiles();
    void cancelledEndsInTheStartupMessage_data();
    void cancelledEndsInTheStartupMessage();
};

void TestStartupCollection::init() {
    resetBaseDir();
    installProgramTranslations(QStringLiteral("en"));
}

void TestStartupCollection::cleanup() {
    setMediaPlacesSource({});
    setProgramArguments({QStringLiteral("/opt/lettrino/bin/lettrino")});
    resetBaseDir();
    installProgramTranslations(QStringLiteral("en"));
}

void TestStartupCollection::pathGivenIsNamed_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("given");    // relative to a temporary folder
    QTest::addColumn<QString>("expected"); // %1 the path given

    // The folder holds "empty/" (nothing), "partial/" (setup.lng only) and the file "file.txt".
    QTest::newRow("en, mistyped") << "en"
                                  << "cdrm"
                                  << "There is no font collection at %1: no such folder.";
    QTest::newRow("de, mistyped") << "de"
                                  << "cdrm"
                                  << "Unter %1 gibt es keine Schriftsammlung: Diesen Ordner gibt es nicht.";
    QTest::newRow("en, empty folder") << "en"
                                      << "empty"
                                      << "The folder %1 holds no font collection: it has no setup.lng.";
    QTest::newRow("de, a file lacking")
        << "de"
        << "partial"
        << "Der Ordner %1 enthält keine Schriftsammlung: sys/logo.png fehlt darin.";
    QTest::newRow("en, a file") << "en"
                                << "file.txt"
                                << "%1 holds no font collection: it is a file, not a folder.";
}

void TestStartupCollection::pathGivenIsNamed() {
    QFETCH(QString, language);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    installProgramTranslations(language);

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    QDir(dir.path()).mkpath(QStringLiteral("partial"));
    for (const char* name : {"partial/setup.lng", "file.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A collection on the media is not opened in place of the path the user named.
    Media media;
    media.add(QStringLiteral("cdrom"), true);
    setMediaPlacesSource([&] { return media.places(); });
    const QString path = dir.filePath(given);
    setProgramArguments({QStringLiteral("/opt/lettrino/bin/lettrino"), path, QStringLiteral("/nogl")});

    DialogScript script({dismiss});
    const std::optional<QString> found = findCollectionAtStartup(getBaseDir());
    QVERIFY(!found);
    QCOMPARE(script.kinds(), QStringList{QStringLiteral("message")});
    QCOMPARE(script.seen().first().text, expected.arg(path));
    QCOMPARE(script.seen().first().title, QStringLiteral("Lettrino Starter Edition"));
}

void TestStartupCollection::oneCollectionOnTheMediaOpens() {
    Media media;
    media.add(QStringLiteral("usb"), false);
    const QString cdrom = media.add(QStringLiteral("cdrom"), true);
    // The same medium reached twice (a bind mount, a link) is one collection.
    QVERIFY(QFile::link(cdrom, QFileInfo(cdrom).absolutePath() + QStringLiteral("-again")));
    QStringList places = media.places() << QFileInfo(cdrom).absolutePath() + QStringLiteral("-again");
    setMediaPlacesSource([&] { return places; });
    setProgramArguments({QStringLiteral("/opt/lettrino/bin/lettrino")});

    DialogScript script({});
    QCOMPARE(findCollectionAtStartup(getBaseDir()), std::optional<QString>(cdrom));
    QCOMPARE(script.kinds(), QStringList());
}

void TestStartupCollection::severalCollectionsAreChosenAmong() {
    Media media;
    const QString first = media.add(QStringLiteral("cdrom"), true);
    media.add(QStringLiteral("camera"), false);
    const QString second = media.add(QStringLiteral("usb stick"), true);
    setMediaPlacesSource([&] { return media.places(); });
    setProgramArguments({QStringLiteral("/opt/lettrino/bin/lettrino"), QStringLiteral("/nogl")});

    {
        DialogScript script({chooseRow(1)});
        QCOMPARE(findCollectionAtStartup(getBaseDir()), std::optional<QString>(second));
        QCOMPARE(script.kinds(), QStringList{QStringLiteral("chooser")});
        QCOMPARE(script.seen().first().items, (QStringList{first, second}));
    }
    // "Other folder…": the folder dialog, and the folder picked there.
    TestCollection elsewhere;
    elsewhere.writeBaseFiles();
    DialogScript script({askOtherFolder, pickFolder(elsewhere.path())});
    QCOMPARE(findCollectionAtStartup(getBaseDir()), std::optional<QString>(elsewhere.path()));
    QCOMPARE(script.kinds(), (QStringList{QStringLiteral("chooser"), QStringLiteral("folder")}));
}

void TestStartupCollection::folderDialogExplainsAndAsksAgain() {
    installProgramTranslations(QStringLiteral("de"));
    Media media;
    media.add(QStringLiteral("usb"), false);
    setMediaPlacesSource([&] { return media.places(); });
    setProgramArguments({QStringLiteral("/opt/lettrino/bin/lettrino")});
    QTemporaryDir notOne;
    TestCollection collection;
    collection.writeBaseFiles();

    // A folder without a collection is named, and the dialog comes back for another pick.
    DialogScript script({pickFolder(notOne.path()), dismiss, pickFolder(collection.path())});
    QCOMPARE(findCollectionAtStartup(getBaseDir()), std::optional<QString>(collection.path()));
    QCOMPARE(script.kinds(),
             (QStringList{QStringLiteral("folder"), QStringLiteral("message"), QStringLiteral("folder")}));
    QCOMPARE(script.seen().at(0).title, QStringLiteral("Ordner einer Schriftsammlung wählen"));
    QVERIFY2(script.seen().at(0).text.contains(QLatin1String("setup.lng")),
             qPrintable(script.seen().at(0).text));
    QVERIFY2(script.seen().at(0).text.startsWith(QLatin1String("Weder im Ordner des Programms")),
             qPrintable(script.seen().at(0).text));
    QCOMPARE(script.seen().at(1).text,
             QStringLiteral("Der Ordner %1 enthält keine Schriftsammlung: setup.lng fehlt darin.")
                 .arg(notOne.path()));
    QVERIFY(script.allStepsTaken());
}

void TestStartupCollection::folderDialogTakesAFolderOfFontFiles() {
    Media media;
    media.add(QStringLiteral("usb"), false);
    setMediaPlacesSource([&] { return media.places(); });
    setProgramArguments({QStringLiteral("/opt/lettrino/bin/lettrino")});
    // A folder without a font file is named and the dialog asked again; one with a font file
    // anywhere beneath it is taken.
    QTemporaryDir textOnly;
    QVERIFY(QDir(textOnly.path()).mkpath(QStringLiteral("docs")));
    QFile text(textOnly.filePath(QStringLiteral("docs/readme.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    QTemporaryDir fonts;
    QVERIFY(QDir(fonts.path()).mkpath(QStringLiteral("family/ttf")));
    QVERIFY(
        QFile::copy(TestCollection::systemFontFile(), fonts.filePath(QStringLiteral("family/ttf/A.ttf"))));

    DialogScript script({pickFolder(textOnly.path()), dismiss, pickFolder(fonts.path())});
    QCOMPARE(findCollectionAtStartup(getBaseDir()), std::optional<QString>(fonts.path() + u'/'));
    QCOMPARE(script.kinds(),
             (QStringList{QStringLiteral("folder"), QStringLiteral("message"), QStringLiteral("folder")}));
    QVERIFY(script.allStepsTaken());
}

void TestStartupCollection::cancelledEndsInTheStartupMessage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("collections"); // on the media
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("expected"); // %1 the folder looked in

    const QString en =
        QStringLiteral("This program can only be started from a CD-ROM\n"
                       "No font collection was found in %1 or at the top of a mounted medium.");
    const QString de = QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden\n"
                                      "Weder in %1 noch oben auf einem eingehängten Datenträger wurde eine "
                                      "Schriftsammlung gefunden.");
    QTest::newRow("en, none found, folder dialog cancelled")
        << "en" << 0 << QStringList{"folder", "message"} << en;
    QTest::newRow("de, none found, folder dialog cancelled")
        << "de" << 0 << QStringList{"folder", "message"} << de;
    QTest::newRow("en, chooser cancelled") << "en" << 2 << QStringList{"chooser", "message"} << en;
    QTest::newRow("de, chooser cancelled") << "de" << 2 << QStringList{"chooser", "message"} << de;
}

void TestStartupCollection::cancelledEndsInTheStartupMessage() {
    QFETCH(QString, language);
    QFETCH(int, collections);
    QFETCH(QStringList, kinds);
    QFETCH(QString, expected);
    installProgramTranslations(language);

    Media media;
    for (int i = 0; i < collections; ++i)
        media.add(QStringLiteral("medium%1").arg(i), true);
    setMediaPlacesSource([&] { return media.places(); });
    const QString program = QStringLiteral("/opt/lettrino/bin/lettrino");
    setProgramArguments({program});

    DialogScript script({dismiss, dismiss});
    QVERIFY(!findCollectionAtStartup(getBaseDir()));
    QCOMPARE(script.kinds(), kinds);
    QCOMPARE(script.seen().last().text, expected.arg(QStringLiteral("/opt/lettrino/bin/")));
    QCOMPARE(script.seen().last().title, QStringLiteral("Lettrino Starter Edition"));
}

QTEST_MAIN(TestStartupCollection)
#include "tst_startupcollection.moc"
