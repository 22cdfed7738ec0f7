#include "support/SolidGif.h"

namespace {

// LZW codes, least significant bit first, in the data sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    void put(int code, int width) {
        fBits |= quint32(code) << fCount;
        fCount += width;
        while (fCount >= 8) {
            fData.append(char(fBits & 0xFF));
            fBits >>= 8;
            fCount -= 8;
        }
    }
    QByteArray blocks() {
        if (fCount > 0)
            fData.append(char(fBits & 0xFF));
        QByteArray out;
        for (qsizetype at = 0; at < fData.size(); at += 255) {
            const QByteArray block = fData.mid(at, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray fData;
    quint32 fBits = 0;
    int fCount = 0;
};

void appendWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray solidGif(QSize size, QColor colour) {
    QByteArray out("GIF89a");
    appendWord(out, size.width());
    appendWord(out, size.height());
    out.append(char(0x80)); // a global colour table of two entries
    out.append('\0');
    out.append('\0');
    out.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
    out.append(3, '\0');
    out.append(char(0x2C)); // the image, all of the screen
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, size.width());
    appendWord(out, size.height());
    out.append('\0');

    // Every pixel is colour 0: the table's codes from 6 on stand for runs of 2, 3, ... pixels, so
    // the run the current code stands for is longer by one than the last code taken.
    constexpr int kMinCodeSize = 2;
    constexpr int kClear = 1 << kMinCodeSize;
    constexpr int kEnd = kClear + 1;
    constexpr int kFirst = kClear + 2;
    constexpr int kTableSize = 4096;
    out.append(char(kMinCodeSize));
    CodeWriter codes;
    int width = kMinCodeSize + 1;
    int next = kFirst;
    codes.put(kClear, width);
    const auto codeOfRun = [](qint64 run) { return run == 1 ? 0 : int(kClear + run); };
    qint64 run = 1; // the pixels the current code stands for
    const qint64 pixels = qint64(size.width()) * size.height();
    for (qint64 p = 1; p < pixels; ++p) {
        if (codeOfRun(run + 1) < next) { // the longer run is in the table
            ++run;
            continue;
        }
        codes.put(codeOfRun(run), width);
        if (next < kTableSize) {
            if (next == (1 << width) && width < 12)
                ++width;
            ++next;
        } else {
            codes.put(kClear, width);
            width = kMinCodeSize + 1;
            next = kFirst;
        }
        run = 1;
    }
    codes.put(codeOfRun(run), width);
    codes.put(kEnd, width);
    out.append(codes.blocks());
    out.append(char(0x3B));
    return out;
}
