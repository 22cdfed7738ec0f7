#pragma once
// How the privileged helper tells the program what became of a family: result lines on its
// standard output (lettrino-fonts --result-lines), one per variant's file, then one for the family:
//
//     file <TAB> ok|failed <TAB> FILE <TAB> MESSAGE
//     family <TAB> ok|failed <TAB> installed|not installed <TAB> NAME
//
// FILE is the variant's file name as the catalogue gives it; a failure of the family as a whole
// (the registry's lock, the commit) comes as a failed file line with an empty FILE. MESSAGE is
// empty for a file that is done. No field holds a tab or a line break (each becomes a space), so
// that names and messages from the collection cannot forge a line. Lines of any other kind are
// passed over, so that the helper may tell more later.

#include "install/FamilyOperation.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The lines for one family: its outcome, and whether it counts as installed afterwards.
QByteArray familyResultLines(const QString& family, const FamilyOutcome& outcome, bool installedAfter);

struct FamilyReport {
    QString name;
    bool ok = false;
    bool installed = false;
    // The file lines before the family's line, up to the previous family's.
    QList<FileOutcome> files;
};

// The families the lines report, in their order. A family whose line never came (the helper
// ended before it) is not among them; its file lines are dropped.
QList<FamilyReport> parseResultLines(const QByteArray& output);
