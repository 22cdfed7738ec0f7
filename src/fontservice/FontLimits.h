#pragma once
// The bounds of one font operation. The service changes the machine for every user, often as root on
// behalf of someone else, so nothing a collection or another local user does may make it wait for
// ever, write without end or hold the registry's lock for long.

#include <QtGlobal>

#include <chrono>

struct FontLimits {
    // The longest wait for the registry's lock or the refresh lock. An operation at the caps below
    // holds the lock for a few seconds; a holder that takes longer is stuck or hostile, and the
    // wait ends in an error that names the lock, with nothing changed.
    std::chrono::milliseconds lockWait{30'000};
    // The largest font file copied: far above any real font (the largest CJK fonts are about
    // 20 MiB), so that a collection cannot make the service write gigabytes as root.
    qint64 maxFontFileBytes = 64ll * 1024 * 1024;
    // The most font files one operation copies and deletes together: a family at the variant cap
    // of the install layer (one copy per variant, or a file of each format when it is removed).
    int maxFilesPerOperation = 20'000;
};
