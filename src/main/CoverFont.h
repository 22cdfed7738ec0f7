#pragma once
// One cover of the cover flow: a layer standing in the window's scene whose surface shows a font
// family's preview picture with the installed mark in its lower right corner and a black line over
// its top row, and below it the picture mirrored, fading out within half the picture's height, on
// the surface background.
//
// The cover flow configures the layer (scene parent, size w x 2h, depth writing, background, Tag)
// and then binds the family once with setFontObject(), which builds the surface and fades the cover
// in. Afterwards only updateIcon() changes it. Presses on the picture go to the handler set with
// setOnMouseDown(), with the picture element as sender and the point in its coordinates; the
// installed mark lets presses through to the picture.

#include "platform/scene3d/Layer3D.h"

class TFontObject;
class TImage2D;
class TLayout2D;

class TCoverFont : public TLayer3D {
    Q_OBJECT
public:
    explicit TCoverFont(QObject* AOwner = nullptr);
    ~TCoverFont() override;

    TFontObject* FontObject() const { return FFontObject; }
    // Stores the family and builds the surface content; then the cover fades in from 0.01 to 1
    // over half a second and the installed mark shows the family's state.
    void setFontObject(TFontObject* obj);
    // Shows the installed mark while the family is installed, hides it otherwise.
    void updateIcon();

    MouseDownHandler getOnMouseDown() const;
    void setOnMouseDown(MouseDownHandler aValue);
    NotifyHandler getOnDblClick() const;
    void setOnDblClick(NotifyHandler aValue);

    // The surface's elements, for the window and for tests (null before binding).
    TImage2D* image() const { return fImage; }
    TImage2D* icon() const { return fIcon; }

protected:
    // Whether the bound family is installed; asks the font registry.
    virtual bool familyInstalled() const;

private:
    TFontObject* FFontObject = nullptr; // not owned
    TImage2D* fImage = nullptr;         // owned through the surface
    TImage2D* fIcon = nullptr;          // owned through the surface
    TLayout2D* fContainer = nullptr;
};
