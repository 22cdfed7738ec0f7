#pragma once
// A private Fonts folder, font registry and fontconfig setup (its own cache first, then the Fonts
// folder, then the system's configuration, without which no program has a font to draw with),
// and the user's own data folder (XDG_DATA_HOME: the per-user Fonts folder and registry, which
// fontconfig's system configuration scans), named by the environment while it lives. Going away, it waits for
// the fontconfig refresh its changes started, which would otherwise write its cache into the removed folder
// again.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <optional>

class FontSandbox {
public:
    FontSandbox();
    ~FontSandbox();
    FontSandbox(const FontSandbox&) = delete;
    FontSandbox& operator=(const FontSandbox&) = delete;

    QString path() const { return fDir.path(); }
    QString fonts() const { return fDir.filePath(QStringLiteral("fonts/")); }
    QString registry() const { return fDir.filePath(QStringLiteral("fonts.reg")); }
    QString fontconfigCache() const { return fDir.filePath(QStringLiteral("cache")); }
    QString userDataHome() const { return fDir.filePath(QStringLiteral("xdg-data")); }
    QString userFonts() const { return userDataHome() + QStringLiteral("/fonts/lettrino/"); }
    QString userRegistry() const { return userDataHome() + QStringLiteral("/lettrino/fonts.reg"); }
    // Every file in the Fonts folder (hidden temporaries too), by name, and the registry's bytes:
    // what an operation changed.
    QStringList fontFiles() const;
    QByteArray registryBytes() const;
    // The same of the user's own places.
    QStringList userFontFiles() const;
    QByteArray userRegistryBytes() const;

private:
    QTemporaryDir fDir;
    std::array<std::optional<QByteArray>, 4> fSaved; // the variables as they were, unset or not
};
