#include "fontfolder/FolderCollection.h"

#include "collection/FontObject.h"
#include "fontfolder/SamplePictureSource.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

QString folderOf(const QString& file) {
    return QFileInfo(file).absolutePath() + u'/';
}

QString stemOf(const QString& file) {
    return QFileInfo(file).completeBaseName();
}

// The folder holding most of the files (the first such in the variants' order).
QString commonFolder(const QStringList& files) {
    QHash<QString, int> counts;
    QString best;
    int most = 0;
    for (const QString& file : files) {
        const int n = ++counts[folderOf(file)];
        if (n > most) {
            most = n;
            best = folderOf(file);
        }
    }
    return best;
}

QString variantRecord(const PlannedVariant& variant, const QString& fileName) {
    // The fields as the catalogue's grammar cuts them: a field with a ";" or a quote is quoted.
    const auto field = [](const QString& text) {
        if (!text.contains(u';') && !text.contains(u'"'))
            return text;
        QString quoted = text;
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    };
    return field(variant.styleKey) + u';' + field(variant.registryName) + u';' + field(fileName);
}

} // namespace

FolderCollection folderCollection(const FolderScan& scan, QSize previewSize) {
    FolderCollection collection;
    collection.families.reserve(std::size_t(scan.families.size()));
    for (const FolderFamily& folderFamily : scan.families) {
        const PlannedFamily& family = folderFamily.family;
        QStringList trueType;
        QStringList openType;
        for (const PlannedVariant& v : family.variants) {
            if (!v.trueTypeSource.isEmpty())
                trueType += v.trueTypeSource;
            if (!v.openTypeSource.isEmpty())
                openType += v.openTypeSource;
        }
        const QString trueTypeDir = commonFolder(trueType);
        const QString openTypeDir = commonFolder(openType);
        QStringList records;
        for (const PlannedVariant& v : family.variants) {
            const bool hasTrueType = !v.trueTypeSource.isEmpty() && folderOf(v.trueTypeSource) == trueTypeDir;
            const bool hasOpenType = !v.openTypeSource.isEmpty() && folderOf(v.openTypeSource) == openTypeDir;
            const QString name = hasTrueType ? stemOf(v.trueTypeSource) : stemOf(v.openTypeSource);
            if (!hasTrueType && !hasOpenType) {
                collection.notes +=
                    QStringLiteral("family \"%1\": %2 left out, its files lie apart from the "
                                   "family's others (%3)")
                        .arg(family.name, v.styleKey,
                             QStringList{v.trueTypeSource, v.openTypeSource}.join(u' ').trimmed());
                continue;
            }
            // One file name per variant names both its files.
            if (hasTrueType && !v.openTypeSource.isEmpty() &&
                (!hasOpenType || stemOf(v.openTypeSource) != name))
                collection.notes += QStringLiteral("family \"%1\": the OpenType file %2 of %3 left out, its "
                                                   "name or folder differs from its TrueType file's")
                                        .arg(family.name, v.openTypeSource, v.styleKey);
            else if (!hasTrueType && !v.trueTypeSource.isEmpty())
                collection.notes += QStringLiteral("family \"%1\": the TrueType file %2 of %3 left out, its "
                                                   "folder differs from the family's others")
                                        .arg(family.name, v.trueTypeSource, v.styleKey);
            records += variantRecord(v, name);
            collection.hasOpenType =
                collection.hasOpenType || (hasOpenType && (!hasTrueType || stemOf(v.openTypeSource) == name));
        }
        auto font = std::make_unique<TFontObject>();
        font->setFontName(family.name);
        font->setFontPath(trueTypeDir.isEmpty() ? openTypeDir : trueTypeDir);
        font->setFontPathOpenType(openTypeDir.isEmpty() ? trueTypeDir : openTypeDir);
        font->setVariants(records);
        font->setDrawnPreview(
            samplePictureKey({folderFamily.regularFile, family.name, folderFamily.samples, previewSize}),
            previewSize);
        collection.families.push_back(std::move(font));
    }
    return collection;
}

QImage folderLogo(const QString& folderName, const QString& summary, QSize maxSize) {
    if (maxSize.isEmpty())
        return {};
    QFont nameFont;
    nameFont.setPixelSize(26);
    nameFont.setBold(true);
    QFont summaryFont;
    summaryFont.setPixelSize(13);
    constexpr int kMargin = 16;
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF summaryMetrics(summaryFont);
    const int textWidth = maxSize.width() - 2 * kMargin;
    const QString name = nameMetrics.elidedText(folderName, Qt::ElideMiddle, textWidth);
    const QString line = summaryMetrics.elidedText(summary, Qt::ElideRight, textWidth);
    const qreal width = std::max(nameMetrics.horizontalAdvance(name), summaryMetrics.horizontalAdvance(line));
    const QSize size(std::min(maxSize.width(), int(std::ceil(width)) + 2 * kMargin),
                     std::min(maxSize.height(),
                              int(std::ceil(nameMetrics.height() + summaryMetrics.height())) + 2 * kMargin));
    QImage logo(size, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Right-aligned, as the logo stands in the window's top right corner.
    const QRectF text(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    painter.setPen(QColor(235, 235, 235));
    painter.setFont(nameFont);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, name);
    painter.setPen(QColor(160, 160, 160));
    painter.setFont(summaryFont);
    painter.drawText(text, Qt::AlignRight | Qt::AlignBottom, line);
    return logo;
}

QImage folderCheckMark(QSize size) {
    if (size.isEmpty())
        return {};
    QImage mark(size, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    // A round disc whatever the picture's shape, with room around it as a drawn mark has.
    const qreal d = std::min(size.width(), size.height()) * 0.7;
    const QRectF disc((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 160, 67));
    painter.drawEllipse(disc);
    painter.setPen(QPen(QColor(250, 250, 250), d / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const auto at = [&disc](qreal x, qreal y) {
        return QPointF(disc.left() + x * disc.width(), disc.top() + y * disc.height());
    };
    painter.drawPolyline(QPolygonF({at(0.28, 0.52), at(0.44, 0.68), at(0.72, 0.34)}));
    return mark;
}
