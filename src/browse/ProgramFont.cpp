#include "browse/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace {

// The size the windows' texts were laid out for, and the desktop font it stands for: Qt's own
// default where the desktop names none.
constexpr int kDrawnPixels = 11;
constexpr int kSmallestPixels = 6;
constexpr double kDefaultDesktopPoints = 9;
// A font of 96 dots per inch has 4/3 pixels per point.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

} // namespace

int programFontPixels(const QFont& desktop) {
    double points = desktop.pointSizeF();
    if (points <= 0 && desktop.pixelSize() > 0)
        points = desktop.pixelSize() / kPixelsPerPoint;
    if (!(points > 0))
        return kDrawnPixels;
    // Never below the smallest size, whatever a broken setting says.
    return std::max(kSmallestPixels, int(std::lround(kDrawnPixels * points / kDefaultDesktopPoints)));
}

namespace {

QFont programFontOfPixels(int pixels) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QFont programFont() {
    return programFontOfPixels(desktopTextPixels());
}

QFont programFontAt(double scale) {
    return programFontOfPixels(std::max(kSmallestPixels, int(std::lround(kDrawnPixels * scale))));
}

int desktopTextPixels() {
    return programFontPixels(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

double desktopTextScale() {
    return double(desktopTextPixels()) / kDrawnPixels;
}

void applyProgramFont() {
    QApplication::setFont(programFont());
}
