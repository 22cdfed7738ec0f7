#include "RunReport.h"

#include <QSet>

QStringList RunReport::summary() const {
    QStringList lines;
    for (const QString& note : notes)
        lines += QStringLiteral("mkcollection: note: %1").arg(note);
    for (const QString& warning : warnings)
        lines += QStringLiteral("mkcollection: warning: %1").arg(warning);
    QSet<QString> seen;
    for (const SkippedFile& file : skipped) {
        if (seen.contains(file.path))
            continue;
        seen.insert(file.path);
        lines += QStringLiteral("mkcollection: skipped %1: %2").arg(file.path, file.reason);
    }
    for (const QString& error : errors)
        lines += QStringLiteral("mkcollection: error: %1").arg(error);
    const auto count = [](qsizetype n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    lines += QStringLiteral("mkcollection: %1, %2, %3 in %4; %5")
                 .arg(count(families, "family", "families"), count(fontFiles, "font file", "font files"),
                      count(previews, "preview", "previews"), outDir,
                      count(seen.size(), "file skipped", "files skipped"));
    return lines;
}
