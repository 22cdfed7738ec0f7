// The About and the details dialog: their layouts, their translation (with the translation file
// the collection tool writes, in German and English by the locale), their place over the window
// that opens them, the keys that close them, and the details of a family.

#include "fontfolder/TranslationText.h"
#include "browse/About.h"
#include "browse/FamilySpecimen.h"
#include "browse/FontDetails.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"
#include "collection/FontObject.h"
#include "collection/globals.h"
#include "support/TestCollection.h"
#include "translations/GlobalTranslations.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace {

const char kPrintTexts[] = "--print-dialog-texts";

// Points the program at `collection` and loads its translation file in `language`.
void useCollection(const TestCollection& collection, const QString& language) {
    setProgramArguments({QCoreApplication::applicationFilePath(), collection.path()});
    resetBaseDir();
    resetTranslations();
    getBaseDir();
    getTranslations().setLanguage(language);
}

// Every caption and text of a dialog, in the walk's order, as "Name=text".
QStringList textsOf(QWidget* dialog) {
    QStringList texts{QStringLiteral("title=") + dialog->windowTitle()};
    for (QObject* object : dialog->findChildren<QObject*>()) {
        const QVariant text = object->property("text");
        if (text.isValid() && !object->objectName().startsWith(QLatin1String("qt_")))
            texts.append(object->objectName() + u'=' + text.toString());
    }
    return texts;
}

// Runs `whileOpen` inside the dialog's modal loop, once it is shown.
void whenShown(QDialog* dialog, std::function<void()> whileOpen) {
    QTimer::singleShot(0, dialog, [dialog, whileOpen] {
        if (!dialog->isVisible())
            qFatal("the dialog is not shown");
        whileOpen();
    });
}

TFontObject* family(const QStringList& block) {
    auto* font = new TFontObject;
    font->load(block);
    return font;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void aboutAsLaidOut();
    void detailsAsLaidOut();
    void translatedWithTheCollectionToolsFile_data();
    void translatedWithTheCollectionToolsFile();
    void makersLineIsTheCollectionToolsOne();
    void missingTranslationsAreMarked();
    void languageFromTheLocale_data();
    void languageFromTheLocale();

    void aboutPlacedOverItsOpener();
    void aboutClosedByEnterEscapeAndButton_data();
    void aboutClosedByEnterEscapeAndButton();
    void detailsKeys();

    void detailsTitle_data();
    void detailsTitle();
    void detailsOfAFamily();

private:
    TestCollection fCollection;
};

void TestDialogs::initTestCase() {
    applyProgramFont();
    fCollection.writeFile(QStringLiteral("setup.lng"), translationText());
}

void TestDialogs::cleanup() {
    resetBaseDir();
    resetTranslations();
}

