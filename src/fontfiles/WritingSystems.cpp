#include "fontfiles/WritingSystems.h"

#include <QDebug>
#include <QMetaEnum>

namespace {

constexpr int kFirst = QFontDatabase::Latin;
constexpr int kCount = QFontDatabase::WritingSystemsCount;
static_assert(kCount <= 64, "a set is 64 bits");

quint64 bitOf(QFontDatabase::WritingSystem system) {
    const int n = int(system);
    return n >= kFirst && n < kCount ? quint64(1) << n : 0;
}

quint64 knownBits() {
    quint64 bits = 0;
    for (int n = kFirst; n < kCount; ++n)
        bits |= quint64(1) << n;
    return bits;
}

} // namespace

WritingSystems WritingSystems::fromBits(quint64 bits) {
    WritingSystems set;
    set.fBits = bits & knownBits();
    return set;
}

bool WritingSystems::contains(System system) const {
    const quint64 bit = bitOf(system);
    return bit != 0 && (fBits & bit) != 0;
}

void WritingSystems::add(System system) {
    fBits |= bitOf(system);
}

WritingSystems& WritingSystems::operator|=(WritingSystems other) {
    fBits |= other.fBits;
    return *this;
}

QList<WritingSystems::System> WritingSystems::toList() const {
    QList<System> systems;
    for (System system : writingSystemOrder()) {
        if (contains(system))
            systems += system;
    }
    return systems;
}

const QList<QFontDatabase::WritingSystem>& writingSystemOrder() {
    static const QList<QFontDatabase::WritingSystem> order = [] {
        QList<QFontDatabase::WritingSystem> systems;
        for (int n = kFirst; n < kCount; ++n)
            systems += QFontDatabase::WritingSystem(n);
        return systems;
    }();
    return order;
}

QDebug operator<<(QDebug debug, WritingSystems systems) {
    const QDebugStateSaver saver(debug);
    const QMetaEnum names = QMetaEnum::fromType<QFontDatabase::WritingSystem>();
    debug.nospace() << "WritingSystems(";
    bool first = true;
    for (QFontDatabase::WritingSystem system : systems.toList()) {
        debug.noquote() << (first ? "" : " ") << names.valueToKey(system);
        first = false;
    }
    debug << ")";
    return debug;
}
