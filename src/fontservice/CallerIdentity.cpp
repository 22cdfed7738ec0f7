#include "fontservice/CallerIdentity.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

std::vector<gid_t> groupsOf(const char* user, gid_t gid) {
    int count = 32;
    std::vector<gid_t> groups(count);
    while (::getgrouplist(user, gid, groups.data(), &count) < 0)
        groups.resize(count);
    groups.resize(count);
    return groups;
}

[[noreturn]] void cannotSwitch(const char* step) {
    // No Qt here: the message must get out whatever state the process is in.
    std::fprintf(stderr, "lettrino: cannot switch the user's rights (%s): %s\n", step, std::strerror(errno));
    std::abort();
}

// Becomes `to`: back to root first (only root may set the groups), then groups, group, user.
void switchTo(const CallerIdentity& to) {
    if (::seteuid(0) != 0)
        cannotSwitch("seteuid 0");
    if (::setgroups(to.groups.size(), to.groups.data()) != 0)
        cannotSwitch("setgroups");
    if (::setegid(to.gid) != 0)
        cannotSwitch("setegid");
    if (::seteuid(to.uid) != 0)
        cannotSwitch("seteuid");
}

} // namespace

std::optional<CallerIdentity> pkexecCaller() {
    if (::getuid() != 0 || ::geteuid() != 0)
        return std::nullopt;
    const QByteArray value = qgetenv("PKEXEC_UID");
    bool ok = false;
    const ulong uid = value.toULong(&ok);
    if (!ok || value.isEmpty())
        return std::nullopt;
    const passwd* entry = ::getpwuid(static_cast<uid_t>(uid));
    if (!entry || entry->pw_uid != uid)
        return std::nullopt;
    CallerIdentity identity;
    identity.uid = entry->pw_uid;
    identity.gid = entry->pw_gid;
    identity.name = QString::fromLocal8Bit(entry->pw_name);
    identity.groups = groupsOf(entry->pw_name, entry->pw_gid);
    return identity;
}

CallerIdentity effectiveIdentity() {
    CallerIdentity identity;
    identity.uid = ::geteuid();
    identity.gid = ::getegid();
    const int count = ::getgroups(0, nullptr);
    identity.groups.resize(count > 0 ? count : 0);
    if (count > 0 && ::getgroups(count, identity.groups.data()) != count)
        cannotSwitch("getgroups");
    return identity;
}

CallerIdentity ScopedIdentity::root() {
    CallerIdentity identity;
    identity.name = QStringLiteral("root");
    identity.groups = {0};
    return identity;
}

ScopedIdentity::ScopedIdentity(const CallerIdentity& identity) : fPrevious(effectiveIdentity()) {
    switchTo(identity);
}

ScopedIdentity::~ScopedIdentity() {
    switchTo(fPrevious);
}
