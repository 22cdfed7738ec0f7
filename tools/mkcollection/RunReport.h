#pragma once
// What a run did, for the lines it prints at the end.

#include "fontfolder/SkippedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

struct RunReport {
    int families = 0;
    int fontFiles = 0;
    int previews = 0;
    QString outDir;
    QList<SkippedFile> skipped;
    QStringList notes;
    QStringList warnings; // inputs that gave nothing (a missing path, a directory without fonts)
    QStringList errors;   // files that could not be written

    // One line per note, per warning, per skipped file (with its reason) and per error, then the
    // counts:
    //   mkcollection: 12 families, 30 font files, 12 previews in OUT; 2 files skipped
    // ("1 family", "1 file skipped" for one).
    // A file skipped for several reasons is listed once, with the first.
    QStringList summary() const;
};
