#pragma once
// Who started the privileged helper, and working with that user's rights. The helper runs as root
// through pkexec, which names the calling user in PKEXEC_UID; everything it reads of a collection
// it reads as that user, so that it never copies a file the user could not read themselves. Only
// the changes of the system's Fonts folder and registry are made as root.
//
// The switch changes the effective user, group and supplementary groups only; the real and saved
// user stay root, so root can be taken back, while the caller can neither signal nor trace the
// process in between (the kernel checks those against the real and saved ids).

#include <QString>

#include <optional>
#include <vector>

#include <sys/types.h>

struct CallerIdentity {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
    QString name;
};

// The user who started this process through pkexec: set only when the process runs as root
// (real and effective) and PKEXEC_UID names an existing user. pkexec clears the environment, so
// the caller cannot set the variable; root can, and may do so anyway.
std::optional<CallerIdentity> pkexecCaller();

// The effective identity while it lives, restored when it goes. Failing to switch ends the
// process: going on would read as root or write as the user.
class ScopedIdentity {
public:
    // Takes on `identity`.
    explicit ScopedIdentity(const CallerIdentity& identity);
    ~ScopedIdentity();
    ScopedIdentity(const ScopedIdentity&) = delete;
    ScopedIdentity& operator=(const ScopedIdentity&) = delete;

    // Root's identity (uid 0, gid 0, no supplementary groups beyond root's own).
    static CallerIdentity root();

private:
    CallerIdentity fPrevious;
};

// The current effective identity.
CallerIdentity effectiveIdentity();
