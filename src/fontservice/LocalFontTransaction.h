#pragma once
// A font transaction on the Fonts folder and the registry of this machine (or those named by the
// environment), with this process's own rights.

#include "fontservice/FileSystem.h"
#include "fontservice/FontLimits.h"
#include "fontservice/FontSource.h"
#include "fontservice/FontTransaction.h"
#include "fontservice/RegistryChange.h"
#include "fontservice/RegistryFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class LocalFontTransaction : public FontTransaction {
public:
    // `fontsFolder` may be empty for a transaction that changes only the registry.
    LocalFontTransaction(const QString& fontsFolder, const QString& registryPath,
                         const FontLimits& limits = FontLimits());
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
    FontResult commit() override;

    // The prefixes of the temporaries, which the next transaction removes when a run was killed.
    static QString fontTemporaryPrefix() { return QStringLiteral(".lettrino-"); }
    static QString registryTemporaryPrefix(const QString& registryFileName) {
        return registryFileName + QStringLiteral(".tmp-");
    }
    // The list of the font files a commit puts in place or deletes, beside the registry until the
    // commit is done: after a run killed in between, the next one deletes those of them that no
    // registry value names (copies the registry never took up, files it no longer names).
    static QString journalName(const QString& registryFileName) {
        return registryFileName + QStringLiteral(".journal");
    }

private:
    struct Copy {
        QString temporary; // empty once in place or dropped
        QString fileName;
    };
    // What the edits make of the registry read under the lock.
    struct Plan {
        RegistryFile next;
        bool registryChanged = false;
        QStringList deletes; // files no value names any more
    };

    FontResult start();
    FontResult takeLock();
    FontResult readRegistry();
    FontResult openFontsFolder(bool create);
    void finishKilledRun();
    Plan plan(const RegistryChange& edits) const;
    // The copies whose file another registry value names; their temporaries are removed.
    QSet<QString> refuseTakenFiles(const RegistryFile& next, FontResult& result);
    FontResult writeRegistryTemporary(const RegistryFile& file);
    FontResult writeJournal(const QStringList& fileNames, bool& written);

    QString fFontsFolder;
    QString fRegistryPath;
    QString fRegistryName;
    FontLimits fLimits;
    Directory fFonts;
    Directory fRegistryDir;
    int fLockFd = -1;
    int fRegistryTempFd = -1;
    QString fRegistryTemp;
    RegistryFile fRegistry;
    off_t fRegistrySize = 0;
    std::optional<struct stat> fRegistryStat; // of the registry read, when there was one
    RegistryChange fEdits;
    std::vector<Copy> fCopies;
    QHash<QString, size_t> fCopyIndex; // file name -> its copy
    // An operation beyond the limits: nothing of it is applied.
    FontResult fRefusal;
    bool fCommitted = false;
    FontResult fStart;
};
