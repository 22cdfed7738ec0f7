#include "support/ProgressiveJpeg.h"

namespace {

// Entropy-coded bits, with a 0x00 stuffed after every 0xFF.
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : fOut(out) {}
    void put(quint32 bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            fByte = quint8((fByte << 1) | ((bits >> i) & 1));
            if (++fBits == 8)
                emitByte();
        }
    }
    // Pads the last byte with one bits, as the standard asks.
    void flush() {
        while (fBits != 0)
            put(1, 1);
    }

private:
    void emitByte() {
        fOut.append(char(fByte));
        if (fByte == 0xFF)
            fOut.append('\0');
        fByte = 0;
        fBits = 0;
    }
    QByteArray& fOut;
    quint8 fByte = 0;
    int fBits = 0;
};

void marker(QByteArray& out, quint8 code, const QByteArray& body) {
    out.append(char(0xFF));
    out.append(char(code));
    const int length = int(body.size()) + 2;
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    out.append(body);
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

} // namespace

QByteArray progressiveJpeg(QSize size, int scans) {
    QByteArray out = bytes({0xFF, 0xD8});
    marker(out, 0xDB, bytes({0x00}) + QByteArray(64, char(1))); // one quantisation table of ones
    marker(out, 0xC2, // progressive, 8 bits, one component sampled 1 x 1
           bytes({8, size.height() >> 8, size.height() & 0xFF, size.width() >> 8, size.width() & 0xFF, 1, 1,
                  0x11, 0}));
    // DC: only the difference 0 (code "0"). AC: the end-of-band runs EOB0 to EOB14, EOB14 as "0",
    // the others as five-bit codes from "10000" up.
    QByteArray dht = bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    dht += bytes({0x10, 1, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0});
    for (int r = 0; r < 14; ++r)
        dht.append(char(r << 4));
    marker(out, 0xC4, dht);

    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    for (int scan = 0; scan < scans; ++scan) {
        const bool dc = scan == 0;
        marker(out, 0xDA, bytes({1, 1, 0x00, dc ? 0 : 1, dc ? 0 : 63, 0x00}));
        BitWriter bits(out);
        if (dc) {
            for (qint64 b = 0; b < blocks; ++b)
                bits.put(0, 1);
        } else {
            for (qint64 left = blocks; left > 0;) {
                const qint64 run = std::min<qint64>(left, 32767);
                int r = 0;
                while ((qint64(2) << r) <= run)
                    ++r;
                if (r == 14)
                    bits.put(0, 1);
                else
                    bits.put(16 + quint32(r), 5);
                bits.put(quint32(run - (qint64(1) << r)), r);
                left -= run;
            }
        }
        bits.flush();
    }
    out += bytes({0xFF, 0xD9});
    return out;
}
