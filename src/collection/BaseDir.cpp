#include "collection/CollectionLog.h"
#include "collection/globals.h"

#include <QFileInfo>

namespace {

QString gBaseDir;

QString withTrailingSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

QString getBaseDir() {
    if (!gBaseDir.isEmpty())
        return gBaseDir;

    // Every argument that names an existing directory is a candidate and the last one wins. On
    // Linux an absolute path begins with "/", so such an argument counts as a directory here;
    // switches such as "/nogl" are still seen by paramExists, which compares every argument.
    const QStringList args = programArguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (QFileInfo(args.at(i)).isDir())
            gBaseDir = withTrailingSlash(args.at(i));
    }

    if (gBaseDir.isEmpty()) {
        const QString program = args.value(0);
        const qsizetype slash = program.lastIndexOf(u'/');
        // A program path without any directory part means the current directory.
        gBaseDir = slash < 0 ? QStringLiteral("./") : program.left(slash + 1);
    }
    qCDebug(lcCollection) << "base directory" << gBaseDir;
    return gBaseDir;
}

QString cachedBaseDir() {
    return gBaseDir;
}

void resetBaseDir() {
    gBaseDir.clear();
}

void chooseBaseDir(const QString& dir) {
    gBaseDir = withTrailingSlash(dir);
    qCInfo(lcCollection) << "base directory chosen:" << gBaseDir;
}

QString collectionArgument() {
    const QStringList args = programArguments();
    QString existing;
    QString meant;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (QFileInfo(arg).isDir()) {
            existing = arg;
            continue;
        }
        const bool isSwitch = arg.startsWith(u'/') && !arg.mid(1).contains(u'/');
        if (!isSwitch && !arg.startsWith(u'-'))
            meant = arg;
    }
    return existing.isEmpty() ? meant : existing;
}
