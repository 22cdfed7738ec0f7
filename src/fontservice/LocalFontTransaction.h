#pragma once
// A font transaction on the Fonts folder and the registry of this machine (or those named by the
// environment), with this process's own rights.

#include "fontservice/FileSystem.h"
#include "fontservice/FontSource.h"
#include "fontservice/FontTransaction.h"
#include "fontservice/RegistryChange.h"
#include "fontservice/RegistryFile.h"

#include <QStringList>

#include <functional>
#include <vector>

class LocalFontTransaction : public FontTransaction {
public:
    // `fontsFolder` may be empty for a transaction that changes only the registry.
    LocalFontTransaction(const QString& fontsFolder, const QString& registryPath);
    ~LocalFontTransaction() override;
    LocalFontTransaction(const LocalFontTransaction&) = delete;
    LocalFontTransaction& operator=(const LocalFontTransaction&) = delete;

    FontResult startResult() const override { return fStart; }
    FontResult copyFontFile(const QString& collectionDir, const QString& sourcePath,
                            const QString& fileName) override;
    // copyFontFile with the source opened by `openSource` (FontSource::open, perhaps with other
    // rights: the privileged helper opens the sources as its caller).
    FontResult copyFontFileFrom(const std::function<FontSource()>& openSource, const QString& sourcePath,
                                const QString& fileName);
    FontResult changeRegistry(const RegistryChange& change) override;
    FontResult deleteFontFile(const QString& fileName) override;
    FontResult commit() override;

    // The prefixes of the temporaries, which the next transaction removes when a run was killed.
    static QString fontTemporaryPrefix() { return QStringLiteral(".lettrino-"); }
    static QString registryTemporaryPrefix(const QString& registryFileName) {
        return registryFileName + QStringLiteral(".tmp-");
    }

private:
    struct Copy {
        QString temporary;
        QString fileName;
    };

    FontResult start();
    FontResult takeLock();
    FontResult readRegistry();
    FontResult openFontsFolder(bool create);
    FontResult writeRegistryTemporary(const RegistryFile& file);

    QString fFontsFolder;
    QString fRegistryPath;
    QString fRegistryName;
    Directory fFonts;
    Directory fRegistryDir;
    int fLockFd = -1;
    int fRegistryTempFd = -1;
    QString fRegistryTemp;
    RegistryFile fRegistry;
    off_t fRegistrySize = 0;
    RegistryChange fEdits;
    std::vector<Copy> fCopies;
    QStringList fDeletes;
    bool fCommitted = false;
    FontResult fStart;
};
