#pragma once
// Bytes of a font table, read as the big-endian numbers the tables are made of. Every read names
// its place and is checked against the end: a place outside gives nothing, never a read beyond.

#include <QByteArrayView>

#include <optional>

class BigEndianBytes {
public:
    BigEndianBytes() = default;
    explicit BigEndianBytes(QByteArrayView bytes) : fBytes(bytes) {}

    qsizetype size() const { return fBytes.size(); }
    // Whether `length` bytes from `offset` lie inside (in 64 bits: no sum can wrap).
    bool contains(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= fBytes.size() && length <= fBytes.size() - offset;
    }
    std::optional<quint16> u16(qint64 offset) const {
        if (!contains(offset, 2))
            return std::nullopt;
        return quint16((byte(offset) << 8) | byte(offset + 1));
    }
    std::optional<qint16> s16(qint64 offset) const {
        const auto v = u16(offset);
        return v ? std::optional<qint16>(qint16(*v)) : std::nullopt;
    }
    std::optional<quint32> u32(qint64 offset) const {
        if (!contains(offset, 4))
            return std::nullopt;
        return (quint32(byte(offset)) << 24) | (quint32(byte(offset + 1)) << 16) |
               (quint32(byte(offset + 2)) << 8) | quint32(byte(offset + 3));
    }
    // `length` bytes from `offset`; empty when they do not lie inside.
    QByteArrayView slice(qint64 offset, qint64 length) const {
        return contains(offset, length) ? fBytes.sliced(qsizetype(offset), qsizetype(length))
                                        : QByteArrayView();
    }

private:
    quint8 byte(qint64 at) const { return quint8(fBytes[qsizetype(at)]); }

    QByteArrayView fBytes;
};

// A table tag as its four characters, "name" for instance.
constexpr quint32 sfntTag(const char (&tag)[5]) {
    return (quint32(quint8(tag[0])) << 24) | (quint32(quint8(tag[1])) << 16) |
           (quint32(quint8(tag[2])) << 8) | quint32(quint8(tag[3]));
}
