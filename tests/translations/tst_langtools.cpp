#include "collection/globals.h"
#include "support/TestCollection.h"
#include "translations/GlobalTranslations.h"
#include "translations/LangTools.h"
#include "translations/TranslatedFiles.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

// A section as "name{entries of block 1}{entries of block 2}...", an entry as "[code=text]".
QString describe(const TTranslations& translations) {
    QString result;
    for (const auto& section : translations.Sections()) {
        result += section->Name();
        for (const auto& block : section->Blocks()) {
            result += u'{';
            for (const auto& entry : block->Languages())
                result += u'[' + entry->Lanugage() + u'=' + entry->Text() + u']';
            result += u'}';
        }
        result += u' ';
    }
    return result.trimmed();
}

const QStringList kCatalogue{
    "-- A",
    "[de]=Hallo=",
    "[en]=Hello=",
    "",
    "[de]=Nur Deutsch=",
    "",
    "[DE]=Groß=",
    "[EN]=Big=",
    "",
    "[de]=Leer=",
    "[en]=",
    "-- B",
    "[de]=Hallo=",
    "[en]=Hello B=",
    "",
    "[de]=Zwei=",
    "[en]=Two B=",
    "-- ",
    "[de]=logo.png=",
    "[en]=logo_en.png=",
    "-- C",
    "[de]=Zwei=",
    "[en]=Two C=",
    "[de]=Zweimal=",
    "[en]=Twice C=",
    "",
    "",
    "[de]=logo.png=",
    "[en]=logo_c.png=",
};

const char kPrintLanguage[] = "--print-language";
const QString kProgram = QStringLiteral("/nonexistent/lettrino");

} // namespace

class TestLangTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void entryLine_data();
    void entryLine();
    void fileStructure_data();
    void fileStructure();
    void translate_data();
    void translate();
    void damagedFileLoadsWhatItCan_data();
    void damagedFileLoadsWhatItCan();
    void unreadableFileThrows();
    void languageCodeFor_data();
    void languageCodeFor();
    void detectLanguageFromEnvironment_data();
    void detectLanguageFromEnvironment();

    void getTranslationsLoadsOnce();
    void getTranslationsWithoutFileGivesMarkedTexts();
    void translatedSysFile_data();
    void translatedSysFile();
    void translatedNameMissingFromCatalogue();
};

void TestLangTools::init() {
    resetBaseDir();
    resetTranslations();
}

void TestLangTools::cleanup() {
    resetBaseDir();
    resetTranslations();
}

void TestLangTools::entryLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("usual form") << "[de]=Hallo Welt="
                                << "de"
                                << "Hallo Welt";
    QTest::newRow("enclosing characters are not examined") << "(en]xHello!"
                                                           << "en"
                                                           << "Hello";
    QTest::newRow("ends right after the delimiter") << "[de]="
                                                    << "de"
                                                    << "";
    QTest::newRow("ends at the bracket") << "[de]"
                                         << "de"
                                         << "";
    QTest::newRow("one character of text is the closing one") << "[de]=x"
                                                              << "de"
                                                              << "";
    QTest::newRow("only the first bracket ends the code") << "[de]=a]b="
                                                          << "de"
                                                          << "a]b";
    QTest::newRow("bracket second: empty code") << "x]=Text="
                                                << ""
                                                << "Text";
    QTest::newRow("bracket first: empty code") << "]=Text="
                                               << ""
                                               << "Text";
    QTest::newRow("no bracket: text without first and last") << "abcdef"
                                                             << ""
                                                             << "bcde";
    QTest::newRow("blanks stay") << "[d e ]= T ="
                                 << "d e "
                                 << " T ";
    QTest::newRow("single character") << "x"
                                      << ""
                                      << "";
    QTest::newRow("two characters") << "xy"
                                    << ""
                                    << "";
    QTest::newRow("two hyphens without a blank") << "--mainform"
                                                 << ""
                                                 << "-mainfor";
}

void TestLangTools::entryLine() {
    QFETCH(QString, line);
    QFETCH(QString, code);
    QFETCH(QString, text);
    TBlock block;
    block.Add(line);
    QCOMPARE(block.Languages().size(), size_t(1));
    QCOMPARE(block.Languages().front()->Lanugage(), code);
    QCOMPARE(block.Languages().front()->Text(), text);
}

