// lettrino-fonts COLLECTION list
// lettrino-fonts [--opentype] [--result-lines] COLLECTION install|uninstall FAMILY...
// lettrino-fonts installed|uninstall-all
//
// Run by root (or someone who may write the places) it changes the fonts itself. Run by anyone
// else it asks polkit through pkexec, which starts it again as root: it then reads as the caller
// and changes only the system's places (see PrivilegedFontStore).

#include "InstalledFonts.h"
#include "collection/Catalogue.h"
#include "collection/globals.h"
#include "fontservice/CallerIdentity.h"
#include "fontservice/FontStore.h"
#include "fontservice/PolkitHelper.h"
#include "fontservice/PrivilegedFontStore.h"
#include "fontservice/PrivilegedPlaces.h"
#include "install/ChangeWays.h"
#include "install/FamilyOperation.h"
#include "install/FontRegistration.h"
#include "install/InstallFormat.h"
#include "install/ResultLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

enum ExitStatus {
    kOk = 0,
    kFailed = 1, // a family not found, a variant not done, no catalogue
    kUsage = 2,
    kNoRights = 77, // as automake's "skipped": nothing was changed
};

const char* const kUsageText =
    "Usage: lettrino-fonts COLLECTION list\n"
    "       lettrino-fonts [--opentype] [--result-lines] COLLECTION install FAMILY...\n"
    "       lettrino-fonts [--result-lines] COLLECTION uninstall FAMILY...\n"
    "       lettrino-fonts installed\n"
    "       lettrino-fonts uninstall-all\n"
    "\n"
    "Lists, installs or removes font families of a Lettrino collection (the directory that holds\n"
    "sys/fonts.txt) for every user of this machine.\n"
    "\n"
    "  list         one line per family in catalogue order: the name, a tab, then\n"
    "               \"installed\" or \"not installed\"\n"
    "  install      installs the named families (exact names from the catalogue)\n"
    "  uninstall    removes the named families\n"
    "  installed    one line per font file the font registry records, from any collection: its\n"
    "               registry name, a tab, its file name in the Fonts folder\n"
    "  uninstall-all\n"
    "               removes every one of them (needs root; not through polkit), printing the\n"
    "               same line for each\n"
    "  --opentype   installs the OpenType files instead of the TrueType files; only for\n"
    "               collections that have an opentype directory\n"
    "  --result-lines  answers install and uninstall in lines for a program: for each family,\n"
    "               \"file\", ok or failed, the file and a message for each variant, then\n"
    "               \"family\", ok or failed, installed or not installed, and the name (tabs\n"
    "               between the fields)\n"
    "  --help       shows this text\n"
    "  --version    shows the version\n"
    "\n"
    "  --           ends the options: every argument after it is the collection, the command or\n"
    "               a family\n"
    "\n"
    "Fonts go to LETTRINO_FONTS_DIR (default /usr/local/share/fonts/lettrino/), the font registry\n"
    "to LETTRINO_FONT_REGISTRY (default /var/lib/lettrino/fonts.reg). When you may not change\n"
    "them, polkit is asked (an administrator's password); the change is then made in the system's\n"
    "places, whatever these variables say.\n"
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

struct Invocation {
    QString collection;
    QString command;
    QStringList families;
    bool openType = false;
    bool resultLines = false;
    bool help = false;
    bool version = false;
};