void TestDialogs::aboutAsLaidOut() {
    TFrmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Über"));
    QCOMPARE(about.size(), QSize(237, 107));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(!(about.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(about.Label1->pos(), QPoint(55, 16));
    QCOMPARE(about.Label1->text(), QStringLiteral("Lettrino Starter Edition"));
    QCOMPARE(about.Label1->size(), about.Label1->sizeHint());
    QCOMPARE(about.Label2->pos(), QPoint(30, 40));
    QCOMPARE(about.Label2->text(), TFrmAbout::makersLine());
    QCOMPARE(about.Label2->size(), about.Label2->sizeHint());
    QCOMPARE(about.BtnClose->geometry(), QRect(79, 72, 80, 22));
    QCOMPARE(about.BtnClose->text(), QStringLiteral("Schließen"));
    QVERIFY(about.BtnClose->isDefault());
}

void TestDialogs::detailsAsLaidOut() {
    TFrmFontDetails details;
    QCOMPARE(details.windowTitle(), QStringLiteral("Details"));
    // The Part's controls keep their places; the styles' own files take the room beside them.
    QCOMPARE(details.size(), TFrmFontDetails::kClientSize);
    QVERIFY(details.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(details.BtnClose->geometry(), QRect(88, 238, 80, 22));
    QVERIFY(!details.BtnClose->isDefault());
    QVERIFY(!details.BtnClose->autoDefault());
    QCOMPARE(details.txtTitleFormatted->geometry(), QRect(8, 16, 233, 49));
    QVERIFY(details.txtTitleFormatted->wordWrap());
    QCOMPARE(details.txtTitleFormatted->text(), QStringLiteral("txtTitleFormatted"));
    QCOMPARE(details.ListBox1->geometry(), QRect(8, 72, 233, 129));
    QCOMPARE(details.Rectangle1->geometry(), QRect(16, 128, 265, 50));
    QVERIFY(details.Rectangle1->isHidden());
    QCOMPARE(details.txtTitle->parentWidget(), details.Rectangle1);
    QCOMPARE(details.txtTitle->geometry(), QRect(9, 3, 360, 22));
    QCOMPARE(details.txtTitle->text(), QStringLiteral("Die Schriftfamilie %s enthält %d Schriftschnitte."));
    // Tab order: the button, then the list.
    QCOMPARE(details.BtnClose->nextInFocusChain()->nextInFocusChain(), details.ListBox1);
}

void TestDialogs::translatedWithTheCollectionToolsFile_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("about");
    QTest::addColumn<QStringList>("details");
    QTest::newRow("German") << "de"
                            << QStringList{"title=Über", "Label1=Lettrino Starter Edition",
                                           "Label2=Freie Schriften für jeden Rechner", "BtnClose=Schließen"}
                            << QStringList{"title=Details", "BtnClose=Schließen",
                                           "txtTitleFormatted=txtTitleFormatted",
                                           "txtTitle=Die Schriftfamilie %s enthält %d Schriftschnitte."};
    QTest::newRow("English") << "en"
                             << QStringList{"title=About", "Label1=Lettrino Starter Edition",
                                            "Label2=Free fonts for every computer", "BtnClose=Close"}
                             << QStringList{"title=Details", "BtnClose=Close",
                                            "txtTitleFormatted=txtTitleFormatted",
                                            "txtTitle=The font family %s contains %d styles."};
}

void TestDialogs::translatedWithTheCollectionToolsFile() {
    QFETCH(QString, language);
    QFETCH(QStringList, about);
    QFETCH(QStringList, details);
    useCollection(fCollection, language);
    TFrmAbout aboutDialog;
    aboutDialog.FormCreate(&aboutDialog);
    TFrmFontDetails detailsDialog;
    detailsDialog.FormCreate(&detailsDialog);
    // Every text of both dialogs is in the file, none comes back marked.
    QCOMPARE(textsOf(&aboutDialog), about);
    QCOMPARE(textsOf(&detailsDialog), details);
    // The labels fit their translated texts.
    QCOMPARE(aboutDialog.Label2->size(), aboutDialog.Label2->sizeHint());
}

void TestDialogs::makersLineIsTheCollectionToolsOne() {
    // The collection tool writes the About section of setup.lng; the dialog's line is its key.
    QStringList aboutKeys;
    for (const TranslationEntry& entry : translationInventory()) {
        if (entry.section == QLatin1String("About"))
            aboutKeys.append(entry.de);
    }
    QVERIFY2(aboutKeys.contains(TFrmAbout::makersLine()), qPrintable(aboutKeys.join(u'|')));
    TFrmAbout about;
    QCOMPARE(about.Label2->text(), TFrmAbout::makersLine());
}

void TestDialogs::missingTranslationsAreMarked() {
    TestCollection collection;
    collection.writeUtf8(QStringLiteral("setup.lng"),
                         QStringLiteral("-- About\r\n[de]=Über=\r\n[en]=About=\r\n\r\n[de]=Schließen=\r\n"));
    useCollection(collection, QStringLiteral("en"));
    TFrmAbout about;
    about.FormCreate(&about);
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.Label1->text(), QStringLiteral("!!!Lettrino Starter Edition!!!"));
    QCOMPARE(about.Label2->text(), QStringLiteral("!!!Freie Schriften für jeden Rechner!!!"));
    // Known, but without an English entry: empty.
    QCOMPARE(about.BtnClose->text(), QString());

    TFrmFontDetails details;
    details.FormCreate(&details);
    QCOMPARE(details.windowTitle(), QStringLiteral("!!!Details!!!"));
    QCOMPARE(details.txtTitle->text(),
             QStringLiteral("!!!Die Schriftfamilie %s enthält %d Schriftschnitte.!!!"));
    // The marked format still names the family and the count.
    std::unique_ptr<TFontObject> font(family({"Alpha", "\tRegular;Alpha;Alpha-Regular"}));
    whenShown(&details, [&] { details.BtnClose->click(); });
    details.ShowFontDetails(nullptr, *font);
    QCOMPARE(details.txtTitleFormatted->text(),
             QStringLiteral("!!!Die Schriftfamilie Alpha enthält 1 Schriftschnitte.!!!"));
}

void TestDialogs::languageFromTheLocale_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("maker");
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Schließen"
                            << "Freie Schriften für jeden Rechner";
    QTest::newRow("Austrian German") << "de_AT.UTF-8"
                                     << "Schließen"
                                     << "Freie Schriften für jeden Rechner";
    QTest::newRow("English") << "en_US.UTF-8"
                             << "Close"
                             << "Free fonts for every computer";
    QTest::newRow("French: English") << "fr_FR.UTF-8"
                                     << "Close"
                                     << "Free fonts for every computer";
}

