#include "CollectionWriter.h"

#include "CatalogueText.h"
#include "CollectionLog.h"
#include "PicturePainter.h"
#include "TranslationText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <cstdlib>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// The variant the preview is painted with: the regular upright one where there is one.
const PlannedVariant& previewVariant(const PlannedFamily& family) {
    const PlannedVariant* best = &family.variants.front();
    for (const PlannedVariant& v : family.variants) {
        const auto score = [](const PlannedVariant& x) {
            return std::abs(x.weight - 80) + (x.italic ? 1000 : 0);
        };
        if (score(v) < score(*best))
            best = &v;
    }
    return *best;
}

} // namespace

CollectionWriter::CollectionWriter(CollectionSettings settings) : fSettings(std::move(settings)) {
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

bool CollectionWriter::writeBytes(const QString& relative, const QByteArray& bytes) {
    const QString path = fSettings.outDir + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fErrors += QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool CollectionWriter::writeImage(const QString& relative, const QImage& image) {
    const QString path = fSettings.outDir + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        fErrors += QStringLiteral("%1: cannot write the picture (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool CollectionWriter::copyFont(const QString& source, const QString& relative) {
    const QString target = fSettings.outDir + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        fErrors += QStringLiteral("%1 -> %2: %3")
                       .arg(source, target, in.isOpen() ? out.errorString() : in.errorString());
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            fErrors += QStringLiteral("%1 -> %2: copy failed").arg(source, target);
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        fErrors += QStringLiteral("%1: %2").arg(target, out.errorString());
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

bool CollectionWriter::write(const QList<PlannedFamily>& families) {
    if (!QDir().mkpath(fSettings.outDir)) {
        fErrors += QStringLiteral("%1: cannot create the directory").arg(fSettings.outDir);
        return false;
    }
    bool ok = true;
    QList<CatalogueFamily> catalogue;
    for (const PlannedFamily& family : families) {
        CatalogueFamily entry{family.name, {}};
        for (const PlannedVariant& v : family.variants) {
            if (!v.trueTypeSource.isEmpty())
                ok = copyFont(v.trueTypeSource, QStringLiteral("truetype/%1.ttf").arg(v.stem)) && ok;
            if (!v.openTypeSource.isEmpty())
                ok = copyFont(v.openTypeSource, QStringLiteral("opentype/%1.otf").arg(v.stem)) && ok;
            entry.variants += CatalogueVariant{v.styleKey, v.registryName, v.stem};
        }
        const PlannedVariant& shown = previewVariant(family);
        const QString face = shown.trueTypeSource.isEmpty() ? shown.openTypeSource : shown.trueTypeSource;
        ok = writeImage(QStringLiteral("images/%1.png").arg(family.name),
                        PicturePainter::preview(face, family.name, fSettings.pictureSize)) &&
             ok;
        catalogue += entry;
        qCDebug(lcCollection) << "wrote family" << family.name;
    }

    ok = writeBytes(QStringLiteral("sys/fonts.txt"), catalogueText(catalogue)) && ok;
    ok = writeBytes(QStringLiteral("setup.lng"), translationText()) && ok;
    const QSize logoSize(250, 100);
    ok = writeImage(
             QStringLiteral("sys/logo.png"),
             PicturePainter::logo(fSettings.collectionName, QStringLiteral("Schriftensammlung"), logoSize)) &&
         ok;
    ok = writeImage(
             QStringLiteral("sys/") + englishLogoName(),
             PicturePainter::logo(fSettings.collectionName, QStringLiteral("Font collection"), logoSize)) &&
         ok;
    ok = writeImage(QStringLiteral("sys/checkmark.png"), PicturePainter::checkmark(QSize(64, 64))) && ok;
    ok = writeBytes(QStringLiteral("sys/urls.txt"), linkListText(LinkLanguage::German)) && ok;
    ok =
        writeBytes(QStringLiteral("sys/") + englishLinkListName(), linkListText(LinkLanguage::English)) && ok;
    return ok;
}
