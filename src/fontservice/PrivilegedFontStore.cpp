#include "fontservice/PrivilegedFontStore.h"

#include "fontservice/FontPaths.h"
#include "fontservice/FontSource.h"
#include "fontservice/LocalFontTransaction.h"

namespace {

class PrivilegedFontTransaction : public FontTransaction {
public:
    explicit PrivilegedFontTransaction(const CallerIdentity& caller) : fCaller(caller) {
        const ScopedIdentity asRoot(ScopedIdentity::root());
        fLocal = std::make_unique<LocalFontTransaction>(fontsFolderPath(), fontRegistryPath());
    }
    ~PrivilegedFontTransaction() override {
        // Removing what was not committed and releasing the lock are root's.
        const ScopedIdentity asRoot(ScopedIdentity::root());
        fLocal.reset();
    }
    PrivilegedFontTransaction(const PrivilegedFontTransaction&) = delete;
    PrivilegedFontTransaction& operator=(const PrivilegedFontTransaction&) = delete;

    FontResult startResult() const override { return fLocal->startResult(); }

    FontResult copyFontFile(const QString& collectionDir, const QString& sourcePath,
                            const QString& fileName) override {
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->copyFontFileFrom(
            [&] {
                const ScopedIdentity asCaller(fCaller);
                return FontSource::open(collectionDir, sourcePath);
            },
            sourcePath, fileName);
    }
    FontResult changeRegistry(const RegistryChange& change) override {
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->changeRegistry(change);
    }
    FontResult deleteFontFile(const QString& fileName) override {
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->deleteFontFile(fileName);
    }
    FontResult commit() override {
        const ScopedIdentity asRoot(ScopedIdentity::root());
        return fLocal->commit();
    }

private:
    const CallerIdentity& fCaller;
    std::unique_ptr<LocalFontTransaction> fLocal;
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

void PrivilegedFontStore::refreshFontCache() {
    // fc-cache runs as root, so that it may write the system's cache for the system's folder.
    const ScopedIdentity asRoot(ScopedIdentity::root());
    fLocal.refreshFontCache();
}
