#pragma once
// The waits inside the main window's handlers: the only places the game runs the message loop
// itself (a figure's time, the effects and scenes, the penalty lock, the fade-in). What the
// loop handles meanwhile runs nested in the waiting handler: a click (a shot, a button), a
// timer's step, the window being closed, which ends the program. Each wait checks again what
// that may have changed and hands it back; the caller says which of it matters where it waits.

#include <cstdint>
#include <functional>

struct Waited {
    // The main window has been closed: the program is ending, and nobody is left to see the
    // rest of a scene or to be locked out.
    bool closing;
    // The game has ended (a shot handled meanwhile was its last).
    bool gameOver;
};

// Handles what is pending once: input, due timers, painting.
Waited processPending();
// Handles messages until `done` holds or the program is closing.
Waited waitUntil(const std::function<bool()>& done);
// Handles messages until the tick count reaches `end` or the program is closing. Each round
// waits for the next message at most until `end`; `round`, when given, is called first with the
// time left, does the round's own work and says how long the round may wait.
Waited waitTill(std::uint32_t end,
                const std::function<std::uint32_t(std::uint32_t left)>& round = {});