void TestLangTools::fileStructure_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    QTest::newRow("header opens a section with an empty block")
        << QStringList{"-- mainform", "[de]=a=", "[en]=b="} << "mainform{[de=a][en=b]}";
    QTest::newRow("header name trimmed") << QStringList{"--   About \t", "[de]=a="} << "About{[de=a]}";
    QTest::newRow("bare header: empty name") << QStringList{"-- ", "[de]=a="} << "{[de=a]}";
    QTest::newRow("header of blanks: empty name") << QStringList{"--    "} << "{}";
    QTest::newRow("two hyphens without a blank is an entry") << QStringList{"-- A", "--B="} << "A{[=-B]}";
    QTest::newRow("empty line starts a block")
        << QStringList{"-- A", "[de]=a=", "", "[de]=b="} << "A{[de=a]}{[de=b]}";
    QTest::newRow("two empty lines leave an empty block")
        << QStringList{"-- A", "[de]=a=", "", "", "[de]=b="} << "A{[de=a]}{}{[de=b]}";
    QTest::newRow("line of blanks is an entry") << QStringList{"-- A", "   "} << "A{[= ]}";
    QTest::newRow("lines before the first header are skipped")
        << QStringList{"[de]=x=", "", "junk", "-- A", "[de]=a="} << "A{[de=a]}";
    QTest::newRow("sections in file order")
        << QStringList{"-- B", "[de]=b=", "-- A", "[de]=a="} << "B{[de=b]} A{[de=a]}";
    QTest::newRow("no header at all") << QStringList{"[de]=x=", "[en]=y="} << "";
}

void TestLangTools::fileStructure() {
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    TTranslations translations;
    translations.LoadFromLines(lines);
    QCOMPARE(describe(translations), expected);
}

void TestLangTools::translate_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("own section") << "A"
                                 << "en"
                                 << "Hallo"
                                 << "Hello";
    QTest::newRow("own section, later in the file") << "B"
                                                    << "en"
                                                    << "Hallo"
                                                    << "Hello B";
    QTest::newRow("German asked") << "A"
                                  << "de"
                                  << "Hallo"
                                  << "Hallo";
    QTest::newRow("any variant is a key") << "A"
                                          << "de"
                                          << "Hello"
                                          << "Hallo";
    QTest::newRow("unknown section: last containing section") << "X"
                                                              << "en"
                                                              << "Hallo"
                                                              << "Hello B";
    QTest::newRow("section names compare exactly") << "a"
                                                   << "en"
                                                   << "Hallo"
                                                   << "Hello B";
    QTest::newRow("not in the asked section: last containing") << "A"
                                                               << "en"
                                                               << "Zwei"
                                                               << "Two C";
    QTest::newRow("empty name stops at the unnamed section") << ""
                                                             << "en"
                                                             << "logo.png"
                                                             << "logo_en.png";
    QTest::newRow("other name: last containing section") << "X"
                                                         << "en"
                                                         << "logo.png"
                                                         << "logo_c.png";
    QTest::newRow("empty name, no unnamed section has it") << ""
                                                           << "en"
                                                           << "Hallo"
                                                           << "Hello B";
    QTest::newRow("first entry for the language answers") << "C"
                                                          << "en"
                                                          << "Zweimal"
                                                          << "Two C";
    QTest::newRow("block lacks the language: empty") << "A"
                                                     << "en"
                                                     << "Nur Deutsch"
                                                     << "";
    QTest::newRow("codes compare exactly") << "A"
                                           << "de"
                                           << "Groß"
                                           << "";
    QTest::newRow("language not in the file: empty") << "A"
                                                     << "fr"
                                                     << "Hallo"
                                                     << "";
    QTest::newRow("entry with empty text answers empty") << "A"
                                                         << "en"
                                                         << "Leer"
                                                         << "";
    QTest::newRow("empty text matches the empty entry") << "A"
                                                        << "de"
                                                        << ""
                                                        << "Leer";
    QTest::newRow("missing text is marked") << "A"
                                            << "en"
                                            << "Nirgends"
                                            << "!!!Nirgends!!!";
    QTest::newRow("trailing blank prevents a match") << "A"
                                                     << "en"
                                                     << "Hallo "
                                                     << "!!!Hallo !!!";
    QTest::newRow("keys compare exactly") << "A"
                                          << "en"
                                          << "hallo"
                                          << "!!!hallo!!!";
}

