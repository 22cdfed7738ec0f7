// libFuzzer over the font-file reader: any bytes as a font file of the collection, read for the
// details and drawn from. Built only with clang and LETTRINO_FUZZ=ON (see CMakeLists.txt); run as
//   QT_QPA_PLATFORM=offscreen build-fuzz/tests/fontfiles/fuzz_fontfiles CORPUS_DIR -max_total_time=60

#include "fontfiles/FontInfo.h"
#include "fontfiles/TextPicture.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FontFileBytes file{
        QStringLiteral("fuzz.ttf"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), {}};
    const FontInfo info = readFontInfo(file);
    TextShaper shaper(std::make_shared<const LoadedFont>(file));
    if (info.isRead() != shaper.isValid() && info.isRead())
        std::abort(); // a font the details can read is one that can be drawn from
    if (shaper.isValid()) {
        shaper.shape(QStringLiteral("Afi क्षि سلام ที่"), 17);
        drawTextPicture(shaper, QStringLiteral("Name"), QStringLiteral("Wq ب"), QSize(64, 32));
    }
    return 0;
}
