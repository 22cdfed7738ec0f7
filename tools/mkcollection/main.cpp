// mkcollection: builds a Lettrino collection directory from font files.

#include "CollectionPlan.h"
#include "CollectionWriter.h"
#include "FontScanner.h"
#include "SafeNames.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

void report(const QString& line) {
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

} // namespace

int main(int argc, char* argv[]) {
    // Pictures are painted into images; no window system is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mkcollection"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a Lettrino collection directory from font files: truetype/ and opentype/ with the fonts,\n"
        "images/ with one preview per family, sys/fonts.txt (the catalogue), setup.lng (German and\n"
        "English texts), sys/logo.png, sys/checkmark.png and sys/urls.txt. Family, style and full names\n"
        "are read from the font files. Files that cannot be read are reported and skipped."));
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
    parser.addOptions({sizeOption, nameOption, linkOption});
    parser.addPositionalArgument(QStringLiteral("OUTDIR"),
                                 QStringLiteral("The collection directory to write."));
    parser.addPositionalArgument(
        QStringLiteral("FONTS"),
        QStringLiteral("Font directories (searched for .ttf and .otf) or font files."),
        QStringLiteral("FONTS..."));
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2) {
        report(
            QStringLiteral("need an output directory and at least one font directory or file (see --help)"));
        return 2;
    }
    CollectionSettings settings;
    settings.outDir = positional.front();
    if (!parseSize(parser.value(sizeOption), settings.pictureSize)) {
        report(QStringLiteral("--size wants WIDTHxHEIGHT between 16x16 and 4096x4096, not \"%1\"")
                   .arg(parser.value(sizeOption)));
        return 2;
    }
    settings.collectionName = safeField(parser.value(nameOption));
    for (const QString& text : parser.values(linkOption)) {
        LinkEntry link;
        if (!parseLink(text, link)) {
            report(QStringLiteral("--link wants \"URL CAPTION\", not \"%1\"").arg(text));
            return 2;
        }
        settings.links += link;
    }

    FontScanner scanner;
    const QList<FontFace> faces = scanner.scan(positional.mid(1));
    for (const QString& problem : scanner.problems())
        report(problem);
    const CollectionPlan plan(faces);
    for (const QString& note : plan.notes())
        report(note);
    if (plan.families().isEmpty()) {
        report(QStringLiteral("no font could be read; nothing written"));
        return 1;
    }
    if (settings.links.isEmpty())
        settings.links = CollectionWriter::knownProjectLinks(plan.families());

    int files = 0;
    for (const PlannedFamily& family : plan.families()) {
        int withoutTrueType = 0;
        for (const PlannedVariant& v : family.variants) {
            files += v.trueTypeSource.isEmpty() ? 0 : 1;
            files += v.openTypeSource.isEmpty() ? 0 : 1;
            withoutTrueType += v.trueTypeSource.isEmpty() ? 1 : 0;
        }
        // The program installs TrueType unless the user picks OpenType; say where that finds nothing.
        if (withoutTrueType > 0)
            report(QStringLiteral("note: %1 of %2 styles of %3 exist only as OpenType")
                       .arg(withoutTrueType)
                       .arg(family.variants.size())
                       .arg(family.name));
    }

    CollectionWriter writer(settings);
    const bool written = writer.write(plan.families());
    for (const QString& error : writer.errors())
        report(error);
    std::printf("mkcollection: %lld families, %d font files in %s\n",
                static_cast<long long>(plan.families().size()), files, qPrintable(settings.outDir));
    return written ? 0 : 1;
}
