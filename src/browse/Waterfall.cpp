#include "browse/Waterfall.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 8;
constexpr int kLabelColumn = 32; // the size before each line
constexpr int kLineGap = 4;
constexpr int kBlockGap = 12;
} // namespace

// The content: paints the blocks its waterfall laid out, only those the paint event asks for.
class Waterfall::Canvas : public QWidget {
public:
    explicit Canvas(Waterfall* waterfall) : QWidget(waterfall), fWaterfall(waterfall) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRect dirty = event->rect();
        const QColor text = palette().color(QPalette::Text);
        QColor dim = text;
        dim.setAlphaF(0.6f);
        QFont small = font();
        for (const StyleBlock& block : fWaterfall->fStyles) {
            if (block.header.intersects(dirty)) {
                painter.setPen(text);
                QFont bold = small;
                bold.setBold(true);
                painter.setFont(bold);
                painter.drawText(block.header, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 block.headerText);
            }
            for (const Line& line : block.lines) {
                if (!line.box.intersects(dirty))
                    continue;
                painter.setFont(small);
                painter.setPen(dim);
                painter.drawText(QRect(line.box.left(), line.box.top(), kLabelColumn - 4, line.box.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, QString::number(line.pixelSize));
                painter.setPen(text);
                const QPointF origin(line.box.left() + kLabelColumn,
                                     line.box.top() + std::ceil(line.shaped.ascent));
                for (const QGlyphRun& run : line.shaped.runs)
                    painter.drawGlyphRun(origin, run);
            }
        }
    }

private:
    Waterfall* fWaterfall;
};

Waterfall::Waterfall(QWidget* parent) : QScrollArea(parent), fCanvas(new Canvas(this)) {
    setObjectName(QStringLiteral("Waterfall"));
    setAccessibleName(tr("Waterfall"));
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus); // the arrow and page keys scroll it
    setWidget(fCanvas);
    relayout();
}

Waterfall::~Waterfall() = default;

void Waterfall::setStyles(const QList<Style>& styles) {
    fStyles.clear();
    for (const Style& style : styles) {
        StyleBlock block;
        block.style = style;
        block.shaper = std::make_unique<TextShaper>(style.font);
        fStyles.push_back(std::move(block));
    }
    relayout();
}

void Waterfall::clear() {
    setStyles({});
}

void Waterfall::setText(const QString& text) {
    if (text == fText)
        return;
    fText = text;
    relayout();
}

QRect Waterfall::lineRect(int style, int size) const {
    if (style < 0 || style >= styleCount())
        return {};
    const std::vector<Line>& lines = fStyles[size_t(style)].lines;
    return size >= 0 && size < int(lines.size()) ? lines[size_t(size)].box : QRect();
}

void Waterfall::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fitContentWidth();
}

void Waterfall::fitContentWidth() {
    // At least as wide as the area, so that the lines' background is the area's.
    fCanvas->setFixedSize(std::max(fContentSize.width(), viewport()->width()), fContentSize.height());
}

void Waterfall::relayout() {
    QFont bold = fCanvas->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int y = kMargin;
    int width = 0;
    for (StyleBlock& block : fStyles) {
        block.headerText = block.shaper->isValid() ? block.style.name
                                                   : tr("%1: the file cannot be read.").arg(block.style.name);
        block.header =
            QRect(kMargin, y, metrics.horizontalAdvance(block.headerText) + 1, metrics.height() + kLineGap);
        y += block.header.height();
        block.lines.clear();
        if (block.shaper->isValid()) {
            for (const int pixelSize : kPixelSizes) {
                Line line;
                line.pixelSize = pixelSize;
                line.shaped = block.shaper->shape(fText, pixelSize);
                const qreal ascent = line.shaped.isEmpty() ? pixelSize * 0.8 : line.shaped.ascent;
                const qreal descent = line.shaped.isEmpty() ? pixelSize * 0.2 : line.shaped.descent;
                const int height = int(std::ceil(ascent) + std::ceil(descent)) + kLineGap;
                const int lineWidth =
                    kLabelColumn + int(std::ceil(std::max(line.shaped.advance, line.shaped.ink.right())));
                line.box = QRect(kMargin, y, lineWidth, height);
                width = std::max(width, lineWidth);
                y += height;
                block.lines.push_back(std::move(line));
            }
        }
        width = std::max(width, block.header.width());
        y += kBlockGap;
    }
    fContentSize = QSize(width + 2 * kMargin, y + kMargin);
    fitContentWidth();
    fCanvas->update();
}
