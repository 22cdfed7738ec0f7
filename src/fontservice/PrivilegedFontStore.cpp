#include "fontservice/PrivilegedFontStore.h"

#include "fontservice/FontPaths.h"
#include "fontservice/FontSource.h"
#include "fontservice/LocalFontTransaction.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether the registry can be read with the rights this process has now; a missing one can.
bool registryReadable(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    ::close(fd);
    return true;
}

class PrivilegedFontTransaction : public FontTransaction {
public:
    explicit PrivilegedFontTransaction(const CallerIdentity& caller) : fCaller(caller) {
        {
            const ScopedIdentity asRoot(ScopedIdentity::root());
            fLocal = std::make_unique<LocalFontTransaction>(fontsFolderPath(), fontRegistryPath());
        }
        // A registry the caller cannot read makes every family count as installed for the caller,
        // who then asks to remove what it cannot see: nothing is changed for such a caller.
        fStart = fLocal->startResult();
        if (fStart.ok() && !registryReadable(fontRegistryPath()))
            fStart = {FontError::RegistryUnreadable,
                      QStringLiteral("the font registry %1 cannot be read by %2; it is left as it is")
                          .arg(fontRegistryPath(), fCaller.name)};
    }
    ~PrivilegedFontTransaction() override {
        // Removing what was not committed and releasing the lock are root's.
        const ScopedIdentity asRoot(ScopedIdentity::root());
        fLocal.reset();
    }
    PrivilegedFontTransaction(const PrivilegedFontTransaction&) = delete;
    PrivilegedFontTransaction& operator=(const PrivilegedFontTransaction&) = delete;

    FontResult startResult() const override { return fStart; }

    FontResult copyFontFile(const QString& collectionDir, const QString& sourcePath,
                            const QString& fileName) override {
        if (!fStart.ok())
            return fStart;
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->copyFontFileFrom(
            [&] {
                const ScopedIdentity asCaller(fCaller);
                return FontSource::open(collectionDir, sourcePath);
            },
            sourcePath, fileName);
    }
    FontResult changeRegistry(const RegistryChange& change) override {
        if (!fStart.ok())
            return fStart;
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->changeRegistry(change);
    }
    FontResult commit() override {
        if (!fStart.ok())
            return fStart;
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->commit();
    }

private:
    const CallerIdentity& fCaller;
    std::unique_ptr<LocalFontTransaction> fLocal;
    FontResult fStart;
};

} // namespace

FontResult PrivilegedFontStore::placesProblem() const {
    const ScopedIdentity asRoot(ScopedIdentity::root());
    return fLocal.placesProblem();
}

bool PrivilegedFontStore::hasRights() const {
    const ScopedIdentity asRoot(ScopedIdentity::root());
    return fLocal.hasRights();
}

std::unique_ptr<FontTransaction> PrivilegedFontStore::begin() {
    return std::make_unique<PrivilegedFontTransaction>(fCaller);
}

FontResult PrivilegedFontStore::refreshFontCache() {
    // fc-cache runs as root, so that it may write the system's cache for the system's folder.
    const ScopedIdentity asRoot(ScopedIdentity::root());
    return fLocal.refreshFontCache();
}
