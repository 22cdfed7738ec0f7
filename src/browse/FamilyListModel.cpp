#include "browse/FamilyListModel.h"

#include "browse/FamilySearch.h"
#include "browse/FamilyTextPicture.h"
#include "browse/InstalledStateText.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "collection/globals.h"
#include "fontfiles/CoverageCache.h"
#include "install/FamilyOperation.h"
#include "install/InstallFormat.h"
#include "install/InstallPlace.h"

FamilyListModel::FamilyListModel(const FontObjects& fonts, QObject* parent)
    : QAbstractListModel(parent), fFonts(fonts), fPictureFiles(fonts.size()),
      fInstalled(fonts.size(), Installed::Unknown), fFormats(fonts.size(), -1) {}

int FamilyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fFonts.size());
}

TFontObject* FamilyListModel::family(int row) const {
    if (row < 0 || row >= int(fFonts.size()))
        return nullptr;
    return fFonts[std::size_t(row)].get();
}

int FamilyListModel::rowOf(const TFontObject* font) const {
    for (std::size_t i = 0; i < fFonts.size(); ++i) {
        if (fFonts[i].get() == font)
            return int(i);
    }
    return -1;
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

FamilyListModel::Formats FamilyListModel::formats(int row) const {
    const TFontObject* font = family(row);
    if (!font)
        return {};
    signed char& held = fFormats[std::size_t(row)];
    if (held < 0) {
        Formats found;
        if (hasFilesOf(*font, InstallFormat::TrueType))
            found |= TrueTypeFiles;
        if (hasFilesOf(*font, InstallFormat::OpenType))
            found |= OpenTypeFiles;
        held = static_cast<signed char>(found.toInt());
    }
    return Formats::fromInt(held);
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

void FamilyListModel::setInstalled(int row, bool installed) {
    if (!family(row))
        return;
    const Installed state = installed ? Installed::Yes : Installed::No;
    Installed& held = fInstalled[std::size_t(row)];
    if (held == state)
        return;
    held = state;
    const QModelIndex changed = index(row, 0);
    Q_EMIT dataChanged(changed, changed, {InstalledRole});
}

bool FamilyListModel::refreshInstalled(int row) {
    const TFontObject* font = family(row);
    if (!font)
        return false;
    const bool installed = font->checkInstalled();
    setInstalled(row, installed);
    return installed;
}

FamilySearch& FamilyListModel::search() {
    if (!fSearch) {
        const QString base = getBaseDir();
        fSearch = new FamilySearch(fFonts, base, coverageCacheFile(base), this);
    }
    return *fSearch;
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
    case Qt::AccessibleDescriptionRole:
        // What a screen reader says after the name, of a cover and of a tile: asked for one
        // family at a time, so the registries are read for it only then.
        if (!isInstalled(index.row()))
            return installedStateText(false);
        return installedPlacesText(installedFormatIn(*font, InstallPlace::MachineWide).has_value(),
                                   installedFormatIn(*font, InstallPlace::PerUser).has_value());
    case FormatsRole:
        return formats(index.row()).toInt();
    case PictureRole:
        return picture(index.row());
    default:
        return {};
    }
}

bool FamilyListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != InstalledRole || !index.isValid() || !family(index.row()))
        return false;
    setInstalled(index.row(), value.toBool());
    return true;
}

Qt::ItemFlags FamilyListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No editing, no dragging: tiles are only chosen.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> FamilyListModel::roleNames() const {
    return {{FamilyRole, "family"},         {PictureFileRole, "filename"}, {NameRole, "fontName"},
            {InstalledRole, "isInstalled"}, {FormatsRole, "formats"},      {PictureRole, "picture"}};
}

QString FamilyListModel::picture(int row) const {
    const TFontObject* font = family(row);
    if (!font || fShownText.isEmpty())
        return pictureFile(row);
    std::optional<QString>& regular = fRegularFiles[std::size_t(row)];
    if (!regular)
        regular = regularStyleFile(*font, fTextFormat);
    return familyTextPicture(*font, *regular, fShownText, fPictureSize);
}

void FamilyListModel::setShownText(const QString& text, InstallFormat format, QSize pictureSize) {
    if (text == fShownText && format == fTextFormat && pictureSize == fPictureSize)
        return;
    if (format != fTextFormat || fRegularFiles.size() != fFonts.size())
        fRegularFiles.assign(fFonts.size(), std::nullopt);
    fShownText = text;
    fTextFormat = format;
    fPictureSize = pictureSize;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {PictureRole});
}
