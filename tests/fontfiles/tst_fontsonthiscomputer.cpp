// The fonts this computer has from elsewhere than Lettrino, as fontconfig lists them, in a private
// fontconfig setup: a folder of fonts "installed" by someone else, Lettrino's machine-wide Fonts
// folder and the user's own Lettrino folder.

#include "fontfiles/FontsOnThisComputer.h"
#include "fontservice/FontPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString kDejaVuBold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
const QString kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");
const QString kArabic = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");

} // namespace

class TestFontsOnThisComputer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir fDir;
    QString at(const QString& relative) const { return fDir.filePath(relative); }

    void put(const QString& font, const QString& folder) {
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(font, folder + u'/' + QFileInfo(font).fileName()));
    }

private Q_SLOTS:
    void initTestCase() {
        // fontconfig sees only these folders: no font of the machine, so that what is found is
        // what the test put there.
        qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(at(QStringLiteral("lettrino-fonts/"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(at(QStringLiteral("data"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(at(QStringLiteral("cache"))));
        QFile conf(at(QStringLiteral("fonts.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral(
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n  <cachedir>%1</cachedir>\n  <dir>%2</dir>\n  <dir>%3</dir>\n"
                       "  <dir>%4</dir>\n</fontconfig>\n")
                       .arg(at(QStringLiteral("fc-cache")), at(QStringLiteral("elsewhere")),
                            at(QStringLiteral("lettrino-fonts")), at(QStringLiteral("data/fonts")))
                       .toUtf8());
        conf.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));

        // Someone else installed DejaVu Sans; Lettrino installed Garuda for everyone and KacstOne
        // for this user (in the folder fontconfig reads of the user's own).
        put(kDejaVu, at(QStringLiteral("elsewhere/dejavu")));
        put(kDejaVuBold, at(QStringLiteral("elsewhere/dejavu")));
        put(kThai, at(QStringLiteral("lettrino-fonts")));
        put(kArabic, at(QStringLiteral("data/fonts/lettrino")));
    }

    void lettrinosOwnFolders() {
        QCOMPARE(lettrinoFontsFolders(),
                 (QStringList{fontsFolderPath(), at(QStringLiteral("data/fonts/lettrino/"))}));
    }

    void familiesFromElsewhere_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("fonts");
        QTest::newRow("from elsewhere") << QStringLiteral("DejaVu Sans") << 2;
        QTest::newRow("letter case and spaces as fontconfig ignores them")
            << QStringLiteral("dejavusans") << 2;
        QTest::newRow("installed by Lettrino for everyone") << QStringLiteral("Garuda") << 0;
        QTest::newRow("installed by Lettrino for the user") << QStringLiteral("KacstOne") << 0;
        QTest::newRow("nowhere") << QStringLiteral("Lohit Devanagari") << 0;
    }
    void familiesFromElsewhere() {
        QFETCH(QString, family);
        QFETCH(int, fonts);
        const FontsOnThisComputer onThisComputer = FontsOnThisComputer::read(lettrinoFontsFolders());
        const QList<FontOnThisComputer> found = onThisComputer.fontsOf(family);
        QCOMPARE(found.size(), fonts);
        for (const FontOnThisComputer& font : found) {
            QCOMPARE(font.family, QStringLiteral("DejaVu Sans"));
            QVERIFY2(font.file.startsWith(at(QStringLiteral("elsewhere/dejavu/"))), qPrintable(font.file));
        }
    }

    void linkedFolderOfLettrinosStillLeftOut() {
        // The Fonts folder named through a link is the same folder.
        QVERIFY(QFile::link(at(QStringLiteral("lettrino-fonts")), at(QStringLiteral("link-to-fonts"))));
        const FontsOnThisComputer onThisComputer =
            FontsOnThisComputer::read({at(QStringLiteral("link-to-fonts/"))});
        QVERIFY(onThisComputer.fontsOf(QStringLiteral("Garuda")).isEmpty());
        // Without Lettrino's folders left out, it is there.
        QCOMPARE(FontsOnThisComputer::read({}).fontsOf(QStringLiteral("Garuda")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFontsOnThisComputer)
#include "tst_fontsonthiscomputer.moc"
