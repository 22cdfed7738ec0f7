#include "browse/FamilyListModel.h"

#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"

FamilyListModel::FamilyListModel(const FontObjects& fonts, QObject* parent)
    : QAbstractListModel(parent), fFonts(fonts), fPictureFiles(fonts.size()),
      fInstalled(fonts.size(), Installed::Unknown) {}

int FamilyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fFonts.size());
}

TFontObject* FamilyListModel::family(int row) const {
    if (row < 0 || row >= int(fFonts.size()))
        return nullptr;
    return fFonts[std::size_t(row)].get();
}

QString FamilyListModel::pictureFile(int row) const {
    const TFontObject* font = family(row);
    if (!font)
        return {};
    QString& file = fPictureFiles[std::size_t(row)];
    if (file.isEmpty())
        file = previewFile(*font);
    return file;
}

bool FamilyListModel::isInstalled(int row) const {
    const TFontObject* font = family(row);
    if (!font)
        return false;
    Installed& state = fInstalled[std::size_t(row)];
    if (state == Installed::Unknown)
        state = font->checkInstalled() ? Installed::Yes : Installed::No;
    return state == Installed::Yes;
}

QVariant FamilyListModel::data(const QModelIndex& index, int role) const {
    TFontObject* font = index.isValid() ? family(index.row()) : nullptr;
    if (!font)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case NameRole:
        return font->fontName();
    case FamilyRole:
        return QVariant::fromValue(static_cast<void*>(font));
    case PictureFileRole:
        return pictureFile(index.row());
    case InstalledRole:
        return isInstalled(index.row());
    default:
        return {};
    }
}

bool FamilyListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != InstalledRole || !index.isValid() || !family(index.row()))
        return false;
    const Installed state = value.toBool() ? Installed::Yes : Installed::No;
    Installed& held = fInstalled[std::size_t(index.row())];
    if (held == state)
        return true;
    held = state;
    Q_EMIT dataChanged(index, index, {InstalledRole});
    return true;
}

Qt::ItemFlags FamilyListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No editing, no dragging: tiles are only chosen.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> FamilyListModel::roleNames() const {
    return {{FamilyRole, "family"},
            {PictureFileRole, "filename"},
            {NameRole, "fontName"},
            {InstalledRole, "isInstalled"}};
}
