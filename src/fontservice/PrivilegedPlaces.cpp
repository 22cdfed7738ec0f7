#include "fontservice/PrivilegedPlaces.h"

#include "fontservice/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kMaxOverrideSize = 4096;

bool trustworthy(const struct stat& st) {
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

FontResult untrusted(const QString& path, const QString& why) {
    return {FontError::WrongKind,
            QStringLiteral("the test places file %1 %2; nothing was changed").arg(path, why)};
}

} // namespace

FontResult pinPrivilegedPlaces(const QString& overrideFile) {
    const char* const variables[] = {"LETTRINO_FONTS_DIR", "LETTRINO_FONT_REGISTRY", "FONTCONFIG_FILE",
                                     "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"};
    for (const char* name : variables)
        qunsetenv(name);

    const QByteArray path = QFile::encodeName(overrideFile);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {}; // the system's places
        return untrusted(overrideFile, QStringLiteral("cannot be opened (%1)").arg(errnoText(errno)));
    }
    struct stat st {};
    QByteArray bytes;
    const bool statOk = ::fstat(fd, &st) == 0;
    if (statOk && S_ISREG(st.st_mode) && st.st_size <= kMaxOverrideSize) {
        bytes.resize(st.st_size);
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? n : 0);
    }
    ::close(fd);
    if (!statOk || !S_ISREG(st.st_mode))
        return untrusted(overrideFile, QStringLiteral("is not a regular file"));
    if (!trustworthy(st))
        return untrusted(overrideFile, QStringLiteral("is not owned by root or may be written by others"));
    if (st.st_size > kMaxOverrideSize)
        return untrusted(overrideFile, QStringLiteral("is too large"));
    struct stat folder {};
    const QByteArray folderPath = QFile::encodeName(QFileInfo(overrideFile).absolutePath());
    if (::lstat(folderPath.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode) || !trustworthy(folder))
        return untrusted(overrideFile, QStringLiteral("lies in a folder that others may change"));

    static const QHash<QString, const char*> keys = {{QStringLiteral("fonts-dir"), "LETTRINO_FONTS_DIR"},
                                                     {QStringLiteral("registry"), "LETTRINO_FONT_REGISTRY"},
                                                     {QStringLiteral("fontconfig-file"), "FONTCONFIG_FILE"}};
    QHash<QString, QString> values;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (equals < 0 || !keys.contains(key) || values.contains(key))
            return untrusted(overrideFile, QStringLiteral("has a line that is not understood: %1").arg(line));
        if (value.isEmpty() || QDir::isRelativePath(value))
            return untrusted(overrideFile,
                             QStringLiteral("names a place that is not absolute: %1").arg(line));
        values.insert(key, value);
    }
    if (values.size() != keys.size())
        return untrusted(overrideFile,
                         QStringLiteral("does not name all of fonts-dir, registry and fontconfig-file"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        qputenv(keys.value(it.key()), QFile::encodeName(it.value()));
    return {};
}
