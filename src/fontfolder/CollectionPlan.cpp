#include "fontfolder/CollectionPlan.h"

#include "fontfolder/SafeNames.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString key(const QString& text) {
    return text.toCaseFolded();
}

// Names given so far, and for each name wanted the number it was last given with (0: none): names
// are only ever added, so every smaller number is still taken, and a folder of hundreds of copies
// of one font does not try them all again for every copy.
struct TakenNames {
    QSet<QString> names;
    QHash<QString, int> lastNumber;
};

// Appends " 2", " 3", ... (or "-2" for stems) until the name is not taken; names compare without
// regard to letter case, as the font registry and case-insensitive media do.
QString uniqueName(const QString& wanted, TakenNames& taken, const QString& separator) {
    int& number = taken.lastNumber[key(wanted)];
    QString name = number == 0 ? wanted : wanted + separator + QString::number(number);
    while (taken.names.contains(key(name))) {
        number = std::max(number + 1, 2);
        name = wanted + separator + QString::number(number);
    }
    taken.names.insert(key(name));
    return name;
}

QString formatName(FontFormat format) {
    return format == FontFormat::TrueType ? QStringLiteral("TrueType") : QStringLiteral("OpenType");
}

} // namespace

CollectionPlan::CollectionPlan(const QList<FontFace>& faces) {
    struct Slot {
        FontFace trueType;
        FontFace openType;
    };
    struct Group {
        QString name;
        QString firstSource;  // the file that gave the family its name
        QList<QString> order; // style keys in the order met
        QHash<QString, Slot> slots;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> groupIndex;

    for (const FontFace& face : faces) {
        const QString family = face.family.trimmed();
        const QString style =
            safeField(face.style).isEmpty() ? QStringLiteral("Regular") : safeField(face.style);
        if (const QString problem = familyNameProblem(family); !problem.isEmpty()) {
            fSkipped += SkippedFile{face.path, problem};
            continue;
        }
        auto found = groupIndex.constFind(key(family));
        if (found == groupIndex.constEnd()) {
            found = groupIndex.insert(key(family), groups.size());
            groups.append(Group{family, face.path, {}, {}});
        }
        Group& group = groups[*found];
        // Collections are read from media that ignore letter case, where "Foo" and "FOO" would
        // share one picture; two families must not be mixed into one either.
        if (group.name != family) {
            fSkipped +=
                SkippedFile{face.path, QStringLiteral("family \"%1\" differs from \"%2\" (%3) only in "
                                                      "letter case, and both would share one picture")
                                           .arg(family, group.name, group.firstSource)};
            continue;
        }
        const QString styleKey = key(style);
        if (!group.slots.contains(styleKey))
            group.order += styleKey;
        Slot& slot = group.slots[styleKey];
        FontFace& target = face.format == FontFormat::TrueType ? slot.trueType : slot.openType;
        if (!target.path.isEmpty()) {
            fSkipped += SkippedFile{face.path, QStringLiteral("%1 %2 as %3 already comes from %4")
                                                   .arg(family, style, formatName(face.format), target.path)};
            continue;
        }
        target = face;
        target.style = style;
    }

    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });

    TakenNames stems;
    TakenNames registryNames;
    for (const Group& group : groups) {
        PlannedFamily family;
        family.name = group.name;
        for (const QString& styleKey : group.order) {
            // Looked up, not copied: a slot holds two faces with all their names.
            const Slot& slot = *group.slots.constFind(styleKey);
            const FontFace& face = slot.trueType.path.isEmpty() ? slot.openType : slot.trueType;
            if (face.path.isEmpty())
                continue; // every face of this style was a duplicate
            PlannedVariant v;
            v.styleKey = face.style;
            v.trueTypeSource = slot.trueType.path;
            v.openTypeSource = slot.openType.path;
            v.weight = face.weight;
            v.italic = face.italic;
            v.characters = face.characters;

            const QString stemSource =
                face.postscriptName.isEmpty() ? QFileInfo(face.path).completeBaseName() : face.postscriptName;
            v.stem = uniqueName(safeStem(stemSource), stems, QStringLiteral("-"));

            QString registry = safeField(face.fullName);
            if (registry.isEmpty())
                registry = family.name + u' ' + v.styleKey;
            v.registryName = uniqueName(registry, registryNames, QStringLiteral(" "));
            if (v.registryName != registry)
                fNotes += QStringLiteral("%1: full name \"%2\" is taken, registered as \"%3\"")
                              .arg(face.path, registry, v.registryName);
            family.variants += v;
        }
        std::stable_sort(family.variants.begin(), family.variants.end(),
                         [](const PlannedVariant& a, const PlannedVariant& b) {
                             const int da = std::abs(a.weight - 80), db = std::abs(b.weight - 80);
                             if (a.italic != b.italic)
                                 return !a.italic;
                             if (a.weight == b.weight)
                                 return false;
                             // regular first, then the heavier and the lighter weights
                             return da != db ? da < db : a.weight > b.weight;
                         });
        if (!family.variants.isEmpty())
            fFamilies += family;
    }
}
