#include "browse/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>

#include <cmath>

namespace {

// The size the windows' texts were laid out for, and the desktop font it stands for: Qt's own
// default where the desktop names none.
constexpr int kDrawnPixels = 11;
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
    // Never below 6 pixels, whatever a broken setting says.
    return std::max(6, int(std::lround(kDrawnPixels * points / kDefaultDesktopPoints)));
}

QFont programFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kDrawnPixels);
    return font;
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
