// lettrino-fonts COLLECTION list
// lettrino-fonts [--user] [--opentype] [--result-lines] COLLECTION install|uninstall FAMILY...
// lettrino-fonts [--user] installed|uninstall-all
//
// Run by root (or someone who may write the places) it changes the fonts itself. Run by anyone
// else it asks polkit through pkexec, which starts it again as root: it then reads as the caller
// and changes only the system's places (see PrivilegedFontStore). With --user it changes the
// user's own places, with the user's rights, never through pkexec.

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
#include "install/InstallPlace.h"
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
    "       lettrino-fonts [--user] [--opentype] [--result-lines] COLLECTION install FAMILY...\n"
    "       lettrino-fonts [--user] [--result-lines] COLLECTION uninstall FAMILY...\n"
    "       lettrino-fonts [--user] installed\n"
    "       lettrino-fonts [--user] uninstall-all\n"
    "\n"
    "Lists, installs or removes font families of a Lettrino collection (the directory that holds\n"
    "sys/fonts.txt) for every user of this machine, or with --user just for you.\n"
    "\n"
    "  list         one line per family in catalogue order: the name, a tab, then where it is\n"
    "               installed: \"installed for all users\", \"installed for you\", \"installed for\n"
    "               all users and for you\" or \"not installed\"\n"
    "  install      installs the named families (exact names from the catalogue); a family\n"
    "               without files of the format asked for gets the files of the other format\n"
    "  uninstall    removes the named families\n"
    "  installed    one line per font file the font registry records, from any collection: its\n"
    "               registry name, a tab, its file name in the Fonts folder\n"
    "  uninstall-all\n"
    "               removes every one of them (needs root; not through polkit), printing the\n"
    "               same line for each\n"
    "  --user       installs, removes or lists the fonts just for you: in your own Fonts folder\n"
    "               $XDG_DATA_HOME/fonts/lettrino/ with its registry $XDG_DATA_HOME/lettrino/fonts.reg\n"
    "               (default ~/.local/share), with your own rights; no password is asked for\n"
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
    "Fonts for all users go to LETTRINO_FONTS_DIR (default /usr/local/share/fonts/lettrino/), the\n"
    "font registry to LETTRINO_FONT_REGISTRY (default /var/lib/lettrino/fonts.reg). When you may\n"
    "not change them, polkit is asked (an administrator's password); the change is then made in\n"
    "the system's places, whatever these variables say.\n"
    "\n"
    "Exit status: 0 every variant of every named family was installed or removed; 1 a family was\n"
    "not found or not wholly done, the Fonts folder or registry is not what it must be (a file\n"
    "where a folder belongs, ...), or the collection has no catalogue; 2 bad usage; 77 no rights\n"
    "to change the fonts (nothing was changed).\n";

// What is possible when the fonts for all users cannot be changed.
const char* const kNoWayText =
    "lettrino-fonts: changing the fonts for all users needs root, or an administrator's password\n"
    "through polkit, which is not set up for this lettrino-fonts; --user changes them just for you\n";
const char* const kRefusedText =
    "lettrino-fonts: polkit did not allow the change for all users (no administrator's password);\n"
    "--user changes the fonts just for you\n";
const char* const kUninstallAllText =
    "lettrino-fonts: uninstall-all for all users needs root; --user uninstall-all removes what was\n"
    "installed just for you\n";
const char* const kUserPlacesText =
    "lettrino-fonts: your own Fonts folder or font registry cannot be written\n";

// Where a family is installed, as list and the lines after a change say it.
QString whereInstalled(const TFontObject& font, InstallPlace only, bool bothPlaces) {
    const bool machineWide =
        (bothPlaces || only == InstallPlace::MachineWide) && isInstalledIn(font, InstallPlace::MachineWide);
    const bool perUser =
        (bothPlaces || only == InstallPlace::PerUser) && isInstalledIn(font, InstallPlace::PerUser);
    if (machineWide && perUser)
        return QStringLiteral("installed for all users and for you");
    if (machineWide)
        return QStringLiteral("installed for all users");
    if (perUser)
        return QStringLiteral("installed for you");
    return QStringLiteral("not installed");
}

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
    InstallPlace place = InstallPlace::MachineWide;
    bool help = false;
    bool version = false;
};