void TestLangTools::translate() {
    QFETCH(QString, section);
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TTranslations translations;
    translations.LoadFromLines(kCatalogue);
    QCOMPARE(translations.Translate(section, language, text), expected);
}

void TestLangTools::damagedFileLoadsWhatItCan_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // translation of "Hallo" in section A, language "en"

    const QByteArray good("-- A\r\n[de]=Hallo=\r\n[en]=Hello=\r\n");
    QByteArray odd("\xFF\xFE");
    for (const char c : good)
        odd.append(c).append('\0');
    odd.append('\x42');
    QTest::newRow("UTF-16 with an odd byte count") << odd << "Hello";
    QTest::newRow("truncated in the last entry") << QByteArray("-- A\r\n[de]=Hallo=\r\n[en]=Hel") << "He";
    QTest::newRow("NUL after the entries")
        << good + QByteArray("\0-- A\r\n[de]=Hallo=\r\n[en]=x=", 26) << "Hello";
    QTest::newRow("binary") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") << "!!!Hallo!!!";
    QTest::newRow("invalid UTF-8 after the mark")
        << QByteArray("\xEF\xBB\xBF") + good + QByteArray("\xC0\xFF\r\n") << "Hello";
}

void TestLangTools::damagedFileLoadsWhatItCan() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    TestCollection collection;
    collection.writeFile(QStringLiteral("setup.lng"), bytes);
    TTranslations translations;
    translations.LoadFromFile(collection.filePath(QStringLiteral("setup.lng")));
    QCOMPARE(translations.Translate(QStringLiteral("A"), QStringLiteral("en"), QStringLiteral("Hallo")),
             expected);
}

void TestLangTools::unreadableFileThrows() {
    TestCollection collection;
    collection.makeDir(QStringLiteral("setup.lng"));
    TTranslations translations;
    QVERIFY_THROWS_EXCEPTION(TextFileError,
                             translations.LoadFromFile(collection.filePath(QStringLiteral("setup.lng"))));
    QVERIFY(translations.Sections().empty());
}

void TestLangTools::languageCodeFor_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << "de_DE"
                            << "de";
    QTest::newRow("Austrian German") << "de_AT"
                                     << "de";
    QTest::newRow("Swiss German") << "de_CH"
                                  << "de";
    QTest::newRow("Luxembourg German") << "de_LU"
                                       << "de";
    QTest::newRow("English") << "en_US"
                             << "en";
    QTest::newRow("French in Switzerland") << "fr_CH"
                                           << "en";
    QTest::newRow("Dutch") << "nl_NL"
                           << "en";
    QTest::newRow("C") << "C"
                       << "en";
}

void TestLangTools::languageCodeFor() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(::languageCodeFor(QLocale(locale)), expected);
}

void TestLangTools::detectLanguageFromEnvironment_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LANG German") << QStringList{"LANG=de_DE.UTF-8"} << "de";
    QTest::newRow("LANG Austrian") << QStringList{"LANG=de_AT.UTF-8"} << "de";
    QTest::newRow("LC_ALL Swiss over English LANG")
        << QStringList{"LANG=en_US.UTF-8", "LC_ALL=de_CH.UTF-8"} << "de";
    QTest::newRow("LC_ALL English over German LANG")
        << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=en_GB.UTF-8"} << "en";
    QTest::newRow("LC_MESSAGES German") << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << "de";
    QTest::newRow("LANGUAGE German") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=de"} << "de";
    QTest::newRow("French") << QStringList{"LANG=fr_FR.UTF-8"} << "en";
    QTest::newRow("nothing set") << QStringList{} << "en";
}

void TestLangTools::detectLanguageFromEnvironment() {
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);
    // The system locale is read once per process, so each row asks a fresh copy of this program.
    QProcess child;
    QProcessEnvironment env;
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrintLanguage)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), expected);
}

void TestLangTools::getTranslationsLoadsOnce() {
    TestCollection collection;
    collection.writeUtf8(QStringLiteral("SETUP.LNG"),
                         QStringLiteral("-- \r\n[de]=logo.png=\r\n[en]=logo_en.png=\r\n"));
    setProgramArguments({kProgram, collection.path()});
    getBaseDir();

    TTranslations& translations = getTranslations();
    translations.setLanguage(QStringLiteral("en"));
    QCOMPARE(translations.Translate(QString(), translations.Language(), QStringLiteral("logo.png")),
             QStringLiteral("logo_en.png"));
    // Later calls give the same catalogue and do not read the file again.
    QVERIFY(QFile::remove(collection.filePath(QStringLiteral("SETUP.LNG"))));
    QCOMPARE(&getTranslations(), &translations);
    QCOMPARE(getTranslations().Sections().size(), size_t(1));
}

