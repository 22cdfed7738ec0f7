#include "InstalledFonts.h"

#include "fontservice/FontPaths.h"
#include "fontservice/FontRegistry.h"
#include "fontservice/FontStore.h"
#include "fontservice/RegistryChange.h"
#include "fontservice/SafeNames.h"

namespace {

InstalledFonts readInstalled(const QString& registry) {
    const RegistrySnapshot snapshot = FontRegistry::read(registry);
    InstalledFonts installed;
    if (snapshot.state == RegistryState::Unreadable) {
        installed.result = {FontError::RegistryUnreadable,
                            QStringLiteral("cannot read the font registry %1").arg(registry)};
        return installed;
    }
    if (!snapshot.file)
        return installed;
    const QMap<QString, QString> values = snapshot.file->values();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        installed.fonts.append({it.key(), it.value()});
    return installed;
}

} // namespace

InstalledFonts installedFonts(InstallPlace place) {
    return readInstalled(registryPathOf(place));
}

RemovedFonts uninstallAllFonts(InstallPlace place, FontStore& store) {
    RemovedFonts outcome;
    const QString registry = registryPathOf(place);
    // Nothing recorded: nothing to lock, and no registry made where none was.
    if (FontRegistry::read(registry).state == RegistryState::Missing)
        return outcome;
    const std::unique_ptr<FontTransaction> transaction = store.begin();
    outcome.result = transaction->startResult();
    if (!outcome.result.ok())
        return outcome;
    // Read again under the lock, so that what is removed is what the registry holds now.
    const InstalledFonts installed = readInstalled(registry);
    outcome.result = installed.result;
    if (!outcome.result.ok())
        return outcome;

    RegistryChange change;
    QList<InstalledFont> removing;
    for (const InstalledFont& font : installed.fonts) {
        if (!isSafeFontFileName(font.fileName)) {
            outcome.result.merge(
                {FontError::UnsafeName, QStringLiteral("kept %1: %2 is no file name of the Fonts folder")
                                            .arg(font.valueName, font.fileName)});
            continue;
        }
        change.deleteValueIfData(font.valueName, {font.fileName});
        removing.append(font);
    }
    if (removing.isEmpty())
        return outcome;
    // Each file goes with the value that named it (the transaction deletes what no value names).
    FontResult steps = transaction->changeRegistry(change);
    if (steps.ok())
        steps = transaction->commit();
    if (!steps.ok()) {
        outcome.result.merge(steps);
        return outcome;
    }
    outcome.removed = removing;
    outcome.result.merge(store.refreshFontCache());
    return outcome;
}
