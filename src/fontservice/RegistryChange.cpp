#include "fontservice/RegistryChange.h"

#include "fontservice/RegistryFile.h"

QStringList RegistryChange::valueNames() const {
    QStringList names;
    for (const Edit& edit : fEdits)
        names.append(edit.name);
    return names;
}

QStringList RegistryChange::namesSet() const {
    QStringList names;
    for (const Edit& edit : fEdits) {
        if (edit.kind == Kind::Set)
            names.append(edit.name);
    }
    return names;
}

RegistryChange RegistryChange::withoutValuesFor(const QSet<QString>& dataValues) const {
    RegistryChange result;
    for (const Edit& edit : fEdits) {
        if (edit.kind != Kind::Set || !dataValues.contains(edit.data))
            result.fEdits.push_back(edit);
    }
    return result;
}

bool RegistryChange::applyTo(RegistryFile& file) const {
    bool changed = false;
    for (const Edit& edit : fEdits) {
        switch (edit.kind) {
        case Kind::Set:
            // Written even when the same: the name's letter case may be new, as with a fresh value.
            file.setValue(edit.name, edit.data);
            changed = true;
            break;
        case Kind::Delete:
            changed = file.deleteValue(edit.name) || changed;
            break;
        case Kind::DeleteIfData: {
            const auto data = file.value(edit.name);
            if (data && edit.dataValues.contains(*data))
                changed = file.deleteValue(edit.name) || changed;
            break;
        }
        }
    }
    return changed;
}
