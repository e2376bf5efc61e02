#include "Privilege.h"

// Windows gives a program no group of its own to run with: the game runs with the player's
// rights throughout, and the shared folder's protection is the files' own (see WinPaths.h).

namespace ui {

bool DropGroupPrivilege() {
    return true;
}

GameGroup::GameGroup(bool) {}

GameGroup::~GameGroup() = default;

} // namespace ui
