#include "support/FontSandbox.h"

#include "fontservice/FontCacheRefresh.h"
#include "fontservice/FontPaths.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace {

const char* const kVariables[] = {"LETTRINO_FONTS_DIR", "LETTRINO_FONT_REGISTRY", "FONTCONFIG_FILE",
                                  "XDG_DATA_HOME"};

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

FontSandbox::FontSandbox() {
    QDir().mkpath(fontconfigCache());
    QFile conf(fDir.filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        qFatal("cannot write fonts.conf");
    conf.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n  <cachedir>%1</cachedir>\n  <dir>%2</dir>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n")
            .arg(fontconfigCache(), fonts())
            .toUtf8());
    conf.close();
    for (std::size_t i = 0; i < fSaved.size(); ++i) {
        if (qEnvironmentVariableIsSet(kVariables[i]))
            fSaved[i] = qgetenv(kVariables[i]);
    }
    qputenv("LETTRINO_FONTS_DIR", QFile::encodeName(fonts()));
    qputenv("LETTRINO_FONT_REGISTRY", QFile::encodeName(registry()));
    qputenv("FONTCONFIG_FILE", QFile::encodeName(fDir.filePath(QStringLiteral("fonts.conf"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(userDataHome()));
}

FontSandbox::~FontSandbox() {
    for (const QString& lock :
         {fontCacheRefreshLockPath(registry()), fontCacheRefreshLockPath(userRegistry())}) {
        if (!waitForFontCacheRefresh(lock, 30000))
            qWarning("the fontconfig refresh in %s has not ended", qPrintable(path()));
    }
    for (std::size_t i = 0; i < fSaved.size(); ++i) {
        if (fSaved[i])
            qputenv(kVariables[i], *fSaved[i]);
        else
            qunsetenv(kVariables[i]);
    }
}

QStringList FontSandbox::fontFiles() const {
    return filesIn(fonts());
}

QByteArray FontSandbox::registryBytes() const {
    return bytesOf(registry());
}

QStringList FontSandbox::userFontFiles() const {
    return filesIn(userFonts());
}

QByteArray FontSandbox::userRegistryBytes() const {
    return bytesOf(userRegistry());
}
