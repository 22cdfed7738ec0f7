#include "support/FontconfigList.h"

#include <QProcess>

QStringList fcListFiles(const QString& folder) {
    QProcess p;
    p.start(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}\\n")});
    p.waitForFinished(60000);
    QStringList files;
    for (const QString& line :
         QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(folder))
            files.append(line.mid(folder.size()));
    }
    files.sort();
    return files;
}
