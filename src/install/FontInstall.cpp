// Registration of a whole family: every variant in catalogue order as one transaction of the font
// store (one family operation at a time, nothing half done), then one refresh of the running
// system's font list.

#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "fontservice/FontStore.h"
#include "install/FontRegistration.h"
#include "install/InstallLog.h"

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
    FontResult result;
    if (FVariants.isEmpty())
        result.merge({FontError::NothingToInstall, QStringLiteral("%1 has no font files").arg(FName)});
    {
        const std::unique_ptr<FontTransaction> transaction = fontStore().begin();
        // A registry that cannot be changed: no variant is copied.
        result.merge(transaction->startResult());
        if (transaction->startResult().ok()) {
            for (const QString& variant : FVariants) {
                const VariantRecord record = parseVariantRecord(variant);
                if (useOpenType)
                    result.merge(installFontFileJob(*transaction, record.fileName, record.registryName,
                                                    QString(), QStringLiteral(".otf"), FFontPathOpenType));
                else
                    result.merge(installFontFileJob(*transaction, record.fileName, record.registryName,
                                                    QString(), QStringLiteral(".ttf"), FFontPath));
            }
            result.merge(transaction->commit());
        }
    } // the lock goes before fontconfig looks
    fontStore().refreshFontCache();
    qCDebug(lcInstall) << "installed" << FName << (useOpenType ? "(OpenType)" : "(TrueType)") << result.ok();
    return result;
}

FontResult TFontObject::uninstall() {
    FontResult result;
    {
        const std::unique_ptr<FontTransaction> transaction = fontStore().begin();
        result.merge(transaction->startResult());
        if (transaction->startResult().ok()) {
            for (const QString& variant : FVariants) {
                const VariantRecord record = parseVariantRecord(variant);
                result.merge(uninstallFontFileJob(*transaction, record.fileName, record.registryName,
                                                  QString(), record.styleKey));
            }
            result.merge(transaction->commit());
            // Asked while the lock is still held, so that a concurrent install cannot answer for
            // this uninstall: a value in the second form that names other files keeps the family
            // installed, and the family was then not wholly removed.
            if (result.ok() && checkInstalled())
                result.merge({FontError::StillRegistered,
                              QStringLiteral("%1 still counts as installed: the registry names it in a form "
                                             "that points to other files")
                                  .arg(FName)});
        }
    }
    fontStore().refreshFontCache();
    qCDebug(lcInstall) << "uninstalled" << FName << result.ok();
    return result;
}
