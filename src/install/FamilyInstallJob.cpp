#include "install/FamilyInstallJob.h"

#include "collection/FontObject.h"
#include "install/InstallLog.h"
#include "install/ResultLines.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

FamilyInstallJob::FamilyInstallJob(TFontObject& font, Action action, InstallFormat format, InstallPlace place,
                                   QObject* parent)
    : FamilyInstallJob(font, action, format, place, processChangeWays(), parent) {}

FamilyInstallJob::FamilyInstallJob(TFontObject& font, Action action, InstallFormat format, InstallPlace place,
                                   ChangeWays& ways, QObject* parent)
    : QObject(parent), fFont(font), fAction(action), fFormat(format), fPlace(place), fWays(ways) {}

FamilyInstallJob::~FamilyInstallJob() {
    if (fHelper) {
        // Its end must not reach a job that is going; QProcess's destructor ends the helper.
        fHelper->disconnect(this);
        fHelper.reset();
    }
}

void FamilyInstallJob::start() {
    if (fStarted)
        return;
    fStarted = true;
    const WayDecision decision = fWays.decide(fPlace);
    if (!decision.placesProblem.ok()) {
        finish(Error::PlacesUnusable, decision.placesProblem.firstText());
        return;
    }
    fWay = decision.way;
    if (fWay == ChangeWay::None) {
        finish(Error::NoRights, QStringLiteral("%1 cannot be changed: no rights, and no way through polkit")
                                    .arg(fFont.fontName()));
        return;
    }
    if (fAction == Action::Toggle)
        fAction = isInstalledIn(fFont, fPlace) ? Action::Uninstall : Action::Install;
    if (fAction == Action::Install) {
        const std::optional<InstallFormat> format = formatToInstall(fFont, fFormat);
        if (!format) {
            finish(Error::NothingToInstall,
                   QStringLiteral("%1 has no font file of either format").arg(fFont.fontName()));
            return;
        }
        if (*format != fFormat)
            qCInfo(lcInstall) << fFont.fontName()
                              << "has no files of the format chosen; the others are installed";
        fFormat = *format;
    }
    if (fWay == ChangeWay::Direct)
        runDirectly();
    else
        startHelper();
}

bool FamilyInstallJob::exec() {
    if (!fFinished) {
        QEventLoop loop;
        connect(this, &FamilyInstallJob::result, &loop, &QEventLoop::quit);
        start();
        if (!fFinished)
            loop.exec();
    }
    return fError == Error::None;
}

void FamilyInstallJob::runDirectly() {
    FontStore& store = fWays.store(fPlace);
    const FamilyOutcome outcome = fAction == Action::Install ? installFamily(fFont, fFormat, store)
                                                             : uninstallFamily(fFont, fPlace, store);
    fFiles = outcome.files;
    if (!outcome.family.ok())
        fFiles.append({QString(), outcome.family});
    const FontResult all = outcome.result();
    if (all.ok())
        finish(Error::None, QString());
    else
        finish(Error::Incomplete, all.firstText());
}

void FamilyInstallJob::startHelper() {
    FontHelperRequest request;
    request.change = fAction == Action::Install ? FontChange::Install : FontChange::Uninstall;
    // The collection is the folder above truetype/.
    request.collectionDir =
        QFileInfo(QDir::cleanPath(QFileInfo(fFont.FontPath()).absoluteFilePath())).absolutePath();
    request.families = QStringList{fFont.fontName()};
    request.openType = fFormat == InstallFormat::OpenType;
    request.answer = HelperAnswer::ResultLines;
    const HelperCommand command = fWays.helperCommand(request);

    fHelper = std::make_unique<QProcess>();
    fHelper->setProgram(command.program);
    fHelper->setArguments(command.arguments);
    fHelper->setStandardInputFile(QProcess::nullDevice());
    // Queued: the end is taken from the event loop, not from inside the process's own signal, and
    // a job destroyed meanwhile drops it.
    connect(fHelper.get(), &QProcess::finished, this, &FamilyInstallJob::helperEnded, Qt::QueuedConnection);
    // A helper that never started sends no finished().
    connect(
        fHelper.get(), &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                helperEnded();
        },
        Qt::QueuedConnection);
    qCInfo(lcInstall) << "through the helper:" << command.program << command.arguments;
    fHelper->start();
}

void FamilyInstallJob::helperEnded() {
    if (fFinished || !fHelper)
        return;
    if (fHelper->error() == QProcess::FailedToStart) {
        finish(Error::HelperFailed,
               QStringLiteral("the font helper could not be started: %1").arg(fHelper->errorString()));
        return;
    }
    // What the helper says besides its result lines is for the log, not for the user.
    const QByteArray said = fHelper->readAllStandardError().trimmed();
    if (!said.isEmpty())
        qCInfo(lcInstall).noquote() << "the font helper said:" << QString::fromLocal8Bit(said);
    const int exitCode = fHelper->exitCode();
    const HelperOutcome outcome = helperOutcome(fHelper->exitStatus(), exitCode);
    if (outcome == HelperOutcome::Refused) {
        finish(Error::Refused, QStringLiteral("polkit refused the change of %1").arg(fFont.fontName()));
        return;
    }
    const QList<FamilyReport> reports = parseResultLines(fHelper->readAllStandardOutput());
    if (reports.isEmpty()) {
        const QString how = fHelper->exitStatus() == QProcess::CrashExit
                                ? QStringLiteral("crashed")
                                : QStringLiteral("ended with status %1").arg(exitCode);
        finish(Error::HelperFailed,
               QStringLiteral("the font helper %1 without a result for %2").arg(how, fFont.fontName()));
        return;
    }
    // One family was asked for; its line is the answer.
    const FamilyReport& report = reports.front();
    fFiles = report.files;
    if (report.ok) {
        finish(Error::None, QString());
        return;
    }
    QString first;
    for (const FileOutcome& file : fFiles) {
        if (!file.result.ok()) {
            first = file.result.firstText();
            break;
        }
    }
    finish(Error::Incomplete, first.isEmpty() ? QStringLiteral("the font helper reported a failure") : first);
}

void FamilyInstallJob::finish(Error error, const QString& text) {
    fFinished = true;
    fError = error;
    fErrorText = text;
    fInstalledAfter = fFont.checkInstalled();
    if (error != Error::None)
        qCInfo(lcInstall).noquote() << "install job for" << fFont.fontName() << "ended:" << text;
    Q_EMIT result(this);
}