void TestLangTools::getTranslationsWithoutFileGivesMarkedTexts() {
    TestCollection collection;
    setProgramArguments({kProgram, collection.path()});
    getBaseDir();

    QVERIFY_THROWS_EXCEPTION(TextFileError, getTranslations());
    // The catalogue stays, empty, and is not loaded again once the file appears.
    collection.writeUtf8(QStringLiteral("setup.lng"), QStringLiteral("-- \r\n[de]=logo.png=\r\n"));
    TTranslations& translations = getTranslations();
    QVERIFY(translations.Sections().empty());
    QCOMPARE(translations.Translate(QString(), translations.Language(), QStringLiteral("logo.png")),
             QStringLiteral("!!!logo.png!!!"));
}

void TestLangTools::translatedSysFile_data() {
    QTest::addColumn<QString>("english");  // the English name of "logo.png" in setup.lng
    QTest::addColumn<QString>("expected"); // relative to the collection; "" for none at all

    // The collection holds sys/Logo_EN.png and setup.lng beside sys/.
    QTest::newRow("plain name, letter case resolved") << "logo_en.png"
                                                      << "sys/Logo_EN.png";
    QTest::newRow("plain name of a missing file") << "other.png"
                                                  << "sys/other.png";
    QTest::newRow("dots inside a plain name") << "logo.en.png"
                                              << "sys/logo.en.png";
    QTest::newRow("blanks and umlauts") << "Logo für alle.png"
                                        << "sys/Logo für alle.png";
    QTest::newRow("parent directory") << "../setup.lng"
                                      << "";
    QTest::newRow("just dot dot") << ".."
                                  << "";
    QTest::newRow("dot dot inside") << "a..b"
                                    << "";
    QTest::newRow("sub folder") << "pics/logo.png"
                                << "";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "";
    QTest::newRow("backslash") << "..\\setup.lng"
                               << "";
    QTest::newRow("tab") << "logo\t.png"
                         << "";
    QTest::newRow("escape character") << "logo\x1b.png"
                                      << "";
    QTest::newRow("C1 control character") << "logo\u0085.png"
                                          << "";
    QTest::newRow("empty translation") << ""
                                       << "";
}

void TestLangTools::translatedSysFile() {
    QFETCH(QString, english);
    QFETCH(QString, expected);
    TestCollection collection;
    collection.writeImage(QStringLiteral("sys/Logo_EN.png"), QSize(4, 4), Qt::red);
    // Entry lines are cut by position, so any delimiter character will do around the text.
    collection.writeUtf8(QStringLiteral("setup.lng"), QStringLiteral("-- \r\n[de]=logo.png=\r\n[en]=") +
                                                          english + QStringLiteral("=\r\n"));
    setProgramArguments({kProgram, collection.path()});
    getBaseDir();
    getTranslations().setLanguage(QStringLiteral("en"));

    const QString result = ::translatedSysFile(getBaseDir(), QStringLiteral("logo.png"));
    QCOMPARE(result, expected.isEmpty() ? QString() : collection.filePath(expected));
}

void TestLangTools::translatedNameMissingFromCatalogue() {
    TestCollection collection;
    collection.writeUtf8(QStringLiteral("setup.lng"), QStringLiteral("-- \r\n[de]=logo.png=\r\n"));
    setProgramArguments({kProgram, collection.path()});
    getBaseDir();
    // The marked name is a plain one that no file has: the caller finds nothing to read.
    const QString result = ::translatedSysFile(getBaseDir(), QStringLiteral("urls.txt"));
    QCOMPARE(result, collection.filePath(QStringLiteral("sys/!!!urls.txt!!!")));
    QVERIFY(!QFileInfo::exists(result));
}

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], kPrintLanguage) == 0) {
        QCoreApplication app(argc, argv);
        std::printf("%s\n", qPrintable(TTranslations().Language()));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestLangTools test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_langtools.moc"
