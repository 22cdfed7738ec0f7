#include "font/InstallToggle.h"

#include "font/FontObject.h"
#include "globals/globals.h"
#include "platform/fontservice/FontStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

FontResult fontPlacesProblem() {
    return fontStore().placesProblem();
}

ChangeWay changeWay() {
    if (fontStore().hasRights())
        return ChangeWay::Direct;
    return polkitWayExists() ? ChangeWay::Polkit : ChangeWay::None;
}

bool isAdmin() {
    return changeWay() != ChangeWay::None;
}

bool checkFormatChoice(const QString& baseDir) {
    return QFileInfo(findCollectionFile(baseDir + QStringLiteral("opentype"))).isDir();
}

InstallFormat installFormatOf(const QStringList& entryNames, int currentIndex) {
    if (currentIndex < 0 || currentIndex >= entryNames.size())
        return InstallFormat::TrueType;
    return entryNames.at(currentIndex) == QLatin1String("ItmOpenType") ? InstallFormat::OpenType
                                                                       : InstallFormat::TrueType;
}

FontHelperRequest toggleRequest(const TFontObject& font, InstallFormat format) {
    FontHelperRequest request;
    request.change = font.checkInstalled() ? FontChange::Uninstall : FontChange::Install;
    // The collection is the folder above truetype/.
    request.collectionDir =
        QFileInfo(QDir::cleanPath(QFileInfo(font.FontPath()).absoluteFilePath())).absolutePath();
    request.families = QStringList{font.fontName()};
    request.openType = format == InstallFormat::OpenType;
    return request;
}

ToggleOutcome helperToggleOutcome(const TFontObject& font, HelperOutcome outcome,
                                  const QString& errorOutput) {
    ToggleOutcome toggle;
    // The helper prefixes its lines with its name; the family's own line says what failed.
    QString why = errorOutput.trimmed();
    why.replace(QLatin1String("lettrino-fonts: "), QString());
    switch (outcome) {
    case HelperOutcome::Done:
        break;
    case HelperOutcome::Refused:
        toggle.refused = true;
        toggle.result = {FontError::NoRights,
                         QStringLiteral("polkit refused the change of %1").arg(font.fontName())};
        break;
    case HelperOutcome::Failed:
        toggle.result = {FontError::HelperFailed,
                         why.isEmpty() ? QStringLiteral("the font helper failed for %1").arg(font.fontName())
                                       : why};
        break;
    }
    toggle.installed = font.checkInstalled();
    return toggle;
}

ToggleOutcome toggleInstall(TFontObject& font, InstallFormat format) {
    if (changeWay() == ChangeWay::Polkit) {
        QProcess helper;
        helper.setProgram(QString::fromLatin1(kPkexecPath));
        helper.setArguments(pkexecArguments(fontsHelperPath(), toggleRequest(font, format)));
        helper.setStandardInputFile(QProcess::nullDevice());
        helper.start();
        helper.waitForFinished(-1);
        const HelperOutcome outcome = helper.error() == QProcess::FailedToStart
                                          ? HelperOutcome::Failed
                                          : helperOutcome(helper.exitStatus(), helper.exitCode());
        return helperToggleOutcome(font, outcome, QString::fromLocal8Bit(helper.readAllStandardError()));
    }
    ToggleOutcome outcome;
    if (font.checkInstalled())
        outcome.result = font.uninstall();
    else
        outcome.result = font.install(format == InstallFormat::OpenType);
    outcome.installed = font.checkInstalled();
    return outcome;
}
