#pragma once
// One font family of the catalogue: its name, the collection directories of its files and its
// variant records ("style key;registry name;file name").

#include "fontservice/FontResult.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

class TFontObject {
public:
    TFontObject() = default;
    ~TFontObject() = default;
    TFontObject(const TFontObject&) = delete;
    TFontObject& operator=(const TFontObject&) = delete;

    // Takes a catalogue block (at least two lines): line 0 is the name, then the tab-indented
    // variant lines up to the first line that does not begin with a tab.
    void load(const QStringList& data);
    // The same for a block given as views into the catalogue's text (no copy of the skipped lines).
    void load(const QList<QStringView>& data);

    QString fontName() const { return FName; }
    void setFontName(const QString& name) { FName = name; }
    QString FontPath() const { return FFontPath; }
    void setFontPath(const QString& path) { FFontPath = path; }
    QString FontPathOpenType() const { return FFontPathOpenType; }
    void setFontPathOpenType(const QString& path) { FFontPathOpenType = path; }
    QString ImagePath() const { return FImagePath; }
    void setImagePath(const QString& path) { FImagePath = path; }
    const QStringList& Variants() const { return FVariants; }
    // A family of a folder of font files has no preview file: its preview is drawn, named by a key
    // the program's decoding step knows, at the size given. Empty for a catalogue's family.
    QString drawnPreview() const { return FDrawnPreview; }
    QSize drawnPreviewSize() const { return FDrawnPreviewSize; }
    void setDrawnPreview(const QString& key, QSize size) {
        FDrawnPreview = key;
        FDrawnPreviewSize = size;
    }
    // Sets the variant records ("style key;registry name;file name") directly.
    void setVariants(const QStringList& variants) { FVariants = variants; }

    // Registration with the system: whether any variant is registered (asked anew at every call),
    // and installing (TrueType or OpenType files) or removing every variant. The result merges
    // every variant's outcome: ok only when every variant arrived and was registered (install) or
    // was removed (uninstall). Defined with the rest of the registration in install/FontInstall.cpp
    // (link lettrino_install to call them): the catalogue knows nothing of the system's fonts.
    bool checkInstalled() const;
    bool isInstalled() const;
    FontResult install(bool useOpenType);
    FontResult uninstall();

private:
    QString FName;
    QString FFontPath;
    QString FFontPathOpenType;
    QString FImagePath;
    QStringList FVariants;
    QString FDrawnPreview;
    QSize FDrawnPreviewSize;
};
