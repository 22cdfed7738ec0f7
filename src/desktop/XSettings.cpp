#include "desktop/XSettings.h"

#include <QtEndian>

namespace desktop {

namespace {

// Reads the block front to back; every read fails once the block runs short.
class BlockReader {
public:
    BlockReader(QByteArrayView block, bool bigEndian) : fBlock(block), fBigEndian(bigEndian) {}

    bool skip(qsizetype bytes) {
        if (bytes < 0 || fBlock.size() - fAt < bytes)
            return false;
        fAt += bytes;
        return true;
    }
    // Padding to the next multiple of four, as every string in the block has.
    bool skipPadding(qsizetype length) { return skip((4 - length % 4) % 4); }
    std::optional<quint8> card8() {
        if (fBlock.size() - fAt < 1)
            return std::nullopt;
        return quint8(fBlock[fAt++]);
    }
    std::optional<quint16> card16() {
        if (fBlock.size() - fAt < 2)
            return std::nullopt;
        const auto* at = reinterpret_cast<const uchar*>(fBlock.data() + fAt);
        fAt += 2;
        return fBigEndian ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at);
    }
    std::optional<quint32> card32() {
        if (fBlock.size() - fAt < 4)
            return std::nullopt;
        const auto* at = reinterpret_cast<const uchar*>(fBlock.data() + fAt);
        fAt += 4;
        return fBigEndian ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
    }
    std::optional<QByteArrayView> bytes(qsizetype length) {
        if (length < 0 || fBlock.size() - fAt < length)
            return std::nullopt;
        const QByteArrayView view = fBlock.sliced(fAt, length);
        fAt += length;
        return view;
    }

private:
    QByteArrayView fBlock;
    bool fBigEndian = false;
    qsizetype fAt = 0;
};

enum SettingType : quint8 { Integer = 0, String = 1, Colour = 2 };

} // namespace

std::optional<QHash<QByteArray, XSettingValue>> parseXSettings(QByteArrayView block) {
    if (block.isEmpty())
        return std::nullopt;
    // LSBFirst 0, MSBFirst 1, as X11's byte-order values.
    const char order = block.front();
    if (order != 0 && order != 1)
        return std::nullopt;
    BlockReader reader(block, order == 1);
    const auto header = reader.skip(4);
    const auto serial = reader.card32();
    const auto count = reader.card32();
    if (!header || !serial || !count)
        return std::nullopt;
    QHash<QByteArray, XSettingValue> settings;
    for (quint32 i = 0; i < *count; ++i) {
        const auto type = reader.card8();
        const auto unused = reader.skip(1);
        const auto nameLength = reader.card16();
        if (!type || !unused || !nameLength)
            return std::nullopt;
        const auto name = reader.bytes(*nameLength);
        if (!name || !reader.skipPadding(*nameLength) || !reader.card32() /* last change serial */)
            return std::nullopt;
        switch (*type) {
        case Integer: {
            const auto value = reader.card32();
            if (!value)
                return std::nullopt;
            settings.insert(name->toByteArray(), qint32(*value));
            break;
        }
        case String: {
            const auto length = reader.card32();
            if (!length || *length > quint32(block.size()))
                return std::nullopt;
            const auto text = reader.bytes(qsizetype(*length));
            if (!text || !reader.skipPadding(qsizetype(*length)))
                return std::nullopt;
            settings.insert(name->toByteArray(), QString::fromUtf8(*text));
            break;
        }
        case Colour: {
            // Stored as red, blue, green, alpha.
            const auto red = reader.card16();
            const auto blue = reader.card16();
            const auto green = reader.card16();
            const auto alpha = reader.card16();
            if (!red || !blue || !green || !alpha)
                return std::nullopt;
            settings.insert(name->toByteArray(), QColor::fromRgba64(*red, *green, *blue, *alpha));
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return settings;
}

std::optional<qint32> xsettingsInteger(const QHash<QByteArray, XSettingValue>& settings,
                                       QByteArrayView name) {
    const auto found = settings.constFind(name.toByteArray());
    if (found == settings.cend())
        return std::nullopt;
    if (const auto* value = std::get_if<qint32>(&*found))
        return *value;
    return std::nullopt;
}

} // namespace desktop
