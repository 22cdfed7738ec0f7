#include "collection/JpegScans.h"

#include <QIODevice>

namespace {

// Reads the device a block at a time.
class ByteReader {
public:
    explicit ByteReader(QIODevice& device) : fDevice(device) {}

    // The next byte, or -1 at the end.
    int next() {
        if (fPos == fBuffer.size()) {
            fBuffer = fDevice.read(kBlock);
            fPos = 0;
            if (fBuffer.isEmpty())
                return -1;
        }
        return static_cast<unsigned char>(fBuffer.at(fPos++));
    }
    // Skips `count` bytes; false when the file ends first.
    bool skip(qint64 count) {
        const qint64 buffered = fBuffer.size() - fPos;
        if (count <= buffered) {
            fPos += count;
            return true;
        }
        count -= buffered;
        fPos = fBuffer.size();
        return fDevice.skip(count) == count;
    }

private:
    static constexpr qint64 kBlock = 64 * 1024;
    QIODevice& fDevice;
    QByteArray fBuffer;
    qsizetype fPos = 0;
};

constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;

bool isStandalone(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); // TEM, RST0 to RST7
}

} // namespace

int countJpegScans(QIODevice& device, int stopAfter) {
    ByteReader in(device);
    if (in.next() != 0xFF || in.next() != kSoi)
        return 0;
    int scans = 0;
    int c = in.next();
    while (c >= 0 && scans < stopAfter) {
        if (c != 0xFF) { // entropy-coded data of the last scan, or garbage: look for a marker
            c = in.next();
            continue;
        }
        int marker = in.next();
        while (marker == 0xFF) // fill bytes
            marker = in.next();
        if (marker < 0 || marker == kEoi)
            break;
        if (marker == 0x00 || isStandalone(marker)) { // a stuffed 0xFF or a restart within a scan
            c = in.next();
            continue;
        }
        const int high = in.next();
        const int low = in.next();
        if (high < 0 || low < 0 || ((high << 8) | low) < 2 || !in.skip(((high << 8) | low) - 2))
            break;
        if (marker == kSos)
            ++scans;
        c = in.next();
    }
    return scans;
}
