#include "IsolatedFontConfig.h"

#include "MkCollectionLog.h"

#include <QFile>

IsolatedFontConfig::IsolatedFontConfig() {
    if (!fDir.isValid()) {
        qCWarning(lcMkCollection) << "no temporary directory for the preview font setup:"
                                  << fDir.errorString();
        return;
    }
    const QString path = fDir.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    // No <dir>: no font of the machine is listed, and nothing is scanned or cached.
    const QByteArray text = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig></fontconfig>\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        qCWarning(lcMkCollection) << "cannot write" << path << file.errorString();
        return;
    }
    file.close();
    fActive = qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
}
