#pragma once
// One cover of the cover flow: a layer standing in the window's scene whose surface shows a font
// family's preview picture with the installed mark in its lower right corner and a black line over
// its top row, and below it the picture mirrored, fading out within half the picture's height, on
// the surface background.
//
// The cover flow configures the layer (scene parent, size w x 2h, depth writing, background, Tag,
// the families model) and then binds the family once with setFontObject(), which fades the cover
// in. The surface's content follows from the family: it is built when it is first needed (drawn,
// hit, its pictures asked for, or looked at through image() or icon()), so that a collection of
// many families costs little until its covers come near the screen; the installed mark shows the
// state the families model holds for the cover's row (its Tag), and the picture is the one the
// model gives the row (its preview, or its text picture while the user's own text is shown).
// Afterwards only updateIcon() and updatePicture() change it, which the window calls when the
// model's state or picture of the row changes. Presses on the picture go
// to the handler set with setOnMouseDown(), with the picture element as sender and the point in
// its coordinates; the installed mark lets presses through to the picture.

#include "scene3d/Layer3D.h"

class FamilyListModel;
class TFontObject;
class Image2D;
class Layout2D;

class TCoverFont : public TLayer3D {
    Q_OBJECT
public:
    explicit TCoverFont(QObject* AOwner = nullptr);
    ~TCoverFont() override;

    TFontObject* FontObject() const { return FFontObject; }
    // Stores the family (its surface follows from it); then the cover fades in from 0.01 to 1 over
    // half a second.
    void setFontObject(TFontObject* obj);
    // The model whose row Tag holds the installed state the mark shows; not owned. Without one the
    // mark never shows.
    void setFamilies(const FamilyListModel* families) { fFamilies = families; }
    // Shows the installed mark while the family is installed, hides it otherwise.
    void updateIcon();
    // The model's picture for the row changed: the surface shows the new one when it is next
    // drawn (looked up then, so that covers far from the screen cost nothing).
    void updatePicture();

    MouseDownHandler getOnMouseDown() const { return fOnMouseDown; }
    void setOnMouseDown(MouseDownHandler aValue);
    NotifyHandler getOnDblClick() const { return fOnDblClick; }
    void setOnDblClick(NotifyHandler aValue);

    // The surface's elements, for the window and for tests (built when asked for; null before
    // binding).
    Image2D* image();
    Image2D* icon();
    // Whether the surface's content has been built yet.
    bool isSurfaceBuilt() const override { return fBuilt; }

protected:
    // Whether the bound family counts as installed: the families model's state for the row Tag.
    virtual bool familyInstalled() const;
    void buildSurface() override;

private:
    QString pictureName() const;
    // Sets the picture element's source (and its stand-in) from the model.
    void showPicture();

    TFontObject* FFontObject = nullptr; // not owned
    const FamilyListModel* fFamilies = nullptr;
    Image2D* fImage = nullptr; // owned through the surface
    Image2D* fIcon = nullptr;  // owned through the surface
    Layout2D* fContainer = nullptr;
    MouseDownHandler fOnMouseDown;
    NotifyHandler fOnDblClick;
    bool fBound = false;
    bool fBuilt = false;
    bool fPictureChanged = false;
};
