#include "install/InstallToggle.h"

#include "collection/FontObject.h"
#include "collection/globals.h"
#include "fontservice/FontStore.h"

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

namespace {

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

} // namespace

std::unique_ptr<QProcess> toggleThroughPolkit(const TFontObject& font, InstallFormat format) {
    auto helper = std::make_unique<QProcess>();
    helper->setProgram(QString::fromLatin1(kPkexecPath));
    helper->setArguments(pkexecArguments(fontsHelperPath(), toggleRequest(font, format)));
    helper->setStandardInputFile(QProcess::nullDevice());
    helper->setStandardOutputFile(QProcess::nullDevice());
    return helper;
}

ToggleOutcome finishToggleThroughPolkit(const TFontObject& font, QProcess& helper) {
    ToggleOutcome toggle;
    const HelperOutcome outcome = helper.error() == QProcess::FailedToStart
                                      ? HelperOutcome::Failed
                                      : helperOutcome(helper.exitStatus(), helper.exitCode());
    // The helper's lines begin with its name; the family's own line says what failed.
    QString why = QString::fromLocal8Bit(helper.readAllStandardError()).trimmed();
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
        if (why.isEmpty())
            why = QStringLiteral("the font helper failed for %1: %2")
                      .arg(font.fontName(), helper.errorString());
        for (const QString& line : why.split(u'\n', Qt::SkipEmptyParts))
            toggle.result.merge({FontError::HelperFailed, line.trimmed()});
        break;
    }
    toggle.installed = font.checkInstalled();
    return toggle;
}

ToggleOutcome toggleInstall(TFontObject& font, InstallFormat format) {
    if (changeWay() == ChangeWay::Polkit) {
        const std::unique_ptr<QProcess> helper = toggleThroughPolkit(font, format);
        helper->start();
        helper->waitForFinished(-1);
        return finishToggleThroughPolkit(font, *helper);
    }
    ToggleOutcome outcome;
    if (font.checkInstalled())
        outcome.result = font.uninstall();
    else
        outcome.result = font.install(format == InstallFormat::OpenType);
    outcome.installed = font.checkInstalled();
    return outcome;
}
