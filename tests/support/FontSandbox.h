#pragma once
// A private Fonts folder, font registry and fontconfig setup (its own cache first, then the Fonts
// folder, then the system's configuration, without which no program has a font to draw with),
// named by the environment while it lives. Going away, it waits for the fontconfig refresh its
// changes started, which would otherwise write its cache into the removed folder again.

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
    // Every file in the Fonts folder (hidden temporaries too), by name, and the registry's bytes:
    // what an operation changed.
    QStringList fontFiles() const;
    QByteArray registryBytes() const;

private:
    QTemporaryDir fDir;
    std::array<std::optional<QByteArray>, 3> fSaved; // the variables as they were, unset or not
};
