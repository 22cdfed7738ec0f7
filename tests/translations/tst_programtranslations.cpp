// The program's own texts through Qt's translation system: the catalogue of the chosen language is
// used, a later choice replaces the earlier one, Qt's own texts follow, and the German catalogue
// translates every text the sources hand to tr().

#include "translations/ProgramTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestProgramTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chosenLanguage_data();
    void chosenLanguage();
    void germanCatalogueComplete();
};

void TestProgramTranslations::chosenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("qt");
    QTest::newRow("de") << "de"
                        << "Schriften können hier nicht installiert oder deinstalliert werden: %1"
                        << "Abbrechen";
    QTest::newRow("en") << "en"
                        << "Fonts cannot be installed or uninstalled here: %1"
                        << "Cancel";
    // Back to German after English: the English choice must not have left anything behind, and the
    // German one must replace it.
    QTest::newRow("de again") << "de"
                              << "Schriften können hier nicht installiert oder deinstalliert werden: %1"
                              << "Abbrechen";
}

void TestProgramTranslations::chosenLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, program);
    QFETCH(QString, qt);
    QVERIFY(installProgramTranslations(language));
    QCOMPARE(
        QCoreApplication::translate("InstallMessages", "Fonts cannot be installed or uninstalled here: %1"),
        program);
    // A text of Qt's own dialogs (a message box's button).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qt);
}

void TestProgramTranslations::germanCatalogueComplete() {
    const QString committed = QStringLiteral(LETTRINO_SOURCE_DIR "/src/translations/i18n/lettrino_de.ts");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("lettrino_de.ts"));
    QVERIFY(QFile::copy(committed, copy));

    // lupdate over the sources into the copy: texts the sources no longer use become obsolete,
    // new ones come in unfinished.
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(LETTRINO_SOURCE_DIR "/src"), QStringLiteral("-ts"), copy});
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);

    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression message(
        QStringLiteral("<message[^>]*>\\s*<source>(.*?)</source>\\s*"
                       "<translation( type=\"(unfinished|vanished|obsolete)\")?"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList untranslated;
    QStringList unused;
    int messages = 0;
    for (auto it = message.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        ++messages;
        if (match.captured(3) == QLatin1String("unfinished"))
            untranslated << match.captured(1);
        else if (!match.captured(3).isEmpty())
            unused << match.captured(1);
    }
    QVERIFY2(messages > 0, "no message found in the German catalogue");
    QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("texts without a German translation (run "
                                                               "scripts/update-translations and translate "
                                                               "them): ") +
                                                untranslated.join(QStringLiteral(" | "))));
    QVERIFY2(unused.isEmpty(), qPrintable(QStringLiteral("texts the sources no longer use (run "
                                                         "scripts/update-translations): ") +
                                          unused.join(QStringLiteral(" | "))));
}

QTEST_GUILESS_MAIN(TestProgramTranslations)
#include "tst_programtranslations.moc"
