#include "browse/AlsoInstalledNotice.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr qsizetype kMostFolders = 3;

} // namespace

QString alsoInstalledNotice(const QList<FontOnThisComputer>& fonts) {
    if (fonts.isEmpty())
        return {};
    QStringList families;
    QStringList folders;
    for (const FontOnThisComputer& font : fonts) {
        if (!families.contains(font.family))
            families += font.family;
        const QString folder = QFileInfo(font.file).absolutePath();
        if (!folders.contains(folder))
            folders += folder;
    }
    if (folders.size() > kMostFolders) {
        folders.resize(kMostFolders);
        folders += QStringLiteral("…");
    }
    return QCoreApplication::translate("AlsoInstalledNotice", "Also installed on this computer: %1, from %2")
        .arg(families.join(QStringLiteral(", ")), folders.join(QStringLiteral(", ")));
}
