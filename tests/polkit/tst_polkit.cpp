// A real polkit, set up around this test by polkit-fixture: pkexec, started by an ordinary user,
// runs a program as root exactly when polkit says yes, and the actions made from the shipped
// template are read by polkit with the defaults we ship.

#include "RunAsUser.h"
#include "support/PolkitFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using polkitfixture::noUser;
using polkitfixture::yesUser;

} // namespace

class TestPolkit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        SKIP_UNLESS_POLKIT_FIXTURE();
        QVERIFY2(userId(yesUser()) > 0 && userId(noUser()) > 0,
                 "the test users are missing: run this test through tests/polkit/polkit-fixture");
    }

    // The action as polkit read it from the file made from the shipped template: its defaults and
    // the program pkexec maps to it.
    void shippedTemplateAsPolkitReadsIt() {
        QProcess pkaction;
        pkaction.start(QStringLiteral("pkaction"),
                       {QStringLiteral("--verbose"), QStringLiteral("--action-id"),
                        QStringLiteral("org.lettrino.test.probe")});
        QVERIFY(pkaction.waitForFinished(10000));
        const QString out = QString::fromUtf8(pkaction.readAllStandardOutput());
        QCOMPARE(pkaction.exitCode(), 0);
        for (const char* kind : {"any", "inactive", "active"}) {
            const QRegularExpression line(QStringLiteral("implicit %1:\\s+(\\S+)").arg(QLatin1String(kind)));
            QCOMPARE(line.match(out).captured(1), QStringLiteral("auth_admin_keep"));
        }
        QVERIFY2(out.contains(QStringLiteral("org.freedesktop.policykit.exec.path -> " LETTRINO_PROBE)),
                 qPrintable(out));
    }

    void pkexecRunsAsRootOnlyOnYes_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");

        const QString probe = QStringLiteral(LETTRINO_PROBE);
        QTest::newRow("yes rule: runs as root, told the caller")
            << yesUser() << QStringList{probe} << 0
            << QStringLiteral("uid=0 pkexec_uid=%1\n").arg(userId(yesUser()));
        QTest::newRow("no rule: refused, nothing run") << noUser() << QStringList{probe} << 127 << QString();
        // /usr/bin/id falls under pkexec's general action, for which no rule says yes and no agent
        // could ask for a password.
        QTest::newRow("no rule for the action and no agent: refused")
            << yesUser() << QStringList{QStringLiteral("/usr/bin/id"), QStringLiteral("-u")} << 127
            << QString();
    }

    void pkexecRunsAsRootOnlyOnYes() {
        QFETCH(QString, user);
        QFETCH(QStringList, command);
        QFETCH(int, exitCode);
        QFETCH(QString, output);

        const UserCommandResult run = runCommandAsUser(user, QStringLiteral("/usr/bin/pkexec"), command);
        QVERIFY(run.started);
        QVERIFY2(run.finished, "pkexec did not end within 30 s");
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        QCOMPARE(QString::fromUtf8(run.out), output);
    }
};

QTEST_GUILESS_MAIN(TestPolkit)
#include "tst_polkit.moc"
