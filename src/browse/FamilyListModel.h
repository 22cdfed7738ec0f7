#pragma once
// The families of the catalogue as the list window's tiles see them, one row per family in
// catalogue order. The model shows the main window's font objects and owns none of them.
//
// What a tile is bound to (its preview file, name and installed state) is found on first use
// rather than for every family at set-up, so that a large collection costs only what is on screen.
// A row's installed state is read from the system once, when the tile first needs it, and then
// only changes through setData (after a toggle): a family installed by another program keeps its
// mark until then.

#include "collection/Catalogue.h"

#include <QAbstractListModel>

#include <vector>

class TFontObject;

class FamilyListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        FamilyRole = Qt::UserRole + 1, // the TFontObject*, as a pointer
        PictureFileRole,               // the full path of the preview picture ("filename")
        NameRole,                      // the family's name ("fontName")
        InstalledRole,                 // whether the family counts as installed ("isInstalled")
    };

    // `fonts` outlives the model (the main window keeps it for the whole run).
    explicit FamilyListModel(const FontObjects& fonts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only InstalledRole can be set; a value equal to the one held changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    TFontObject* family(int row) const;
    QString pictureFile(int row) const;
    bool isInstalled(int row) const;

private:
    enum class Installed : signed char { Unknown, No, Yes };

    const FontObjects& fFonts;
    mutable std::vector<QString> fPictureFiles;
    mutable std::vector<Installed> fInstalled;
};
