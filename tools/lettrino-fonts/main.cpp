// lettrino-fonts COLLECTION list
// lettrino-fonts [--opentype] COLLECTION install|uninstall FAMILY...

#include "font/Catalogue.h"
#include "font/FontRegistration.h"
#include "font/InstallToggle.h"
#include "globals/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

enum ExitStatus {
    kOk = 0,
    kFailed = 1, // a family not found, a variant not done, no catalogue
    kUsage = 2,
    kNoRights = 77, // as automake's "skipped": nothing was changed
};

const char* const kUsageText =
    "Usage: lettrino-fonts COLLECTION list\n"
    "       lettrino-fonts [--opentype] COLLECTION install FAMILY...\n"
    "       lettrino-fonts COLLECTION uninstall FAMILY...\n"
    "\n"
    "Lists, installs or removes font families of a Lettrino collection (the directory that holds\n"
    "sys/fonts.txt) for every user of this machine.\n"
    "\n"
    "  list         one line per family in catalogue order: the name, a tab, then\n"
    "               \"installed\" or \"not installed\"\n"
    "  install      installs the named families (exact names from the catalogue)\n"
    "  uninstall    removes the named families\n"
    "  --opentype   installs the OpenType files instead of the TrueType files; only for\n"
    "               collections that have an opentype directory\n"
    "  --help       shows this text\n"
    "\n"
    "Fonts go to LETTRINO_FONTS_DIR (default /usr/local/share/fonts/lettrino/), the font registry\n"
    "to LETTRINO_FONT_REGISTRY (default /var/lib/lettrino/fonts.reg).\n"
    "\n"
    "Exit status: 0 every variant of every named family was installed or removed; 1 a family was\n"
    "not found or not wholly done, the Fonts folder or registry is not what it must be (a file\n"
    "where a folder belongs, ...), or the collection has no catalogue; 2 bad usage; 77 no rights\n"
    "to change the fonts (nothing was changed).\n";

const char* const kNeedAdminText =
    "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!\n"
    "To install or uninstall fonts you must run this program as administrator!\n";

int usageError(QTextStream& err, const QString& message) {
    err << "lettrino-fonts: " << message << "\n" << kUsageText;
    return kUsage;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << kUsageText;
        return kOk;
    }
    const bool openType = args.removeAll(QStringLiteral("--opentype")) > 0;
    if (args.size() < 2)
        return usageError(err, QStringLiteral("too few arguments"));
    for (const QString& arg : std::as_const(args)) {
        if (arg.startsWith(QLatin1String("--")))
            return usageError(err, QStringLiteral("unknown option %1").arg(arg));
    }

    const QString collection = args.at(0);
    const QString command = args.at(1);
    const QStringList families = args.mid(2);
    if (command == QLatin1String("list")) {
        if (!families.isEmpty() || openType)
            return usageError(err, QStringLiteral("list takes no families and no --opentype"));
    } else if (command == QLatin1String("install") || command == QLatin1String("uninstall")) {
        if (families.isEmpty())
            return usageError(err, QStringLiteral("%1 needs at least one family").arg(command));
        if (openType && command == QLatin1String("uninstall"))
            return usageError(err, QStringLiteral("--opentype is for install only"));
    } else {
        return usageError(err, QStringLiteral("unknown command %1").arg(command));
    }

    if (!QFileInfo(collection).isDir()) {
        err << "lettrino-fonts: " << collection << " is not a directory\n";
        return kFailed;
    }
    const QString baseDir = QDir(collection).absolutePath() + u'/';
    TFontList fonts;
    try {
        fonts = loadCatalogue(baseDir);
    } catch (const TextFileError& e) {
        err << "lettrino-fonts: no catalogue in " << collection << ": " << e.fileName() << ": " << e.reason()
            << "\n";
        return kFailed;
    }

    if (command == QLatin1String("list")) {
        for (const auto& font : fonts)
            out << font->fontName() << '\t' << (font->checkInstalled() ? "installed" : "not installed")
                << '\n';
        return kOk;
    }

    if (openType && !checkFormatChoice(baseDir)) {
        err << "lettrino-fonts: " << collection << " has no OpenType files (no opentype directory)\n";
        return kUsage;
    }
    // A path of the wrong kind would otherwise read as missing rights.
    const FontResult places = fontPlacesProblem();
    if (!places.ok()) {
        err << "lettrino-fonts: " << places.firstText() << '\n';
        return kFailed;
    }
    if (!isAdmin()) {
        err << kNeedAdminText;
        return kNoRights;
    }

    int status = kOk;
    for (const QString& name : families) {
        auto match = std::find_if(fonts.begin(), fonts.end(),
                                  [&](const auto& font) { return font->fontName() == name; });
        if (match == fonts.end()) {
            err << "lettrino-fonts: no family " << name << " in the catalogue\n";
            status = kFailed;
            continue;
        }
        TFontObject& font = **match;
        const FontResult result =
            command == QLatin1String("install") ? font.install(openType) : font.uninstall();
        if (!result.ok()) {
            err << "lettrino-fonts: " << name << ": " << result.text() << '\n';
            status = kFailed;
        }
        out << font.fontName() << '\t' << (font.checkInstalled() ? "installed" : "not installed") << '\n';
    }
    return status;
}
