#include "CollectionWriter.h"

#include "CatalogueText.h"
#include "MkCollectionLog.h"
#include "PicturePainter.h"
#include "PreviewMaker.h"
#include "fontfolder/TranslationText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <cstdlib>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

CollectionWriter::CollectionWriter(CollectionSettings settings, const SystemFonts& systemFonts)
    : fSettings(std::move(settings)), fSystemFonts(systemFonts) {
    if (!fSettings.outDir.endsWith(u'/'))
        fSettings.outDir += u'/';
}

QList<LinkEntry> CollectionWriter::knownProjectLinks(const QList<PlannedFamily>& families) {
    struct Project {
        const char* prefix;
        LinkEntry link;
    };
    static const QList<Project> projects = {
        {"DejaVu",
         {QStringLiteral("https://dejavu-fonts.github.io/"), QStringLiteral("DejaVu-Schriften"),
          QStringLiteral("DejaVu fonts")}},
        {"Liberation",
         {QStringLiteral("https://github.com/liberationfonts/liberation-fonts"),
          QStringLiteral("Liberation-Schriften"), QStringLiteral("Liberation fonts")}},
        {"TeX Gyre",
         {QStringLiteral("https://www.gust.org.pl/projects/e-foundry/tex-gyre"),
          QStringLiteral("TeX-Gyre-Schriften"), QStringLiteral("TeX Gyre fonts")}},
        {"Noto",
         {QStringLiteral("https://fonts.google.com/noto"), QStringLiteral("Noto-Schriften"),
          QStringLiteral("Noto fonts")}},
    };
    QList<LinkEntry> links;
    for (const Project& p : projects) {
        const bool used = std::any_of(families.begin(), families.end(), [&](const PlannedFamily& f) {
            return f.name.startsWith(QLatin1String(p.prefix), Qt::CaseInsensitive);
        });
        if (used)
            links += p.link;
    }
    return links;
}

bool CollectionWriter::writeBytes(const QString& relative, const QByteArray& bytes, WriteResult& result) {
    const QString path = fSettings.outDir + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.errors += QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool CollectionWriter::writeImage(const QString& relative, const QImage& image, WriteResult& result) {
    const QString path = fSettings.outDir + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Quality 60 is zlib level 3: about half the time of the default level for a few per cent more
    // bytes, and collections hold thousands of pictures.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG", 60) || !file.commit()) {
        result.errors += QStringLiteral("%1: cannot write the picture (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool CollectionWriter::copyFont(const QString& source, const QString& relative, WriteResult& result) {
    const QString target = fSettings.outDir + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        result.errors += QStringLiteral("%1 -> %2: %3")
                             .arg(source, target, in.isOpen() ? out.errorString() : in.errorString());
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            result.errors += QStringLiteral("%1 -> %2: copy failed").arg(source, target);
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        result.errors += QStringLiteral("%1: %2").arg(target, out.errorString());
        return false;
    }
    // Readable by every user whatever the umask, like the files a collection medium carries.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther);
    return true;
}

QByteArray CollectionWriter::linkListText(LinkLanguage language) const {
    // A line is cut at its first blank: the target before it, the caption after it.
    QString text;
    for (const LinkEntry& link : fSettings.links)
        text += link.target + u' ' + (language == LinkLanguage::English ? link.captionEn : link.captionDe) +
                QLatin1String("\r\n");
    return kBom + text.toUtf8();
}

WriteResult CollectionWriter::write(const QList<PlannedFamily>& families, const WriteListener& listener) {
    WriteResult result;
    if (!QDir().mkpath(fSettings.outDir)) {
        result.errors += QStringLiteral("%1: cannot create the directory").arg(fSettings.outDir);
        return result;
    }
    PreviewMaker maker(fSystemFonts, fSettings.pictureSize);
    QList<CatalogueFamily> catalogue;
    qsizetype done = 0;
    for (const PlannedFamily& family : families) {
        const auto leaveOut = [&](const QString& reason) {
            for (const QString& source : family.sources())
                result.skipped +=
                    SkippedFile{source, QStringLiteral("family \"%1\": %2").arg(family.name, reason)};
        };
        const PlannedVariant& shown = previewVariant(family);
        const QString face = previewSource(shown);
        const Preview preview =
            maker.preview(family.name, face, FaceStyle{shown.weight, shown.italic}, shown.characters);
        for (const QString& note : preview.notes)
            result.notes += QStringLiteral("%1: %2").arg(family.name, note);

        QStringList written;
        bool whole = !preview.image.isNull();
        CatalogueFamily entry{family.name, {}};
        int fontFiles = 0;
        const auto put = [&](bool ok, const QString& relative) {
            if (ok)
                written += fSettings.outDir + relative;
            whole = whole && ok;
        };
        for (const PlannedVariant& v : family.variants) {
            if (!whole)
                break;
            if (!v.trueTypeSource.isEmpty()) {
                const QString relative = QStringLiteral("truetype/%1.ttf").arg(v.stem);
                put(copyFont(v.trueTypeSource, relative, result), relative);
                ++fontFiles;
            }
            if (!v.openTypeSource.isEmpty()) {
                const QString relative = QStringLiteral("opentype/%1.otf").arg(v.stem);
                put(copyFont(v.openTypeSource, relative, result), relative);
                ++fontFiles;
            }
            entry.variants += CatalogueVariant{v.styleKey, v.registryName, v.stem};
        }
        if (whole) {
            const QString relative = QStringLiteral("images/%1.png").arg(family.name);
            put(writeImage(relative, preview.image, result), relative);
        }

        if (preview.image.isNull()) {
            leaveOut(preview.problem);
        } else if (!whole) {
            for (const QString& path : std::as_const(written))
                QFile::remove(path);
            leaveOut(QStringLiteral("a file could not be written (see the errors)"));
        } else {
            catalogue += entry;
            ++result.families;
            ++result.previews;
            result.fontFiles += fontFiles;
            qCDebug(lcMkCollection) << "wrote family" << family.name;
            if (listener.familyWritten)
                listener.familyWritten(family, preview.text);
        }
        if (listener.progress)
            listener.progress(++done, families.size());
    }
    if (catalogue.isEmpty()) {
        result.errors += QStringLiteral("no family could be written; no catalogue written");
        return result;
    }

    writeBytes(QStringLiteral("setup.lng"), translationText(), result);
    const QSize logoSize(250, 100);
    writeImage(
        QStringLiteral("sys/logo.png"),
        maker.logo(fSettings.collectionName, QStringLiteral("Schriftensammlung"), logoSize, result.notes),
        result);
    writeImage(
        QStringLiteral("sys/") + englishLogoName(),
        maker.logo(fSettings.collectionName, QStringLiteral("Font collection"), logoSize, result.notes),
        result);
    writeImage(QStringLiteral("sys/checkmark.png"), PicturePainter::checkmark(QSize(64, 64)), result);
    writeBytes(QStringLiteral("sys/urls.txt"), linkListText(LinkLanguage::German), result);
    writeBytes(QStringLiteral("sys/") + englishLinkListName(), linkListText(LinkLanguage::English), result);
    // Last, so that a run that stops early leaves no catalogue that names what is not there.
    writeBytes(QStringLiteral("sys/fonts.txt"), catalogueText(catalogue), result);
    return result;
}
