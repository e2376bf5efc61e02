#pragma once
// How the program ends when the session tells it to (SIGTERM, SIGINT, SIGHUP) or its display
// goes away: at once, from whatever state it is in, without the usual teardown. A nested wait
// of the game (a penalty scene, the input lock, a modal window) would otherwise hold the end
// up, and the window system's teardown blocks for ever on a lost display connection.
//
// The one thing an end must not cut off is a file being replaced: code that replaces a file
// holds a FileReplaceGuard meanwhile, and an end asked for then happens when the guard is
// released. Hold it only around bounded work (writing the new file and renaming it into
// place), never around a wait for a lock: a signal must end the program while it waits.

#include <cstdint>

namespace ui::termination {

// Ends the program on SIGTERM, SIGINT and SIGHUP as the signal's own default would (after a
// running file replacement); one the program was started with ignored stays ignored. A write
// to a lost connection becomes an error rather than a silent SIGPIPE death. Idempotent.
void InstallSignalHandlers();

// Ends the program with one line "skarnvolder: <reason>" on stderr and exit status 1, now or
// when the running file replacement has ended. Callable from any thread and from Xlib's I/O
// error handler; the first call wins, later ones only wait for it.
[[noreturn]] void EndProgram(const char* reason);

// An end has been asked for and waits for a guard: a loop inside a guard can stop early.
bool EndPending();

// Held while a file is being replaced; see above.
class FileReplaceGuard {
public:
    FileReplaceGuard();
    ~FileReplaceGuard();
    FileReplaceGuard(const FileReplaceGuard&) = delete;
    FileReplaceGuard& operator=(const FileReplaceGuard&) = delete;
};

} // namespace ui::termination
