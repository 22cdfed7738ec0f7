#pragma once
// Groups font files into families and gives every variant its catalogue names: one file name stem
// for both formats, unique in the whole collection (all families share one Fonts folder), and a
// registry name unique in the collection (all share one font registry).

#include "fontfolder/FontFace.h"
#include "fontfolder/PlannedFamily.h"
#include "fontfolder/SkippedFile.h"

#include <QList>
#include <QStringList>

class CollectionPlan {
public:
    explicit CollectionPlan(const QList<FontFace>& faces);

    // Sorted by name (letter case ignored first, then exact, so the order does not depend on the
    // locale); variants from regular to heavy, upright before italic.
    const QList<PlannedFamily>& families() const { return fFamilies; }
    // Files left out: names the catalogue cannot carry, a family name taken by another family that
    // differs only in letter case, a style that an earlier file already gave.
    QList<SkippedFile> skipped() const { return fSkipped; }
    // Names changed to keep them unique, one line each.
    QStringList notes() const { return fNotes; }

private:
    QList<PlannedFamily> fFamilies;
    QList<SkippedFile> fSkipped;
    QStringList fNotes;
};
