#pragma once
// Refreshing fontconfig's cache of the Fonts folder after a change: a plain `fc-cache FOLDER`
// (it rescans only what changed), started without waiting for it, and coalesced across every
// process that uses the same lock file: at most one refresh runs and one waits, so a run of
// installs costs at most two rescans, and the waiting one sees every change made before it began.

#include <QString>

void refreshFontCacheOf(const QString& folder, const QString& lockPath);

// Waits until no refresh that uses this lock file runs or waits, at most `timeoutMs`; returns
// whether it came to that. For whoever removes the folders once the changes are over (a refresh
// asked for while this waits may be skipped, so it is no way to wait between changes).
bool waitForFontCacheRefresh(const QString& lockPath, int timeoutMs);
