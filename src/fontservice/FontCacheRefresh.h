#pragma once
// Refreshing fontconfig's cache of the Fonts folder after a change: a plain `fc-cache FOLDER`
// (it rescans only what changed), started without waiting for it, and coalesced across every
// process that uses the same lock file: at most one refresh runs and one waits, so a run of
// installs costs at most two rescans, and the waiting one sees every change made before it began.
//
// The lock file is private to its folder's owner (FileLocks.h); one left by an earlier version,
// which anyone could open, is replaced. The waiting refresh waits for the running one at most
// `lockWait`: after that it runs beside it, so that no holder of the lock, stuck or hostile, can
// keep a change from reaching fontconfig.

#include "fontservice/FontLimits.h"
#include "fontservice/FontResult.h"

#include <QString>

// ok when the refresh was started or handed to the one that waits; an error when it could not be
// started at all (no fc-cache, no process).
FontResult refreshFontCacheOf(const QString& folder, const QString& lockPath,
                              std::chrono::milliseconds lockWait = FontLimits().lockWait);

// Waits until no refresh that uses this lock file runs or waits, at most `timeoutMs`; returns
// whether it came to that. For whoever removes the folders once the changes are over (a refresh
// asked for while this waits may be skipped, so it is no way to wait between changes).
bool waitForFontCacheRefresh(const QString& lockPath, int timeoutMs);
