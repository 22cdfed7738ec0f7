#include "collection/CollectionLookup.h"

#include "collection/CollectionLog.h"
#include "collection/globals.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <unistd.h>

namespace {

MediaPlacesSource& placesSource() {
    static MediaPlacesSource source;
    return source;
}

QString withTrailingSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// Where removable media are mounted: udisks under /media/USER or /run/media/USER, fstab and
// administrators under /mnt, Debian's installer's CD-ROM under /cdrom.
bool isMediaMountPoint(const QString& root) {
    static const QStringList kMediaRoots = {QStringLiteral("/media"), QStringLiteral("/run/media"),
                                            QStringLiteral("/mnt"), QStringLiteral("/cdrom")};
    for (const QString& mediaRoot : kMediaRoots) {
        if (root == mediaRoot || root.startsWith(mediaRoot + u'/'))
            return true;
    }
    return false;
}

bool mayLookInto(const QString& dir) {
    return ::access(QFile::encodeName(dir).constData(), R_OK | X_OK) == 0;
}

} // namespace

const QStringList& collectionBaseFiles() {
    static const QStringList files = {QStringLiteral("setup.lng"), QStringLiteral("sys/logo.png"),
                                      QStringLiteral("sys/fonts.txt")};
    return files;
}

QString firstMissingBaseFile(const QString& dir) {
    for (const QString& name : collectionBaseFiles()) {
        if (!QFileInfo(findCollectionFile(dir + name)).isFile())
            return name;
    }
    return {};
}

QStringList mountedMediaPlaces() {
    const QString stand = qEnvironmentVariable("LETTRINO_MEDIA_PLACES");
    if (!stand.isEmpty())
        return stand.split(u':', Qt::SkipEmptyParts);
    QStringList places;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && isMediaMountPoint(root) && mayLookInto(root))
            places.append(root);
    }
    return places;
}

QStringList mediaPlaces() {
    const MediaPlacesSource& source = placesSource();
    return source ? source() : mountedMediaPlaces();
}

void setMediaPlacesSource(MediaPlacesSource source) {
    placesSource() = std::move(source);
}

QStringList collectionsIn(const QStringList& places) {
    QStringList found;
    QSet<QString> seen;
    for (const QString& place : places) {
        const QString dir = withTrailingSlash(QDir::cleanPath(place));
        if (!QFileInfo(dir).isDir() || !isCollectionFolder(dir))
            continue;
        const QString identity = QFileInfo(dir).canonicalFilePath();
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        found.append(dir);
    }
    qCDebug(lcCollection) << "collections on the media:" << found;
    return found;
}
