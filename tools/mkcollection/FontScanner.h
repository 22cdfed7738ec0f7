#pragma once
// Finds the font files among the inputs and reads their names from the files themselves.

#include "FontFace.h"
#include "SkippedFile.h"

#include <QList>
#include <QStringList>

#include <functional>

class FontScanner {
public:
    // Directories are searched recursively for .ttf and .otf files (any letter case); files named
    // directly are taken whatever their extension. Files are read in path order so that the same
    // inputs always give the same collection. `progress` hears after every file (done, total).
    QList<FontFace> scan(const QStringList& inputs,
                         const std::function<void(qsizetype, qsizetype)>& progress = {});

    // Inputs that gave nothing (a missing path, a directory without fonts), one line each.
    QStringList inputProblems() const { return fInputProblems; }
    // Font files that cannot be used, in the order met.
    QList<SkippedFile> skipped() const { return fSkipped; }

private:
    QStringList collectFiles(const QStringList& inputs);
    bool readFace(const QString& path, FontFace& face);

    QStringList fInputProblems;
    QList<SkippedFile> fSkipped;
};
