#pragma once
// Debian's fonts-noto-core (about 190 families of every writing system), the benchmarks' real
// folder of fonts.

#include <QString>

// The folder scripts/bench unpacked it into (LETTRINO_NOTO_DIR), else the installed one; empty
// when there is neither.
QString notoFolder();
