#include "fontservice/FontPlaces.h"

#include "fontservice/FontPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

FontResult wrongKind(const QString& text) {
    return {FontError::WrongKind, text};
}

// The path, or else its nearest existing ancestor, that is not a directory; empty when the folder
// exists or can be created as far as kinds go (rights are another question).
QString blockingAncestor(const QString& folder) {
    QString current = QDir::cleanPath(folder);
    while (true) {
        struct stat st {};
        if (::stat(QFile::encodeName(current).constData(), &st) == 0)
            return S_ISDIR(st.st_mode) ? QString() : current;
        // ENOTDIR: an element on the way is a file; keep walking up to find it. Any other error
        // (no search right, ...) is a question of rights, answered elsewhere.
        if (errno != ENOENT && errno != ENOTDIR)
            return {};
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            return {};
        current = parent;
    }
}

// `what` tells which folder, for the message.
enum class Folder { Fonts, Registry };

FontResult checkFolder(const QString& folder, Folder what) {
    if (folder.isEmpty())
        return {};
    const QString blocking = blockingAncestor(folder);
    if (blocking.isEmpty())
        return {};
    // Whole sentences, so that each can be translated as one.
    if (blocking == QDir::cleanPath(folder))
        return wrongKind(
            what == Folder::Fonts
                ? QCoreApplication::translate("FontPlaces", "the Fonts folder %1 is not a directory")
                      .arg(blocking)
                : QCoreApplication::translate("FontPlaces",
                                              "the font registry's folder %1 is not a directory")
                      .arg(blocking));
    return wrongKind(
        (what == Folder::Fonts
             ? QCoreApplication::translate("FontPlaces",
                                           "the Fonts folder %1 cannot be created: %2 is not a directory")
             : QCoreApplication::translate(
                   "FontPlaces", "the font registry's folder %1 cannot be created: %2 is not a directory"))
            .arg(QDir::cleanPath(folder), blocking));
}

} // namespace

FontResult checkFontPlaces(const QString& fontsFolder, const QString& registryPath) {
    FontResult result = checkFolder(fontsFolder, Folder::Fonts);
    if (!result.ok())
        return result;
    result = checkFolder(QFileInfo(registryPath).absolutePath(), Folder::Registry);
    if (!result.ok())
        return result;

    struct stat st {};
    const QByteArray registry = QFile::encodeName(registryPath);
    if (::stat(registry.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return wrongKind(
            QCoreApplication::translate("FontPlaces", "the font registry %1 is not a regular file")
                .arg(registryPath));
    const QString lockPath = fontRegistryLockPath(registryPath);
    if (::lstat(QFile::encodeName(lockPath).constData(), &st) == 0) {
        // The lock is opened without following links: a link there would make us create or lock a
        // file somewhere else.
        if (S_ISLNK(st.st_mode))
            return wrongKind(
                QCoreApplication::translate("FontPlaces", "the font registry's lock %1 is a symbolic link")
                    .arg(lockPath));
        if (!S_ISREG(st.st_mode))
            return wrongKind(
                QCoreApplication::translate("FontPlaces", "the font registry's lock %1 is not a regular file")
                    .arg(lockPath));
    }
    return {};
}
