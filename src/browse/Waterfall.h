#pragma once
// A waterfall: a text in every style of a family at 12, 18, 24, 36, 48 and 72 pixels, each line
// drawn with the style's own font file (nothing is installed or handed to the font database), one
// block per style under its name, scrolling when it is taller or wider than its area. A new text
// is shaped and shown at once; the fonts are held only until the styles are cleared.

#include "fontfiles/TextShaper.h"

#include <QList>
#include <QScrollArea>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class Waterfall : public QScrollArea {
    Q_OBJECT
public:
    static constexpr std::array<int, 6> kPixelSizes{12, 18, 24, 36, 48, 72};

    struct Style {
        QString name;                           // shown above its lines
        std::shared_ptr<const LoadedFont> font; // a font that is not valid shows why not
    };

    explicit Waterfall(QWidget* parent = nullptr);
    ~Waterfall() override;

    void setStyles(const QList<Style>& styles);
    // Drops the styles and their fonts.
    void clear();
    void setText(const QString& text);
    QString text() const { return fText; }
    int styleCount() const { return int(fStyles.size()); }

    // Where the line of style `style` at kPixelSizes[`size`] lies in the scrolled content, for
    // tests and for scrolling to it; empty when there is no such line.
    QRect lineRect(int style, int size) const;
    // The scrolled content.
    QWidget* content() const { return widget(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        ShapedText shaped;
        QRect box; // in the content
        int pixelSize = 0;
    };
    struct StyleBlock {
        Style style;
        std::unique_ptr<TextShaper> shaper;
        QString headerText;
        QRect header;
        std::vector<Line> lines;
    };
    class Canvas;

    void relayout();
    void fitContentWidth();

    QString fText;
    std::vector<StyleBlock> fStyles;
    QSize fContentSize;
    Canvas* fCanvas = nullptr;
};
