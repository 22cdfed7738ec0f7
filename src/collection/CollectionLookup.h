#pragma once
// Where a collection can be found when the program is started without one: what makes a folder a
// collection (the three files the start-up check demands), and the tops of the mounted media that
// are looked at after the program's own folder.

#include <QString>
#include <QStringList>

#include <functional>

// The files a collection must hold, relative to its folder, in the order they are tested.
const QStringList& collectionBaseFiles();
// The first of collectionBaseFiles() that `dir` (ending with "/") lacks as a regular file (letter
// case ignored where the exact name does not exist); empty when it has all three.
QString firstMissingBaseFile(const QString& dir);
inline bool isCollectionFolder(const QString& dir) {
    return firstMissingBaseFile(dir).isEmpty();
}

// The places looked at for a collection at start-up: the top folder of each mounted medium that is
// ready and readable, under /media, /run/media, /mnt or /cdrom (where desktops and fstab put
// removable media), in the order the system lists its mounts. LETTRINO_MEDIA_PLACES (folders
// separated by ":") stands in for them, for the program's tests only.
QStringList mountedMediaPlaces();

// Where the look-up takes its places from: mountedMediaPlaces() unless replaced.
using MediaPlacesSource = std::function<QStringList()>;
QStringList mediaPlaces();
// Replaces the source of mediaPlaces() (tests); an empty function restores mountedMediaPlaces().
void setMediaPlacesSource(MediaPlacesSource source);

// The places that hold a collection, each once (the same folder reached twice counts once), in the
// order given, each ending with "/".
QStringList collectionsIn(const QStringList& places);
