#pragma once
// The group privilege of a program installed setgid to the group of the machine-wide game
// folder, as the games policy of Debian does it. The program uses it for one thing only:
// opening the shared files at start (SharedFolder). Then it gives every privilege up for
// good, before any library runs: SDL, the sound and font libraries load code that the player
// may name (a library in an environment variable, a plugin in a configuration file), and
// that code must find no group it could raise again. A setuid installation is never used:
// its user privilege goes the same way.

namespace ui {

// Real, effective and saved group become the real group, and the same for the user; true
// when no id of the process holds the privilege any more. Call it while the process has one
// thread.
bool DropPrivilegeForGood();

} // namespace ui
