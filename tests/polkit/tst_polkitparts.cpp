// The pieces of the way through polkit that need no running polkit: which places the privileged
// helper trusts from the tests' override file, and which installed actions cover the helper.

#include "fontservice/PolkitHelper.h"
#include "fontservice/PrivilegedPlaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kGoodPlaces = "# a comment\n"
                               "fonts-dir=/srv/test/fonts\n"
                               "registry = /srv/test/fonts.reg\n"
                               "fontconfig-file=/srv/test/fonts.conf\n";

bool writeFile(const QString& path, const QByteArray& bytes, int mode) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QString policy(const QString& execPath) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE policyconfig PUBLIC \"-//freedesktop//DTD PolicyKit Policy Configuration "
               "1.0//EN\" \"http://www.freedesktop.org/standards/PolicyKit/1/policyconfig.dtd\">\n"
               "<policyconfig><action id=\"org.example.x\"><defaults><allow_active>yes</allow_active>"
               "</defaults>\n<annotate key=\"org.freedesktop.policykit.exec.path\">%1</annotate>"
               "</action></policyconfig>\n")
        .arg(execPath);
}

} // namespace

class TestPolkitParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overridePlaces_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("trusted");

        QTest::newRow("root's, 0644") << "good" << kGoodPlaces << true;
        QTest::newRow("writable by others") << "mode 0666" << kGoodPlaces << false;
        QTest::newRow("writable by its group") << "mode 0664" << kGoodPlaces << false;
        QTest::newRow("owned by another user") << "other owner" << kGoodPlaces << false;
        QTest::newRow("a link to a good file") << "link" << kGoodPlaces << false;
        QTest::newRow("a folder") << "folder" << QByteArray() << false;
        QTest::newRow("in a folder others may write") << "open folder" << kGoodPlaces << false;
        QTest::newRow("a relative place")
            << "good" << QByteArray("fonts-dir=fonts\nregistry=/r\nfontconfig-file=/f\n") << false;
        QTest::newRow("a place missing") << "good" << QByteArray("fonts-dir=/a\nregistry=/r\n") << false;
        QTest::newRow("an unknown key") << "good" << (kGoodPlaces + "HOME=/root\n") << false;
        QTest::newRow("a key twice") << "good" << (kGoodPlaces + "fonts-dir=/elsewhere\n") << false;
        QTest::newRow("a line without =") << "good" << (kGoodPlaces + "fonts-dir\n") << false;
    }

    void overridePlaces() {
        if (::geteuid() != 0)
            QSKIP("not run as root (the file must belong to root)");
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, trusted);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString folder = dir.path();
        if (kind == QLatin1String("open folder")) {
            folder = dir.filePath(QStringLiteral("open"));
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        }
        const QString file = folder + QStringLiteral("/test-font-places");
        if (kind == QLatin1String("link")) {
            QVERIFY(writeFile(dir.filePath(QStringLiteral("real")), content, 0644));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), file));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
        } else {
            const int mode = kind == QLatin1String("mode 0666")   ? 0666
                             : kind == QLatin1String("mode 0664") ? 0664
                                                                  : 0644;
            QVERIFY(writeFile(file, content, mode));
            if (kind == QLatin1String("other owner"))
                QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
        }

        // What a caller might have set never survives, trusted file or not.
        qputenv("LETTRINO_FONTS_DIR", "/caller/fonts");
        qputenv("FONTCONFIG_FILE", "/caller/fonts.conf");
        const FontResult result = pinPrivilegedPlaces(file);
        QCOMPARE(result.ok(), trusted);
        if (trusted) {
            QCOMPARE(qgetenv("LETTRINO_FONTS_DIR"), QByteArray("/srv/test/fonts"));
            QCOMPARE(qgetenv("LETTRINO_FONT_REGISTRY"), QByteArray("/srv/test/fonts.reg"));
            QCOMPARE(qgetenv("FONTCONFIG_FILE"), QByteArray("/srv/test/fonts.conf"));
        } else {
            QVERIFY2(result.firstText().contains(file), qPrintable(result.firstText()));
            QVERIFY(!qEnvironmentVariableIsSet("LETTRINO_FONTS_DIR"));
            QVERIFY(!qEnvironmentVariableIsSet("FONTCONFIG_FILE"));
        }
    }

    void missingOverrideMeansTheSystemsPlaces() {
        qputenv("LETTRINO_FONTS_DIR", "/caller/fonts");
        qputenv("LETTRINO_FONT_REGISTRY", "/caller/fonts.reg");
        QVERIFY(pinPrivilegedPlaces(QStringLiteral("/nonexistent/test-font-places")).ok());
        QVERIFY(!qEnvironmentVariableIsSet("LETTRINO_FONTS_DIR"));
        QVERIFY(!qEnvironmentVariableIsSet("LETTRINO_FONT_REGISTRY"));
    }

    void actionsThatCoverTheHelper_data() {
        QTest::addColumn<QString>("policyText");
        QTest::addColumn<bool>("covered");
        const QString helper = QStringLiteral("/opt/lettrino/bin/lettrino-fonts");
        QTest::newRow("names the helper") << policy(helper) << true;
        QTest::newRow("names it with spaces around") << policy(QStringLiteral("  %1\n").arg(helper)) << true;
        QTest::newRow("names another program") << policy(QStringLiteral("/usr/bin/lettrino-fonts")) << false;
        QTest::newRow("names a longer path") << policy(helper + QStringLiteral("-old")) << false;
        QTest::newRow("another annotation")
            << QString(policy(helper)).replace(QStringLiteral("exec.path"), QStringLiteral("exec.argv1"))
            << false;
        QTest::newRow("broken before the annotation")
            << QString(policy(helper)).replace(QStringLiteral("<annotate"), QStringLiteral("<<annotate"))
            << false;
    }

    void actionsThatCoverTheHelper() {
        QFETCH(QString, policyText);
        QFETCH(bool, covered);
        QTemporaryDir actions;
        QVERIFY(
            writeFile(actions.filePath(QStringLiteral("org.example.x.policy")), policyText.toUtf8(), 0644));
        // Files not named *.policy are not read by polkit either.
        QVERIFY(writeFile(actions.filePath(QStringLiteral("org.example.y.policy.bak")),
                          policy(QStringLiteral("/opt/lettrino/bin/lettrino-fonts")).toUtf8(), 0644));
        QCOMPARE(polkitActionCovers(QStringLiteral("/opt/lettrino/bin/lettrino-fonts"), actions.path()),
                 covered);
    }
};

QTEST_GUILESS_MAIN(TestPolkitParts)
#include "tst_polkitparts.moc"