// Options before "--": --opentype, --result-lines, --help, -h, --version; everything else is
// positional.
std::optional<Invocation> parseArguments(const QStringList& arguments, QTextStream& err) {
    Invocation invocation;
    QStringList positional;
    bool optionsEnded = false;
    for (const QString& arg : arguments) {
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
            invocation.help = true;
        } else if (!optionsEnded && arg == QLatin1String("--version")) {
            invocation.version = true;
        } else if (!optionsEnded && arg == QLatin1String("--opentype")) {
            invocation.openType = true;
        } else if (!optionsEnded && arg == QLatin1String("--result-lines")) {
            invocation.resultLines = true;
        } else if (!optionsEnded && arg.startsWith(QLatin1String("--"))) {
            usageError(err, QStringLiteral("unknown option %1").arg(arg));
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    if (invocation.help || invocation.version)
        return invocation;
    // The commands on the registry as a whole take no collection.
    if (positional.size() == 1 && (positional.front() == QLatin1String("installed") ||
                                   positional.front() == QLatin1String("uninstall-all"))) {
        if (invocation.openType) {
            usageError(err, QStringLiteral("%1 takes no --opentype").arg(positional.front()));
            return std::nullopt;
        }
        invocation.command = positional.front();
        return invocation;
    }
    if (positional.size() < 2) {
        usageError(err, QStringLiteral("too few arguments"));
        return std::nullopt;
    }
    invocation.collection = positional.at(0);
    invocation.command = positional.at(1);
    invocation.families = positional.mid(2);
    const QString& command = invocation.command;
    if (command == QLatin1String("list")) {
        if (!invocation.families.isEmpty() || invocation.openType) {
            usageError(err, QStringLiteral("list takes no families and no --opentype"));
            return std::nullopt;
        }
    } else if (command == QLatin1String("install") || command == QLatin1String("uninstall")) {
        if (invocation.families.isEmpty()) {
            usageError(err, QStringLiteral("%1 needs at least one family").arg(command));
            return std::nullopt;
        }
        if (invocation.openType && command == QLatin1String("uninstall")) {
            usageError(err, QStringLiteral("--opentype is for install only"));
            return std::nullopt;
        }
    } else {
        usageError(err, QStringLiteral("unknown command %1").arg(command));
        return std::nullopt;
    }
    return invocation;
}

// installed and uninstall-all. Removing everything is an administrator's cleanup, done as root;
// the helper started by pkexec takes only changes of named families.
int registryWideCommand(const Invocation& invocation, QTextStream& out, QTextStream& err) {
    const auto print = [&](const QList<InstalledFont>& fonts) {
        for (const InstalledFont& font : fonts)
            out << font.valueName << '\t' << font.fileName << '\n';
    };
    if (invocation.command == QLatin1String("installed")) {
        const InstalledFonts installed = installedFonts();
        if (!installed.result.ok()) {
            err << "lettrino-fonts: " << installed.result.firstText() << '\n';
            return kFailed;
        }
        print(installed.fonts);
        return kOk;
    }
    const FontResult places = fontPlacesProblem();
    if (!places.ok()) {
        err << "lettrino-fonts: " << places.firstText() << '\n';
        return kFailed;
    }
    const InstalledFonts installed = installedFonts();
    if (installed.result.ok() && installed.fonts.isEmpty())
        return kOk; // nothing to remove, whoever asks
    if (changeWay() != ChangeWay::Direct) {
        err << kNeedAdminText;
        return kNoRights;
    }
    const RemovedFonts removed = uninstallAllFonts();
    print(removed.removed);
    if (!removed.result.ok()) {
        err << "lettrino-fonts: " << removed.result.text() << '\n';
        return kFailed;
    }
    return kOk;
}

// Starts this tool again through pkexec for the same change, with the terminal passed on (pkexec
// may ask for a password on it when the desktop has no dialog), and waits for it.
int changeThroughPolkit(const Invocation& invocation, const QString& baseDir, QTextStream& err) {
    FontHelperRequest request;
    request.change =
        invocation.command == QLatin1String("install") ? FontChange::Install : FontChange::Uninstall;
    request.collectionDir = QDir::cleanPath(baseDir);
    request.families = invocation.families;
    request.openType = invocation.openType;
    request.answer = invocation.resultLines ? HelperAnswer::ResultLines : HelperAnswer::Text;
    QProcess pkexec;
    pkexec.setProcessChannelMode(QProcess::ForwardedChannels);
    pkexec.setInputChannelMode(QProcess::ForwardedInputChannel);
    err.flush();
    pkexec.start(QString::fromLatin1(kPkexecPath), pkexecArguments(fontsHelperPath(), request));
    if (!pkexec.waitForStarted(-1)) {
        err << "lettrino-fonts: cannot start " << kPkexecPath << ": " << pkexec.errorString() << '\n';
        return kFailed;
    }
    pkexec.waitForFinished(-1);
    switch (helperOutcome(pkexec.exitStatus(), pkexec.exitCode())) {
    case HelperOutcome::Done:
        return kOk;
    case HelperOutcome::Refused:
        err << kNeedAdminText;
        return kNoRights;
    case HelperOutcome::Failed:
        break;
    }
    return pkexec.exitStatus() == QProcess::NormalExit && pkexec.exitCode() == kUsage ? kUsage : kFailed;
}

} // namespace

