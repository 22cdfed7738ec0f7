#pragma once
// What the start-up does when the base directory holds no collection. A path given on the command
// line is named in a message that says it holds none. Otherwise the tops of the mounted media are
// looked at (CollectionLookup.h): the one collection found is opened, among several the user
// chooses, and with none the user picks the folder in a file dialog that says what to pick. When the
// user cancels, the start-up message tells where the program looked. Every message is in the user's
// language, from the program's own translations (there is no collection to translate them).

#include <QString>

#include <optional>

class QWidget;

// The collection to open (a folder ending with "/"), or std::nullopt once the user has been told
// that there is none. `baseDir` is the folder that was looked in first (the program's own, or the
// one the command line named).
std::optional<QString> findCollectionAtStartup(const QString& baseDir);

// The folder dialog alone: the collection the user picked, asked again after a folder that holds
// none (with a message naming it), or std::nullopt when cancelled. It opens at `startFolder`.
std::optional<QString> chooseCollectionFolder(const QString& startFolder, QWidget* parent = nullptr);

// The start-up message: the program cannot start without its collection, and where it looked.
QString startupMessage(const QString& lookedIn);
// A folder (or a path) that holds no collection, with what it lacks: no such folder, a file, or the
// first file of a collection missing.
QString noCollectionAtMessage(const QString& path);
