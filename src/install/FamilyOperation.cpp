// A family's registration with the system: the installed test, and installing or removing the whole
// family in one place. The font object's own methods (checkInstalled, install, uninstall) are these
// operations in the store in use.

#include "install/FamilyOperation.h"

#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "fontservice/FontStore.h"
#include "install/FontRegistration.h"
#include "install/InstallLog.h"

#include <functional>

namespace {

// A family beyond the variant cap is refused whole, before the registry's lock is taken.
FamilyOutcome tooManyVariants(const TFontObject& font) {
    FamilyOutcome outcome;
    outcome.family = {FontError::TooManyFiles,
                      QStringLiteral("%1 has %2 variants, more than the %3 one operation "
                                     "may change; nothing was changed")
                          .arg(font.fontName())
                          .arg(font.Variants().size())
                          .arg(kMaxVariantsPerFamily)};
    return outcome;
}

using VariantStep = std::function<FontResult(FontTransaction&, const VariantRecord&)>;
using WholeCheck = std::function<FontResult()>;

// One transaction of `store` for the family: `step` for each variant in catalogue order, the
// commit, then `check` while the lock is still held (when every step and the commit went well);
// the refresh of the running system's font list once the lock has gone.
// `outcome` holds what was found before the transaction began.
FamilyOutcome changeFamily(const TFontObject& font, FontStore& store, const VariantStep& step,
                           const WholeCheck& check, FamilyOutcome outcome = {}) {
    {
        const std::unique_ptr<FontTransaction> transaction = store.begin();
        // A registry that cannot be changed: no variant is touched.
        outcome.family.merge(transaction->startResult());
        if (transaction->startResult().ok()) {
            for (const QString& variant : font.Variants()) {
                const VariantRecord record = parseVariantRecord(variant);
                outcome.files.append({record.fileName, step(*transaction, record)});
            }
            outcome.family.merge(transaction->commit());
            if (check && outcome.result().ok())
                outcome.family.merge(check());
        }
    } // the lock goes before fontconfig looks
    outcome.family.merge(store.refreshFontCache());
    return outcome;
}

} // namespace

FontResult FamilyOutcome::result() const {
    FontResult all;
    for (const FileOutcome& file : files)
        all.merge(file.result);
    all.merge(family);
    return all;
}

FamilyOutcome installFamily(const TFontObject& font, InstallFormat format, FontStore& store) {
    if (font.Variants().size() > kMaxVariantsPerFamily)
        return tooManyVariants(font);
    FamilyOutcome outcome;
    const bool openType = format == InstallFormat::OpenType;
    if (font.Variants().isEmpty())
        outcome.family.merge(
            {FontError::NothingToInstall, QStringLiteral("%1 has no font files").arg(font.fontName())});
    const QString extension = openType ? QStringLiteral(".otf") : QStringLiteral(".ttf");
    const QString folder = openType ? font.FontPathOpenType() : font.FontPath();
    outcome = changeFamily(
        font, store,
        [&](FontTransaction& transaction, const VariantRecord& record) {
            return installFontFileJob(transaction, record.fileName, record.registryName, QString(), extension,
                                      folder);
        },
        {}, std::move(outcome));
    qCDebug(lcInstall) << "installed" << font.fontName() << (openType ? "(OpenType)" : "(TrueType)")
                       << outcome.result().ok();
    return outcome;
}

FamilyOutcome uninstallFamily(const TFontObject& font, InstallPlace place, FontStore& store) {
    if (font.Variants().size() > kMaxVariantsPerFamily)
        return tooManyVariants(font);
    const FamilyOutcome outcome = changeFamily(
        font, store,
        [place](FontTransaction& transaction, const VariantRecord& record) {
            return uninstallFontFileJob(transaction, record.fileName, record.registryName, QString(),
                                        record.styleKey, fontsFolderOf(place));
        },
        // Asked while the lock is still held, so that a concurrent install cannot answer for this
        // uninstall: a value in the second form that names other files keeps the family installed,
        // and the family was then not wholly removed.
        [&font, place]() -> FontResult {
            if (!isInstalledIn(font, place))
                return {};
            return {FontError::StillRegistered,
                    QStringLiteral("%1 still counts as installed: the registry names it in a form "
                                   "that points to other files")
                        .arg(font.fontName())};
        });
    qCDebug(lcInstall) << "uninstalled" << font.fontName() << outcome.result().ok();
    return outcome;
}

bool TFontObject::checkInstalled() const {
    bool result = false;
    for (const QString& variant : FVariants) {
        if (result)
            break;
        const VariantRecord record = parseVariantRecord(variant);
        result = isFontRegistered(record.registryName, record.styleKey);
    }
    return result;
}

bool TFontObject::isInstalled() const {
    return checkInstalled();
}

FontResult TFontObject::install(bool useOpenType) {
    return installFamily(*this, useOpenType ? InstallFormat::OpenType : InstallFormat::TrueType, fontStore())
        .result();
}

FontResult TFontObject::uninstall() {
    return uninstallFamily(*this, InstallPlace::MachineWide, fontStore()).result();
}

bool isInstalledIn(const TFontObject& font, InstallPlace place) {
    for (const QString& variant : font.Variants()) {
        const VariantRecord record = parseVariantRecord(variant);
        if (isFontRegisteredIn(place, record.registryName, record.styleKey))
            return true;
    }
    return false;
}

std::optional<InstallFormat> installedFormatIn(const TFontObject& font, InstallPlace place) {
    for (const QString& variant : font.Variants()) {
        const VariantRecord record = parseVariantRecord(variant);
        if (const std::optional<QString> file = registeredFileIn(place, record.registryName, record.styleKey))
            return file->endsWith(QLatin1String(".otf"), Qt::CaseInsensitive) ? InstallFormat::OpenType
                                                                              : InstallFormat::TrueType;
    }
    return std::nullopt;
}
