#include "fontfiles/FontFileBytes.h"

#include "fontfiles/FontFilesLog.h"
#include "fontservice/FontSource.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FontFileBytes refused(const QString& path, const QString& problem) {
    qCDebug(lcFontFiles).noquote() << "font file" << path << "not read:" << problem;
    return {path, {}, problem, 0};
}

} // namespace

FontFileBytes readFontFile(const QString& collectionDir, const QString& path) {
    const FontSource source = FontSource::open(collectionDir, path);
    if (!source.result().ok()) {
        FontFileBytes file = refused(path, source.result().text());
        file.notAFont = source.result().error() == FontError::NotAFont;
        return file;
    }
    const qint64 size = source.size();
    if (size > kMaxFontFileBytes)
        return refused(path, QStringLiteral("%1 bytes, more than the %2 read of a font file")
                                 .arg(size)
                                 .arg(kMaxFontFileBytes));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(source.fd(), bytes.data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0) // shrunk since it was measured
            return refused(path, QStringLiteral("the file ended while it was read"));
        done += n;
    }
    struct stat st {};
    const qint64 modifiedNs =
        ::fstat(source.fd(), &st) == 0 ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
    return {path, bytes, {}, modifiedNs};
}
