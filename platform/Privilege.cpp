#include "Privilege.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace ui {

namespace {

// The raw call changes the ids of the calling thread only; the C library's setegid would
// change them in every thread of the process (SDL's audio and event threads included).
bool SetThreadEffectiveGroup(gid_t gid) {
    return ::syscall(SYS_setresgid, gid_t(-1), gid, gid_t(-1)) == 0;
}

} // namespace

bool DropGroupPrivilege() {
    const uid_t uid = ::getuid();
    if (::geteuid() != uid && ::setresuid(uid, uid, uid) != 0) {
        return false;
    }
    gid_t real = 0, effective = 0, saved = 0;
    if (::getresgid(&real, &effective, &saved) != 0) {
        return false;
    }
    return effective == real || ::setresgid(gid_t(-1), real, gid_t(-1)) == 0;
}

GameGroup::GameGroup(bool needed) {
    gid_t real = 0, effective = 0, saved = 0;
    if (needed && ::getresgid(&real, &effective, &saved) == 0 && saved != effective) {
        raised_ = SetThreadEffectiveGroup(saved);
    }
}

GameGroup::~GameGroup() {
    if (raised_) {
        SetThreadEffectiveGroup(::getgid());
    }
}

} // namespace ui
