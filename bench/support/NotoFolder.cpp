#include "support/NotoFolder.h"

#include <QDir>
#include <QFileInfo>

QString notoFolder() {
    for (const QString& dir :
         {qEnvironmentVariable("LETTRINO_NOTO_DIR"), QStringLiteral("/usr/share/fonts/truetype/noto")})
        if (!dir.isEmpty() && QFileInfo(dir).isDir())
            return QDir::cleanPath(dir);
    return {};
}
