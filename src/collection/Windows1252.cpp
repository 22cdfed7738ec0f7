#include "collection/Windows1252.h"

namespace {

// 0x80 to 0x9F; everything else is the same as in Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    // Latin-1 decoding is vectorised in Qt; only the 0x80-0x9F range needs a second look.
    QString text = QString::fromLatin1(bytes);
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c >= 0x80 && c < 0xA0)
            data[i] = kHighControls[c - 0x80];
    }
    return text;
}
