#pragma once
// A set of writing systems, as Qt names them (QFontDatabase::WritingSystem): what a font, or a
// family's fonts together, can write.

#include <QFontDatabase>
#include <QList>
#include <QtGlobal>

class WritingSystems {
public:
    using System = QFontDatabase::WritingSystem;

    WritingSystems() = default;
    // A set as bits() gave it; bits of no system the index knows are dropped.
    static WritingSystems fromBits(quint64 bits);
    quint64 bits() const { return fBits; }

    bool contains(System system) const;
    bool isEmpty() const { return fBits == 0; }
    void add(System system);
    WritingSystems& operator|=(WritingSystems other);
    bool operator==(const WritingSystems& other) const = default;

    // The systems in the set, in the order of writingSystemOrder().
    QList<System> toList() const;

private:
    quint64 fBits = 0;
};

// Every system a set can hold, in Qt's order (Latin first): the order a choice lists them in.
// QFontDatabase::Any is none of them.
const QList<QFontDatabase::WritingSystem>& writingSystemOrder();

QDebug operator<<(QDebug debug, WritingSystems systems);
