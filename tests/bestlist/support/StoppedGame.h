#pragma once
// Another player's game stopped (or hung) while it holds the best list's lock, until it is
// released: a forked process, on Windows this test program started again (ProgramAgain.h).

#include <string>
#ifdef _WIN32
#include "ProgramAgain.h"

#include <optional>
#else
#include <sys/types.h>
#endif

class StoppedGame {
public:
    explicit StoppedGame(const std::string& lockFile);
    ~StoppedGame();
    StoppedGame(const StoppedGame&) = delete;
    StoppedGame& operator=(const StoppedGame&) = delete;

    // Whether it took the lock.
    bool Locked() const { return locked_; }
    // It goes on and ends, and the lock is free again.
    void Release();

private:
#ifdef _WIN32
    void* held_ = nullptr; // an event: it has taken the lock
    std::optional<ProgramAgain> game_;
#else
    pid_t pid_ = -1;
    int release_ = -1;
#endif
    bool locked_ = false;
};
