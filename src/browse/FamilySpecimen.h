#pragma once
// The family's own files in the details: what each style's file says of itself, a "Your text"
// field and the waterfall of that text in every style. The files are read from the collection
// (the format asked for, else the one present) when a family is shown and let go by release(),
// so that nothing of a family stays loaded once its dialog has closed.

#include "install/InstallFormat.h"

#include <QString>
#include <QWidget>

class FontInfoTree;
class QLabel;
class QLineEdit;
class QRawFont;
class TFontObject;
class Waterfall;
struct FontInfo;

class FamilySpecimen : public QWidget {
    Q_OBJECT
public:
    explicit FamilySpecimen(QWidget* parent = nullptr);
    ~FamilySpecimen() override;

    // Reads the family's files and shows them; the text field gets `text`, or the family's sample
    // (see sampleTextFor) when `text` is empty.
    void showFamily(const TFontObject& font, InstallFormat format, const QString& text = QString());
    // Drops the fonts and the rows.
    void release();

    FontInfoTree* infoTree() const { return fInfo; }
    QLineEdit* textEdit() const { return fText; }
    Waterfall* waterfall() const { return fWaterfall; }

    // A sample in the writing system the family is made for: the one its name names (as in
    // "Lohit Devanagari"), else a Latin sentence when it has Latin (in the user's language when
    // `font` has its letters), else Qt's sample of the first writing system it covers; empty when
    // it covers none.
    static QString sampleTextFor(const FontInfo& info, const QString& familyName, const QRawFont& font);

private:
    FontInfoTree* fInfo = nullptr;
    QLabel* fTextLabel = nullptr;
    QLineEdit* fText = nullptr;
    Waterfall* fWaterfall = nullptr;
};
