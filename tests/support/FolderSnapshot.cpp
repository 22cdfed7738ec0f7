#include "support/FolderSnapshot.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

QStringList folderSnapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries += QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(info.filePath())
                       .arg(info.isDir() ? 0 : info.size())
                       .arg(int(info.permissions()))
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(info.metadataChangeTime().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}
