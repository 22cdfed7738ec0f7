#pragma once
// Finds the font files among the inputs and reads their names from the files themselves.

#include "fontfiles/FontFileBytes.h"
#include "fontfolder/FontFace.h"
#include "fontfolder/SkippedFile.h"

#include <QList>
#include <QStringList>

#include <functional>

// One font file read: its face, or why it cannot be used.
struct FaceReading {
    FontFace face;
    QString problem; // empty when the face can be used
    bool isUsable() const { return problem.isEmpty(); }
};

// Whether Qt's loading of the font is tried at once: its text is drawn from the file itself, and a
// font Qt cannot load would draw nothing. Loading a font costs several times what reading its names
// does, so whoever loads the font to draw it anyway tries it then.
enum class LoadCheck { Now, WhenDrawn };

// The face in a font file's bytes, as fontconfig names it. Thread-safe.
FaceReading faceFromBytes(const FontFileBytes& file, LoadCheck loadCheck = LoadCheck::Now);

// Whether the name ends in .ttf or .otf (any letter case).
bool hasFontSuffix(const QString& path);
// The .ttf and .otf files (any letter case) in `dir` and its folders, in path order, so that the
// same folder always gives the same families; at most `limit` of them.
QStringList fontFilesUnder(const QString& dir, qsizetype limit);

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

    QStringList fInputProblems;
    QList<SkippedFile> fSkipped;
};
