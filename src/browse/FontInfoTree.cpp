#include "browse/FontInfoTree.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QUrl>

namespace {
// The licence address rows carry their address for opening.
constexpr int kUrlRole = Qt::UserRole + 1;
} // namespace

FontInfoTree::FontInfoTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("FontInfoTree"));
    setAccessibleName(tr("Styles and what their files say"));
    setColumnCount(2);
    setHeaderHidden(true);
    setWordWrap(true);
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemActivated, this, [](QTreeWidgetItem* item) {
        const QUrl url(item->data(1, kUrlRole).toString());
        if (url.isValid() &&
            (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            QDesktopServices::openUrl(url);
    });
}

QString FontInfoTree::formatText(FontOutlines outlines) {
    return outlines == FontOutlines::PostScript ? tr("OpenType with PostScript outlines")
                                                : tr("TrueType outlines");
}

QList<std::pair<QString, QString>> FontInfoTree::rowsOf(const FontInfo& info) {
    QList<std::pair<QString, QString>> rows;
    if (!info.isRead()) {
        rows.append({tr("File"), tr("The file cannot be read.")});
        return rows;
    }
    const auto add = [&rows](const QString& label, const QString& value) {
        if (!value.isEmpty())
            rows.append({label, value});
    };
    add(tr("Full name"), info.fullName);
    add(tr("Style"), info.style);
    add(tr("Version"), info.version);
    if (!info.designer.isEmpty())
        add(tr("Designer"), info.designer);
    else
        add(tr("Maker"), info.maker);
    add(tr("Licence"), info.licence);
    add(tr("Licence address"), info.licenceUrl);
    add(tr("Copyright"), info.copyright);
    add(tr("Format"), formatText(info.outlines));
    add(tr("Glyphs"), QLocale().toString(info.glyphCount));
    QStringList systems;
    for (const QFontDatabase::WritingSystem system : info.writingSystems)
        systems.append(QFontDatabase::writingSystemName(system));
    add(tr("Writing systems"), systems.join(QStringLiteral(", ")));
    return rows;
}

void FontInfoTree::setStyles(const QList<Style>& styles) {
    clear();
    for (const Style& style : styles) {
        auto* branch = new QTreeWidgetItem(this, {style.fileName});
        branch->setFirstColumnSpanned(true);
        QFont bold = font();
        bold.setBold(true);
        branch->setFont(0, bold);
        for (const auto& [label, value] : rowsOf(style.info)) {
            auto* row = new QTreeWidgetItem(branch, {label, value});
            row->setToolTip(1, value);
            if (label == tr("Licence address"))
                row->setData(1, kUrlRole, value);
        }
        if (!style.info.isRead())
            branch->child(0)->setToolTip(1, style.info.problem);
    }
    if (topLevelItemCount() > 0) {
        topLevelItem(0)->setExpanded(true);
        setCurrentItem(topLevelItem(0));
    }
}
