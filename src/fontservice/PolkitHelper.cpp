#include "fontservice/PolkitHelper.h"

#include "fontservice/FontServiceLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

constexpr qint64 kMaxPolicySize = 1024 * 1024;
constexpr int kNoRights = 77;
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorized = 127;

bool policyNames(const QString& policyFile, const QString& helper) {
    QFile file(policyFile);
    if (file.size() > kMaxPolicySize || !file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("annotate") &&
            xml.attributes().value(QLatin1String("key")) ==
                QLatin1String("org.freedesktop.policykit.exec.path") &&
            xml.readElementText().trimmed() == helper)
            return true;
    }
    return false;
}

} // namespace

QString fontsHelperPath() {
    const QString configured = qEnvironmentVariable("LETTRINO_FONTS_HELPER");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lettrino-fonts");
}

bool polkitActionCovers(const QString& helper, const QString& actionsDir) {
    QDirIterator it(actionsDir, {QStringLiteral("*.policy")}, QDir::Files);
    while (it.hasNext()) {
        if (policyNames(it.next(), helper))
            return true;
    }
    return false;
}

bool polkitWayExists(const QString& helper) {
    const QFileInfo pkexec(QString::fromLatin1(kPkexecPath));
    const QFileInfo program(helper);
    if (!pkexec.isExecutable() || !program.isFile() || !program.isExecutable())
        return false;
    const bool covered = polkitActionCovers(helper);
    if (!covered)
        qCDebug(lcFonts) << "no polkit action names" << helper;
    return covered;
}

QStringList pkexecArguments(const QString& helper, const FontHelperRequest& request) {
    QStringList arguments{helper};
    if (request.change == FontChange::Install && request.openType)
        arguments << QStringLiteral("--opentype");
    if (request.answer == HelperAnswer::ResultLines)
        arguments << QStringLiteral("--result-lines");
    // Names from the catalogue are never taken for options.
    arguments << QStringLiteral("--") << request.collectionDir
              << (request.change == FontChange::Install ? QStringLiteral("install")
                                                        : QStringLiteral("uninstall"))
              << request.families;
    return arguments;
}

HelperOutcome helperOutcome(QProcess::ExitStatus status, int exitCode) {
    if (status != QProcess::NormalExit)
        return HelperOutcome::Failed;
    switch (exitCode) {
    case 0:
        return HelperOutcome::Done;
    case kNoRights:
    case kPkexecDismissed:
    case kPkexecNotAuthorized:
        return HelperOutcome::Refused;
    default:
        return HelperOutcome::Failed;
    }
}
