// A family's registration with the system as its font object offers it: the installed test, and
// installing or removing the whole family in the store in use (FamilyOperation.h does the work).

#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "fontservice/FontStore.h"
#include "install/FamilyOperation.h"
#include "install/FontRegistration.h"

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

FontResult TFontObject::install(bool useOpenType) {
    return installFamily(*this, useOpenType ? InstallFormat::OpenType : InstallFormat::TrueType, fontStore())
        .result();
}

FontResult TFontObject::uninstall() {
    return uninstallFamily(*this, fontStore()).result();
}
