#pragma once
// The mirror image of a container's content drawn directly below it, upside down, fading out with
// the distance from the mirror line: with L = the content height times the length, rounded, row r
// below the line (r = 0 mirrors the bottom row) keeps its colour and gets
// alpha * opacity * (L - r) / L, truncated; rows from L on stay empty.

#include <QImage>

class ReflectionEffect {
public:
    explicit ReflectionEffect(double opacity = 0.5) : fOpacity(opacity) {}

    double opacity() const { return fOpacity; }
    void setOpacity(double opacity) { fOpacity = opacity; }
    double length() const { return fLength; }
    void setLength(double length) { fLength = length; }
    double offset() const { return fOffset; }
    void setOffset(double offset) { fOffset = offset; }

    // L for content `contentHeight` pixels high: contentHeight * length, halves to even. A content
    // one pixel high has L = 0 (no reflection).
    static int reflectionLength(int contentHeight, double length);
    // The alpha of mirrored row r for a source alpha: trunc(alpha * opacity * (L - r) / L); 0 for
    // r outside [0, L) or L <= 0.
    static int reflectionAlpha(int sourceAlpha, double opacity, int length, int row);

    // The L mirrored rows of `content` (premultiplied ARGB); a null image when L is 0.
    QImage mirror(const QImage& content) const;

private:
    double fOpacity = 0.5;
    double fLength = 0.5;
    double fOffset = 0;
};
