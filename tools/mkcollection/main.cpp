// mkcollection: builds a Lettrino collection directory from font files.

#include "CollectionWriter.h"
#include "IsolatedFontConfig.h"
#include "ProgressLine.h"
#include "RunReport.h"
#include "SystemFonts.h"
#include "fontfolder/CollectionPlan.h"
#include "fontfolder/FontScanner.h"
#include "fontfolder/SafeNames.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

void usageError(const QString& line) {
    std::fprintf(stderr, "mkcollection: %s\n", qPrintable(line));
}

bool parseSize(const QString& text, QSize& size) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() >= 16 && size.height() >= 16 && size.width() <= 4096 && size.height() <= 4096;
}

// "URL CAPTION" or "URL GERMAN|ENGLISH": the target must be one word, as the link list cuts each
// line at its first blank.
bool parseLink(const QString& text, LinkEntry& link) {
    const QString trimmed = safeField(text);
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank <= 0)
        return false;
    link.target = trimmed.left(blank);
    const QString caption = trimmed.mid(blank + 1);
    const qsizetype bar = caption.lastIndexOf(u'|');
    link.captionDe = bar < 0 ? caption : caption.left(bar).trimmed();
    link.captionEn = bar < 0 ? caption : caption.mid(bar + 1).trimmed();
    return !link.captionDe.isEmpty() && !link.captionEn.isEmpty();
}

QtMessageHandler gQtHandler = nullptr;

// Qt warns whenever it will not shape a font for a script whose OpenType tables the font lacks,
// and when it cannot compute a font's minimum side bearings, which no preview line needs. The
// previews check every glyph they draw and lay such lines out glyph by glyph, so these warnings
// (one per font) would only bury the run's own report.
void filterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        (message.startsWith(QLatin1String("  OpenType support missing for")) ||
         message.startsWith(QLatin1String("Failed to compute left/right minimum bearings"))))
        return;
    if (gQtHandler)
        gQtHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures are painted into images; no window system is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The machine's fonts are read for names and the logo before Qt is given a font setup that
    // holds only the fonts being previewed.
    const SystemFonts systemFonts;
    const IsolatedFontConfig isolated;
    gQtHandler = qInstallMessageHandler(filterQtMessages);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mkcollection"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a Lettrino collection directory from font files: truetype/ and opentype/ with the fonts,\n"
        "images/ with one preview per family, sys/fonts.txt (the catalogue), setup.lng (German and\n"
        "English texts), sys/logo.png, sys/checkmark.png and sys/urls.txt. Family, style and full names\n"
        "are read from the font files. Each preview shows a sample in the writing system its font is\n"
        "made for (Latin, Devanagari, Arabic, Thai, ..., or the symbols of a symbol font), drawn only\n"
        "with characters the font has. Files that cannot be used are skipped; the summary at the end\n"
        "names each with its reason."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringList{QStringLiteral("s"), QStringLiteral("size")},
                                        QStringLiteral("Size of every preview picture (default 300x200)."),
                                        QStringLiteral("WxH"), QStringLiteral("300x200"));
    const QCommandLineOption nameOption(
        QStringList{QStringLiteral("n"), QStringLiteral("name")},
        QStringLiteral("Collection name drawn into the logo (default Lettrino)."), QStringLiteral("NAME"),
        QStringLiteral("Lettrino"));
    const QCommandLineOption linkOption(
        QStringList{QStringLiteral("l"), QStringLiteral("link")},
        QStringLiteral("A link button: \"URL CAPTION\" or \"URL GERMAN|ENGLISH\"; may be repeated.\n"
                       "Without it, the project pages of well-known free font families are listed."),
        QStringLiteral("LINK"));
    const QCommandLineOption verboseOption(
        QStringList{QStringLiteral("v"), QStringLiteral("verbose")},
        QStringLiteral("Print one line per family on standard output: its name, a tab, and the text its "
                       "preview shows (lines joined by \" / \")."));
    parser.addOptions({sizeOption, nameOption, linkOption, verboseOption});
    parser.addPositionalArgument(QStringLiteral("OUTDIR"),
                                 QStringLiteral("The collection directory to write."));
    parser.addPositionalArgument(
        QStringLiteral("FONTS"),
        QStringLiteral("Font directories (searched for .ttf and .otf) or font files."),
        QStringLiteral("FONTS..."));
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2) {
        usageError(
            QStringLiteral("need an output directory and at least one font directory or file (see --help)"));
        return 2;
    }
    CollectionSettings settings;
    settings.outDir = positional.front();
    if (!parseSize(parser.value(sizeOption), settings.pictureSize)) {
        usageError(QStringLiteral("--size wants WIDTHxHEIGHT between 16x16 and 4096x4096, not \"%1\"")
                       .arg(parser.value(sizeOption)));
        return 2;
    }
    settings.collectionName = safeField(parser.value(nameOption));
    for (const QString& text : parser.values(linkOption)) {
        LinkEntry link;
        if (!parseLink(text, link)) {
            usageError(QStringLiteral("--link wants \"URL CAPTION\", not \"%1\"").arg(text));
            return 2;
        }
        settings.links += link;
    }

    RunReport report;
    report.outDir = settings.outDir;
    const auto finish = [&](int status) {
        for (const QString& line : report.summary())
            std::fprintf(stderr, "%s\n", qPrintable(line));
        return status;
    };

    ProgressLine progress(stderr, ProgressLine::kindOf(stderr));
    FontScanner scanner;
    const QList<FontFace> faces = scanner.scan(positional.mid(1), [&](qsizetype done, qsizetype total) {
        progress.show("reading fonts", done, total);
    });
    progress.clear();
    report.warnings += scanner.inputProblems();
    report.skipped += scanner.skipped();
    const CollectionPlan plan(faces);
    report.skipped += plan.skipped();
    report.notes += plan.notes();
    if (plan.families().isEmpty()) {
        report.errors += QStringLiteral("no font could be read; nothing written");
        return finish(1);
    }
    if (settings.links.isEmpty())
        settings.links = CollectionWriter::knownProjectLinks(plan.families());

    for (const PlannedFamily& family : plan.families()) {
        int withoutTrueType = 0;
        for (const PlannedVariant& v : family.variants)
            withoutTrueType += v.trueTypeSource.isEmpty() ? 1 : 0;
        // The program installs TrueType unless the user picks OpenType; say where that finds nothing.
        if (withoutTrueType > 0)
            report.notes += QStringLiteral("%1 of %2 styles of %3 exist only as OpenType")
                                .arg(withoutTrueType)
                                .arg(family.variants.size())
                                .arg(family.name);
    }

    WriteListener listener;
    listener.progress = [&](qsizetype done, qsizetype total) {
        progress.show("writing families", done, total);
    };
    if (parser.isSet(verboseOption)) {
        listener.familyWritten = [&](const PlannedFamily& family, const PreviewText& shown) {
            progress.clear();
            std::printf("%s\t%s\n", qPrintable(family.name), qPrintable(shown.shown()));
            std::fflush(stdout);
        };
    }
    CollectionWriter writer(settings, systemFonts);
    const WriteResult written = writer.write(plan.families(), listener);
    progress.clear();
    report.families = written.families;
    report.fontFiles = written.fontFiles;
    report.previews = written.previews;
    report.skipped += written.skipped;
    report.notes += written.notes;
    report.errors += written.errors;
    return finish(written.errors.isEmpty() ? 0 : 1);
}
