#pragma once
// Finds the font files among the inputs and reads their names from the files themselves.

#include "FontFace.h"

#include <QList>
#include <QStringList>

class FontScanner {
public:
    // Directories are searched recursively for .ttf and .otf files (any letter case); files named
    // directly are taken whatever their extension. Files are read in path order so that the same
    // inputs always give the same collection.
    QList<FontFace> scan(const QStringList& inputs);

    // One line per input or file that could not be used, in the order met.
    QStringList problems() const { return fProblems; }

private:
    QStringList collectFiles(const QStringList& inputs);
    bool readFace(const QString& path, FontFace& face);

    QStringList fProblems;
};
