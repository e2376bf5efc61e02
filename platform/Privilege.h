#pragma once
// The group privilege of a program installed setgid to the group that owns the machine-wide
// game folder, as the games policy of Debian does it. The program runs with the player's own
// group; the game group is taken back only while a GameGroup lives, around the calls on the
// files of that folder, and only by the thread that makes them, so that the window system,
// fonts and sound never run with it. A setuid installation is never used: its user
// privilege is given up for good at start.

namespace ui {

// At start, before anything else: the effective group becomes the real one, the game group
// stays as the saved one; a set user id is given up entirely. False when that fails.
bool DropGroupPrivilege();

// The calling thread has the saved group as its effective group while this lives (when
// `needed`); nothing happens when the program has no group privilege.
class GameGroup {
public:
    explicit GameGroup(bool needed);
    ~GameGroup();
    GameGroup(const GameGroup&) = delete;
    GameGroup& operator=(const GameGroup&) = delete;

private:
    bool raised_ = false;
};

} // namespace ui
