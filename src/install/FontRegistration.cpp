#include "install/FontRegistration.h"

#include "collection/globals.h"
#include "fontservice/FontPaths.h"
#include "fontservice/FontRegistry.h"
#include "fontservice/FontStore.h"
#include "fontservice/RegistryChange.h"
#include "fontservice/SafeNames.h"
#include "install/InstallLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSuffix = QStringLiteral(" (TrueType)");
// The data of a value is read into 1026 bytes of UTF-16 on the collection's home platform.
constexpr qsizetype kMaxDataLength = 513;

QString valueName(const QString& registryName, const QString& styleKey) {
    return styleKey.isEmpty() ? registryName + kSuffix : registryName + u'-' + styleKey + kSuffix;
}

bool hasValue(const RegistrySnapshot& registry, const QString& name) {
    if (name.size() > kMaxFontNameLength)
        return false;
    const auto data = registry.value(name);
    return data && data->size() <= kMaxDataLength;
}

} // namespace

namespace {

// The value that registers the font in `registry`, first form first; empty when none does.
QString registeringValue(const RegistrySnapshot& registry, const QString& registryName,
                         const QString& styleKey) {
    const QString name = registryName.startsWith(u'!') ? registryName.mid(1) : registryName;
    for (const QString& value : {name + kSuffix, name + u'-' + styleKey + kSuffix}) {
        if (hasValue(registry, value))
            return value;
    }
    return {};
}

} // namespace

bool isFontRegisteredIn(InstallPlace place, const QString& registryName, const QString& styleKey) {
    if (registryName.isEmpty())
        return false;
    const RegistrySnapshot registry = FontRegistry::read(registryPathOf(place));
    if (registry.state == RegistryState::Unreadable)
        return true;
    return !registeringValue(registry, registryName, styleKey).isEmpty();
}

bool isFontRegistered(const QString& registryName, const QString& styleKey) {
    for (const InstallPlace place : kInstallPlaces) {
        if (isFontRegisteredIn(place, registryName, styleKey))
            return true;
    }
    return false;
}

std::optional<QString> registeredFileIn(InstallPlace place, const QString& registryName,
                                        const QString& styleKey) {
    if (registryName.isEmpty())
        return std::nullopt;
    const RegistrySnapshot registry = FontRegistry::read(registryPathOf(place));
    const QString value = registeringValue(registry, registryName, styleKey);
    if (value.isEmpty())
        return std::nullopt;
    return registry.value(value);
}

FontResult installFontFileJob(FontTransaction& transaction, const QString& fileName,
                              const QString& registryName, const QString& styleKey, const QString& extension,
                              const QString& sourceDir) {
    if (fileName.isEmpty() || registryName.isEmpty())
        return {FontError::NothingToInstall,
                QStringLiteral("skipped a variant without a file name or registry name (%1 / %2)")
                    .arg(fileName, registryName)};
    const QString fontFile = fileName + extension;
    const QString value = valueName(registryName, styleKey);
    // A name that could leave a folder or break the registry: nothing is copied or registered.
    if (!isSafeFontFileName(fontFile) || !isSafeValueName(value)) {
        const FontError error = fontFile.size() > kMaxFontNameLength || value.size() > kMaxFontNameLength
                                    ? FontError::NameTooLong
                                    : FontError::UnsafeName;
        const FontResult result(
            error, QStringLiteral("skipped variant %1 / %2: unusable name").arg(fontFile, value));
        qCWarning(lcInstall).noquote() << result.text();
        return result;
    }

    // The collection is the folder above truetype/ and opentype/: a link may lead from one to the
    // other, never out of it.
    const QString collectionDir =
        QFileInfo(QDir::cleanPath(QFileInfo(sourceDir).absoluteFilePath())).absolutePath();
    FontResult result =
        transaction.copyFontFile(collectionDir, findCollectionFile(sourceDir + fontFile), fontFile);
    if (!result.ok()) {
        // Registering a file that never arrived would make the family count as installed.
        qCWarning(lcInstall).noquote() << result.text();
        return result;
    }
    // Replacing the value is one change: no moment without it.
    RegistryChange change;
    change.setValue(value, fontFile);
    result = transaction.changeRegistry(change);
    if (!result.ok())
        qCWarning(lcInstall).noquote() << result.text();
    return result;
}

FontResult uninstallFontFileJob(FontTransaction& transaction, const QString& fileName,
                                const QString& registryName, const QString& styleKey,
                                const QString& aliasStyleKey, const QString& fontsFolder) {
    if (registryName.isEmpty())
        return {};
    const QString trueTypeFile = fileName + QStringLiteral(".ttf");
    const QString openTypeFile = fileName + QStringLiteral(".otf");
    const QString value = valueName(registryName, styleKey);
    const bool pathsFit = (fontsFolder + trueTypeFile).size() <= kMaxFontNameLength;
    if (!isSafeFontFileName(trueTypeFile) || !isSafeValueName(value) || !pathsFit) {
        const FontError error =
            !pathsFit || value.size() > kMaxFontNameLength ? FontError::NameTooLong : FontError::UnsafeName;
        const FontResult result(
            error, QStringLiteral("skipped variant %1 / %2: unusable name").arg(trueTypeFile, value));
        qCWarning(lcInstall).noquote() << result.text();
        return result;
    }

    RegistryChange change;
    change.deleteValue(value);
    const QString alias = registryName + u'-' + aliasStyleKey + kSuffix;
    if (alias.compare(value, Qt::CaseInsensitive) != 0 && isSafeValueName(alias))
        change.deleteValueIfData(alias, {trueTypeFile, openTypeFile});
    // The files go with the values that named them, and only when no other value names them.
    const FontResult result = transaction.changeRegistry(change);
    if (!result.ok())
        qCWarning(lcInstall).noquote() << result.text();
    return result;
}
