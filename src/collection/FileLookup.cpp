#include "collection/globals.h"

#include <QDir>
#include <QFileInfo>

QString findCollectionFile(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    // Walk the path element by element; where an element does not exist as written, take the
    // first directory entry that matches it without regard to letter case.
    const bool absolute = path.startsWith(u'/');
    const QStringList elements = path.split(u'/', Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QString& element = elements.at(i);
        const QString candidate = resolved + element;
        if (element == QLatin1String(".") || element == QLatin1String("..") || QFileInfo::exists(candidate)) {
            resolved = candidate;
        } else {
            const QDir dir(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            const QStringList entries = dir.entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            auto match = std::find_if(entries.cbegin(), entries.cend(), [&](const QString& entry) {
                return entry.compare(element, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.cend())
                return path;
            resolved += *match;
        }
        if (i + 1 < elements.size() || path.endsWith(u'/'))
            resolved += u'/';
    }
    return resolved;
}
