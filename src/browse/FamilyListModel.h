#pragma once
// The families of the catalogue as both browsing windows see them, one row per family in catalogue
// order (a family's row is its index in FontList: its cover's Tag, its tile's place). The model
// shows the main window's font objects and owns none of them; the cover flow and the tile grid
// observe the one model, and each window's install toggle changes it.
//
// What a row shows (its preview file, its installed state, the formats its files are present in)
// is found on first use rather than for every family at set-up, so that a large collection costs
// only what is on screen. A row's installed state is read from the system once, when it is first
// needed, and then only changes through setInstalled(), refreshInstalled() or setData(): a family
// installed by another program keeps its mark until then. Every change of it is reported by
// dataChanged with InstalledRole, which is how the covers' and the tiles' marks follow it.

#include "collection/Catalogue.h"
#include "install/InstallFormat.h"

#include <QAbstractListModel>
#include <QFlags>
#include <QSize>

#include <optional>
#include <vector>

class FamilySearch;
class TFontObject;

class FamilyListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        FamilyRole = Qt::UserRole + 1, // the TFontObject*, as a pointer
        PictureFileRole,               // the full path of the preview picture ("filename")
        NameRole,                      // the family's name ("fontName")
        InstalledRole,                 // whether the family counts as installed ("isInstalled")
        FormatsRole,                   // the formats its files are present in, as int(Formats)
        // What the row's cover or tile shows: its preview picture's file, or while the user's own
        // text is shown, the key of its text picture (browse/FamilyTextPicture.h).
        PictureRole,
    };

    // The formats of which a family has files in the collection: TrueType when a variant's file is
    // in truetype/, OpenType when one is in opentype/.
    enum Format { TrueTypeFiles = 1, OpenTypeFiles = 2 };
    Q_DECLARE_FLAGS(Formats, Format)

    // `fonts` outlives the model (the main window keeps it for the whole run).
    explicit FamilyListModel(const FontObjects& fonts, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only InstalledRole can be set; a value equal to the one held changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    const FontObjects& fonts() const { return fFonts; }
    // The family of `row`; null outside the rows.
    TFontObject* family(int row) const;
    // The row of `font`; -1 when it is none of the model's.
    int rowOf(const TFontObject* font) const;
    QString pictureFile(int row) const;
    // What the row shows (PictureRole).
    QString picture(int row) const;
    Formats formats(int row) const;

    // The installed state the row shows (read from the system on first use).
    bool isInstalled(int row) const;
    // Sets the state the row shows; dataChanged when it changed.
    void setInstalled(int row, bool installed);
    // Reads the family's state from the system anew and shows it; returns it.
    bool refreshInstalled(int row);

    // What finding and filtering these families goes by (their folded names, writing systems and
    // the fonts of this computer from elsewhere), for the collection of the base directory; made
    // on first use, its background work started by its start().
    FamilySearch& search();

    // Every row shows `text` drawn from its family's regular style in `format` (else the one
    // present), in pictures of `pictureSize`, in place of its preview; an empty text brings the
    // previews back. dataChanged with PictureRole for every row when it changes.
    void setShownText(const QString& text, InstallFormat format, QSize pictureSize);
    QString shownText() const { return fShownText; }

private:
    enum class Installed : signed char { Unknown, No, Yes };

    const FontObjects& fFonts;
    mutable std::vector<QString> fPictureFiles;
    mutable std::vector<Installed> fInstalled;
    // -1 until asked.
    mutable std::vector<signed char> fFormats;
    FamilySearch* fSearch = nullptr; // a child, made on first use
    QString fShownText;
    InstallFormat fTextFormat = InstallFormat::TrueType;
    QSize fPictureSize;
    // Each row's regular style's file for fTextFormat, looked for on first use.
    mutable std::vector<std::optional<QString>> fRegularFiles;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FamilyListModel::Formats)