void TestDialogs::languageFromTheLocale() {
    QFETCH(QString, lang);
    QFETCH(QString, close);
    QFETCH(QString, maker);
    // The locale is read once per process: each language gets a fresh copy of this program.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kPrintTexts), fCollection.path()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QStringLiteral("About:Label2=") + maker), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("About:BtnClose=") + close), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("Details:BtnClose=") + close), qPrintable(lines.join(u'|')));
}

void TestDialogs::aboutPlacedOverItsOpener() {
    const QRect area = primaryScreenArea();
    QVERIFY(area.contains(QRect(100, 50, 974, 556)));
    QWidget opener;
    opener.setFixedSize(974, 556);
    opener.move(100, 50);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    QCOMPARE(opener.frameGeometry().topLeft(), QPoint(100, 50));

    TFrmAbout about;
    QPoint seenAt;
    whenShown(&about, [&] {
        seenAt = about.frameGeometry().topLeft();
        about.BtnClose->click();
    });
    QCOMPARE(about.ShowModalWindow(&opener), 1);
    QCOMPARE(seenAt, QPoint(468, 274));

    // Placed anew at every opening, whatever happened to it before; an opener mostly off the
    // screen leaves the corner on the screen.
    opener.move(area.left() - 900, area.top() - 500);
    TFrmFontDetails details;
    whenShown(&details, [&] {
        seenAt = details.frameGeometry().topLeft();
        details.BtnClose->click();
    });
    QCOMPARE(details.ShowModalWindow(&opener), 1);
    QCOMPARE(seenAt, area.topLeft());
}

void TestDialogs::aboutClosedByEnterEscapeAndButton_data() {
    QTest::addColumn<int>("key"); // 0: the button is clicked
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("button") << 0;
}

void TestDialogs::aboutClosedByEnterEscapeAndButton() {
    QFETCH(int, key);
    TFrmAbout about;
    bool focused = false;
    whenShown(&about, [&] {
        QWidget* target = about.focusWidget();
        focused = target == about.BtnClose;
        if (key == 0)
            QTest::mouseClick(about.BtnClose, Qt::LeftButton);
        else
            QTest::keyClick(target ? target : &about, Qt::Key(key));
        // Still open: close it so that the test goes on, with a result the checks reject.
        if (about.isVisible())
            about.done(7);
    });
    QCOMPARE(about.ShowModal(), 1);
    QVERIFY(focused);
}

