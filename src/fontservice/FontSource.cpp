#include "fontservice/FontSource.h"

#include "fontservice/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// openat2 with RESOLVE_BENEATH: the kernel refuses any ".." or link that leads out of `root`.
// -1 with errno ENOSYS where the kernel (or a sandbox) does not offer it.
int openBeneath(int root, const QByteArray& relative) {
    open_how how{};
    how.flags = kOpenFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, root, relative.constData(), &how, sizeof how);
    return static_cast<int>(fd);
}

// Without openat2: open, then ask the kernel where the opened file really is.
int openAndCheckPlace(int root, const QByteArray& relative, const QString& collectionDir) {
    const int fd = ::openat(root, relative.constData(), kOpenFlags);
    if (fd < 0)
        return -1;
    const QString real = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
    const QString realRoot = QFileInfo(collectionDir).canonicalFilePath();
    if (real.isEmpty() || realRoot.isEmpty() || !real.startsWith(realRoot + u'/')) {
        ::close(fd);
        errno = EXDEV;
        return -1;
    }
    return fd;
}

} // namespace

bool hasFontSignature(const char* first4) {
    static const char kSignatures[][4] = {
        {0, 1, 0, 0}, {'O', 'T', 'T', 'O'}, {'t', 'r', 'u', 'e'}, {'t', 't', 'c', 'f'}};
    for (const auto& signature : kSignatures) {
        if (std::memcmp(first4, signature, 4) == 0)
            return true;
    }
    return false;
}

FontSource FontSource::open(const QString& collectionDir, const QString& path) {
    FontSource source;
    const QString root = QDir::cleanPath(QFileInfo(collectionDir).absoluteFilePath());
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!file.startsWith(prefix)) {
        source.fResult = {FontError::SourceRefused,
                          QStringLiteral("font file %1 lies outside the collection %2").arg(path, root)};
        return source;
    }
    const QByteArray relative = QFile::encodeName(file.mid(prefix.size()));
    const int rootFd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
        source.fResult = {FontError::SourceMissing,
                          QStringLiteral("cannot open the collection %1: %2").arg(root, errnoText(errno))};
        return source;
    }
    int fd = openBeneath(rootFd, relative);
    if (fd < 0 && (errno == ENOSYS || errno == EPERM || errno == E2BIG))
        fd = openAndCheckPlace(rootFd, relative, root);
    const int openError = errno;
    ::close(rootFd);
    if (fd < 0) {
        if (openError == ENOENT)
            source.fResult = {FontError::SourceMissing, QStringLiteral("font file %1 not found").arg(path)};
        else if (openError == EXDEV || openError == ELOOP)
            source.fResult = {
                FontError::SourceRefused,
                QStringLiteral("font file %1 is a link that leads out of the collection %2").arg(path, root)};
        else
            source.fResult = {FontError::SourceMissing,
                              QStringLiteral("cannot open font file %1: %2").arg(path, errnoText(openError))};
        return source;
    }
    source.fFd = fd;

    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        source.fResult = {FontError::SourceRefused,
                          QStringLiteral("font file %1 is not a regular file").arg(path)};
        return source;
    }
    source.fSize = st.st_size;
    char first[4] = {};
    ssize_t n = -1;
    do {
        n = ::pread(fd, first, sizeof first, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        source.fResult = {FontError::SourceMissing,
                          QStringLiteral("cannot read font file %1: %2").arg(path, errnoText(errno))};
        return source;
    }
    if (n < 4 || !hasFontSignature(first)) {
        source.fResult = {
            FontError::NotAFont,
            QStringLiteral("%1 is not a font file (no TrueType or OpenType signature)").arg(path)};
        return source;
    }
    // Regular files never block; plain reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return source;
}

FontSource::~FontSource() {
    if (fFd >= 0)
        ::close(fFd);
}

FontSource::FontSource(FontSource&& other) noexcept
    : fFd(std::exchange(other.fFd, -1)), fSize(other.fSize), fResult(std::move(other.fResult)) {}
