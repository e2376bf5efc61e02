#include "platform/files/Privilege.h"

// Windows gives a program no group or user of its own to run with: the game runs with the
// player's rights throughout, and there is nothing to give up.

namespace ui {

bool DropPrivilegeForGood() {
    return true;
}

} // namespace ui