// Options before "--": --user, --opentype, --result-lines, --help, -h, --version; everything else
// is positional.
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
        } else if (!optionsEnded && arg == QLatin1String("--user")) {
            invocation.place = InstallPlace::PerUser;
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
        if (!invocation.families.isEmpty() || invocation.openType ||
            invocation.place == InstallPlace::PerUser) {
            usageError(err,
                       QStringLiteral("list takes no families, no --opentype and no --user (it says where "
                                      "each family is installed)"));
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
    const InstallPlace place = invocation.place;
    if (invocation.command == QLatin1String("installed")) {
        const InstalledFonts installed = installedFonts(place);
        if (!installed.result.ok()) {
            err << "lettrino-fonts: " << installed.result.firstText() << '\n';
            return kFailed;
        }
        print(installed.fonts);
        return kOk;
    }
    const WayDecision way = processChangeWays().decide(place);
    if (!way.placesProblem.ok()) {
        err << "lettrino-fonts: " << way.placesProblem.firstText() << '\n';
        return kFailed;
    }
    const InstalledFonts installed = installedFonts(place);
    if (installed.result.ok() && installed.fonts.isEmpty())
        return kOk; // nothing to remove, whoever asks
    if (way.way != ChangeWay::Direct) {
        err << (place == InstallPlace::PerUser ? kUserPlacesText : kUninstallAllText);
        return kNoRights;
    }
    const RemovedFonts removed = uninstallAllFonts(place, processChangeWays().store(place));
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
        err << kRefusedText;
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

    // The user's own places are the caller's: never changed as root.
    if (caller && invocation.place == InstallPlace::PerUser)
        return usageError(err, QStringLiteral("--user is not done through pkexec"));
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
            out << font->fontName() << '\t' << whereInstalled(*font, InstallPlace::MachineWide, true) << '\n';
        return kOk;
    }

    if (openType && !checkFormatChoice(baseDir)) {
        err << "lettrino-fonts: " << collection << " has no OpenType files (no opentype directory)\n";
        return kUsage;
    }
    // A path of the wrong kind would otherwise read as missing rights.
    const InstallPlace place = invocation.place;
    FontStore& store = processChangeWays().store(place);
    const WayDecision decision = processChangeWays().decide(place);
    if (!decision.placesProblem.ok()) {
        err << "lettrino-fonts: " << decision.placesProblem.firstText() << '\n';
        return kFailed;
    }
    // Through pkexec already: no second round through polkit.
    const ChangeWay way = caller ? (store.hasRights() ? ChangeWay::Direct : ChangeWay::None) : decision.way;
    if (way == ChangeWay::None) {
        err << (place == InstallPlace::PerUser ? kUserPlacesText : kNoWayText);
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
        FamilyOutcome outcome;
        if (command == QLatin1String("install")) {
            const InstallFormat chosen = openType ? InstallFormat::OpenType : InstallFormat::TrueType;
            const std::optional<InstallFormat> format = formatToInstall(font, chosen);
            if (!format) {
                outcome.family = {
                    FontError::NothingToInstall,
                    QStringLiteral("%1 has no font files in this collection; nothing was installed")
                        .arg(name)};
            } else {
                if (*format != chosen)
                    err << "lettrino-fonts: " << name << " has no "
                        << (chosen == InstallFormat::OpenType ? "OpenType" : "TrueType") << " files; its "
                        << (*format == InstallFormat::OpenType ? "OpenType" : "TrueType")
                        << " files are installed\n";
                outcome = installFamily(font, *format, store);
            }
        } else {
            outcome = uninstallFamily(font, place, store);
        }
        const FontResult result = outcome.result();
        if (!result.ok()) {
            err << "lettrino-fonts: " << name << ": " << result.text() << '\n';
            status = kFailed;
        }
        // The place changed only: through pkexec the helper knows nothing of the caller's own places.
        if (invocation.resultLines)
            out << familyResultLines(font.fontName(), outcome, isInstalledIn(font, place));
        else
            out << font.fontName() << '\t' << whereInstalled(font, place, !caller) << '\n';
    }
    return status;
}
