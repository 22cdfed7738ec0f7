#pragma once
// One atomic change of the font registry: a list of edits applied in order to the registry as it
// is on disk at the moment of the change, then written back as a whole.

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class RegistryFile;

class RegistryChange {
public:
    // Deletes the value and writes it anew (one step: no moment without the value).
    void setValue(const QString& name, const QString& data) { fEdits.push_back({Kind::Set, name, data, {}}); }
    void deleteValue(const QString& name) { fEdits.push_back({Kind::Delete, name, {}, {}}); }
    // Deletes the value only when its data is one of `dataValues` (compared exactly).
    void deleteValueIfData(const QString& name, const QStringList& dataValues) {
        fEdits.push_back({Kind::DeleteIfData, name, {}, dataValues});
    }

    // Adds the edits of `other` after these.
    void append(const RegistryChange& other) {
        fEdits.insert(fEdits.end(), other.fEdits.begin(), other.fEdits.end());
    }
    // These edits without the values set to one of `dataValues` (files that did not arrive).
    RegistryChange withoutValuesFor(const QSet<QString>& dataValues) const;

    bool isEmpty() const { return fEdits.empty(); }
    // Every name the change would write or delete.
    QStringList valueNames() const;
    // The names the change writes.
    QStringList namesSet() const;
    // Applies the edits; returns whether the file changed.
    bool applyTo(RegistryFile& file) const;

private:
    enum class Kind { Set, Delete, DeleteIfData };
    struct Edit {
        Kind kind = Kind::Set;
        QString name;
        QString data;
        QStringList dataValues;
    };
    std::vector<Edit> fEdits;
};