int main(int argc, char* argv[]) {
    // Started by pkexec for an ordinary user: known before anything else runs.
    const std::optional<CallerIdentity> caller = pkexecCaller();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LETTRINO_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    const std::optional<Invocation> parsed = parseArguments(app.arguments().mid(1), err);
    if (!parsed)
        return kUsage;
    const Invocation& invocation = *parsed;
    if (invocation.help) {
        out << kUsageText;
        return kOk;
    }
    if (invocation.version) {
        out << "lettrino-fonts " << QCoreApplication::applicationVersion() << '\n';
        return kOk;
    }

    if (invocation.collection.isEmpty()) {
        if (caller)
            return usageError(err, QStringLiteral("%1 is not done through pkexec").arg(invocation.command));
        return registryWideCommand(invocation, out, err);
    }

    std::optional<PrivilegedFontStore> privileged;
    std::optional<ScopedIdentity> asCaller;
    if (caller) {
        // Only the system's places (or the tests' override), never the caller's environment;
        // everything from here on is read with the caller's rights.
        const FontResult places = pinPrivilegedPlaces();
        if (!places.ok()) {
            err << "lettrino-fonts: " << places.firstText() << '\n';
            return kFailed;
        }
        if (!QDir::isAbsolutePath(invocation.collection))
            return usageError(err, QStringLiteral("through pkexec the collection must be an absolute path"));
        privileged.emplace(*caller);
        setFontStore(&*privileged);
        asCaller.emplace(*caller);
    }

    const QString& collection = invocation.collection;
    const QString& command = invocation.command;
    const QStringList& families = invocation.families;
    const bool openType = invocation.openType;
    if (!QFileInfo(collection).isDir()) {
        err << "lettrino-fonts: " << collection << " is not a directory\n";
        return kFailed;
    }
    const QString baseDir = QDir(collection).absolutePath() + u'/';
    FontObjects fonts;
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
    // Through pkexec already: no second round through polkit.
    const ChangeWay way =
        caller ? (fontStore().hasRights() ? ChangeWay::Direct : ChangeWay::None) : changeWay();
    if (way == ChangeWay::None) {
        err << kNeedAdminText;
        return kNoRights;
    }
    if (way == ChangeWay::Polkit)
        return changeThroughPolkit(invocation, baseDir, err);

    int status = kOk;
    for (const QString& name : families) {
        auto match = std::find_if(fonts.begin(), fonts.end(),
                                  [&](const auto& font) { return font->fontName() == name; });
        if (match == fonts.end()) {
            err << "lettrino-fonts: no family " << name << " in the catalogue\n";
            status = kFailed;
            if (invocation.resultLines) {
                FamilyOutcome missing;
                missing.family = {FontError::NothingToInstall,
                                  QStringLiteral("no family %1 in the catalogue").arg(name)};
                out << familyResultLines(name, missing, false);
            }
            continue;
        }
        TFontObject& font = **match;
        const FamilyOutcome outcome =
            command == QLatin1String("install")
                ? installFamily(font, openType ? InstallFormat::OpenType : InstallFormat::TrueType,
                                fontStore())
                : uninstallFamily(font, fontStore());
        const FontResult result = outcome.result();
        if (!result.ok()) {
            err << "lettrino-fonts: " << name << ": " << result.text() << '\n';
            status = kFailed;
        }
        const bool installed = font.checkInstalled();
        if (invocation.resultLines)
            out << familyResultLines(font.fontName(), outcome, installed);
        else
            out << font.fontName() << '\t' << (installed ? "installed" : "not installed") << '\n';
    }
    return status;
}
