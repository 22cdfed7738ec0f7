#pragma once
// What a drop on a window (or a desktop's "open with") hands the program as a collection: the
// desktop's text/uri-list of files and folders. One folder is opened as it is; font files, or
// several files and folders, are opened as the files of the deepest folder that holds them all.

#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

struct DroppedFonts {
    QString folder;    // absolute, without a trailing "/": what the files are read beneath
    QStringList files; // empty: every font file beneath the folder; else these (absolute, sorted)
};

// The local files and folders of a drop; non-local addresses and names that are not there are
// left out. Nothing when no file or folder is left.
std::optional<DroppedFonts> droppedFonts(const QMimeData& data);
// The same for local paths (the command line's, a chooser's).
std::optional<DroppedFonts> fontsAt(const QStringList& paths);
