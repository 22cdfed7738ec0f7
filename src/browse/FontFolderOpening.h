#pragma once
// A folder of font files (or some font files) opened as a collection: named on the command line,
// picked in the start-up's folder dialog, or dropped on a window. Its families come from a scan
// (kept in the user's cache, never in the folder), its texts from the translation lines a
// collection made from font files carries, its logo is its name.

#include "fontfolder/DroppedFonts.h"
#include "fontfolder/FolderCollection.h"

#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The font files the command line names: every argument that is neither a switch nor an option
// and names an existing file or folder, as fontsAt() takes them. Nothing when there is none, when
// the one named is a prepared collection's folder, or when a folder named holds no font file.
std::optional<DroppedFonts> fontFilesOnCommandLine();

// Whether `folder` can be opened as a folder of font files: it is no prepared collection and has
// a font file beneath it, or more entries than are looked through while the user waits.
bool isFontFolder(const QString& folder);

struct OpenedFontFolder {
    QString folder;            // absolute, without a trailing "/"
    FolderCollection families; // the scan's families as a catalogue's
    QStringList skipped;       // each file left out: its path and the reason
    QImage logo;               // the folder's name and the summary line
    QString summary;           // "12 font families, 3 files left out"
};

// Scans the folder (the files named, or all beneath it) with the scan kept in the user's cache,
// and makes its families, its logo (at most `logoSize`) and its summary. Sets the collection's
// texts (setTranslationLines). Logs every file left out with its reason.
OpenedFontFolder openFontFolder(const DroppedFonts& fonts, QSize logoSize);

// What a drop on a window would open: the local files and folders it carries. Empty when none of
// them is a font file (by its name), a folder of font files or a collection's folder.
QStringList droppedPaths(const QMimeData& data);
// Opens the paths in a new run of the program (with this run's switches): the window goes on
// showing its collection. False when the program cannot be started.
bool openInNewWindow(const QStringList& paths);
// Where a window sends the paths dropped on it: openInNewWindow unless replaced (tests).
using DropOpener = std::function<bool(const QStringList&)>;
