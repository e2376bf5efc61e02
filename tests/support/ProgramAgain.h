#pragma once
// Windows has no fork: where a Linux test forks a second process (another game, a writer to
// kill), the Windows test starts its own program again. The new run finds its job in a
// variable and does that instead of testing. Nothing on Linux.

#ifdef _WIN32

#include <optional>
#include <string>

class ProgramAgain {
public:
    // This test program with `variable` set to `job` for it alone, and `arguments` (a test
    // filter) after its name. Started() is false when it could not be started.
    ProgramAgain(const std::string& variable, const std::string& job,
                 const std::string& arguments = {});
    // Ends it when it still runs: no run outlives its test.
    ~ProgramAgain();
    ProgramAgain(const ProgramAgain&) = delete;
    ProgramAgain& operator=(const ProgramAgain&) = delete;

    bool Started() const { return process_ != nullptr; }
    // Its exit code when it ends within `ms`.
    std::optional<unsigned long> Wait(unsigned long ms);
    // Ends it at once, as a kill does, and waits until it is gone with all its handles.
    void Kill();
    // The process (a HANDLE), to wait for beside other objects.
    void* Process() const { return process_; }

private:
    void* process_ = nullptr;
};

#endif
