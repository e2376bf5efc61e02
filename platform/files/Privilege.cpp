#include "platform/files/Privilege.h"

#include <unistd.h>

namespace ui {

bool DropPrivilegeForGood() {
    const gid_t group = ::getgid();
    const uid_t user = ::getuid();
    // The group first: once the user id is the player's, a setuid-root program could no
    // longer change its groups.
    if (::setresgid(group, group, group) != 0 || ::setresuid(user, user, user) != 0) {
        return false;
    }
    gid_t rg = 0, eg = 0, sg = 0;
    uid_t ru = 0, eu = 0, su = 0;
    return ::getresgid(&rg, &eg, &sg) == 0 && ::getresuid(&ru, &eu, &su) == 0 && rg == group &&
           eg == group && sg == group && ru == user && eu == user && su == user;
}

} // namespace ui