void TestDialogs::detailsKeys() {
    TFrmFontDetails details;
    std::unique_ptr<TFontObject> font(family({"Alpha", "\tRegular;Alpha;Alpha-Regular"}));
    bool openAfterReturn = false;
    bool openAfterListReturn = false;
    whenShown(&details, [&] {
        details.BtnClose->setFocus();
        QTest::keyClick(details.BtnClose, Qt::Key_Return);
        openAfterReturn = details.isVisible();
        details.ListBox1->setFocus();
        details.ListBox1->setCurrentRow(0);
        QTest::keyClick(details.ListBox1, Qt::Key_Return);
        QTest::keyClick(details.ListBox1, Qt::Key_Enter);
        openAfterListReturn = details.isVisible();
        QTest::keyClick(details.ListBox1, Qt::Key_Escape);
        if (details.isVisible())
            details.done(7);
    });
    QCOMPARE(details.ShowFontDetails(nullptr, *font), 1);
    QVERIFY(openAfterReturn);
    QVERIFY(openAfterListReturn);

    // The close box rejects.
    whenShown(&details, [&] { details.close(); });
    QCOMPARE(details.ShowModalWindow(nullptr), 0);
}

void TestDialogs::detailsTitle_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << "Die Schriftfamilie %s enthält %d Schriftschnitte."
                            << "Alpha"
                            << "Die Schriftfamilie Alpha enthält 3 Schriftschnitte.";
    QTest::newRow("count first") << "%d styles in %s"
                                 << "Alpha"
                                 << "3 styles in Alpha";
    QTest::newRow("adjacent") << "%s%d"
                              << "Alpha"
                              << "Alpha3";
    QTest::newRow("neither") << "Details"
                             << "Alpha"
                             << "Details";
    QTest::newRow("count only") << "%d Schnitte"
                                << "Alpha"
                                << "3 Schnitte";
    QTest::newRow("only the first of each") << "%s und %s, %d von %d"
                                            << "Alpha"
                                            << "Alpha und %s, 3 von %d";
    QTest::newRow("printf conversions stay text") << "%n%x%p %s %d %% %"
                                                  << "Alpha"
                                                  << "%n%x%p Alpha 3 %% %";
    QTest::newRow("name with placeholders") << "Familie %s: %d"
                                            << "50%d %s %n"
                                            << "Familie 50%d %s %n: 3";
    QTest::newRow("empty") << ""
                           << "Alpha"
                           << "";
}

void TestDialogs::detailsTitle() {
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(formatDetailsTitle(format, name, 3), expected);
}

void TestDialogs::detailsOfAFamily() {
    TFrmFontDetails details;
    details.txtTitle->setText(QStringLiteral("%n %s: %d %x"));
    std::unique_ptr<TFontObject> alpha(family(
        {"Alpha Sans", "\tRegular;Alpha Sans;AlphaSans-Regular", "\tBold;Alpha Sans Bold;AlphaSans-Bold",
         "\tItalic;Alpha Sans Italic", "\t\"Wide;x\";Alpha Wide;AlphaWide"}));
    std::unique_ptr<TFontObject> beta(family({"Beta", "\tRegular;Beta;Beta-Regular"}));

    QString title;
    QStringList entries;
    const auto record = [&] {
        title = details.txtTitleFormatted->text();
        entries.clear();
        for (int i = 0; i < details.ListBox1->count(); ++i)
            entries.append(details.ListBox1->item(i)->text());
        details.BtnClose->click();
    };
    whenShown(&details, record);
    QCOMPARE(details.ShowFontDetails(nullptr, *alpha), 1);
    QCOMPARE(title, QStringLiteral("%n Alpha Sans: 4 %x"));
    // The third field of each record; a record of two fields gives an empty line.
    QCOMPARE(entries, (QStringList{"AlphaSans-Regular", "AlphaSans-Bold", "", "AlphaWide"}));

    whenShown(&details, record);
    details.ShowFontDetails(nullptr, *beta);
    QCOMPARE(title, QStringLiteral("%n Beta: 1 %x"));
    QCOMPARE(entries, QStringList{"Beta-Regular"});
}

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kPrintTexts) == 0) {
        QApplication app(argc, argv);
        setProgramArguments({QCoreApplication::applicationFilePath(), QString::fromLocal8Bit(argv[2])});
        getBaseDir();
        TFrmAbout about;
        about.FormCreate(&about);
        TFrmFontDetails details;
        details.FormCreate(&details);
        for (const QString& line : textsOf(&about))
            std::printf("About:%s\n", line.toUtf8().constData());
        for (const QString& line : textsOf(&details))
            std::printf("Details:%s\n", line.toUtf8().constData());
        return 0;
    }
    QApplication app(argc, argv);
    TestDialogs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
