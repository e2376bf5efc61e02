#include "platform/files/Termination.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace ui::termination {

namespace {

// Everything here may run in a signal handler or on another thread: lock-free atomics and
// async-signal-safe calls only.
std::atomic<int> guards{0};
std::atomic<int> pendingSignal{0};
std::atomic<const char*> pendingReason{nullptr};
std::atomic<bool> finishing{false};

// How long a lost display waits for a file replacement before ending anyway. The rename
// is atomic, so even then the old file stays whole.
constexpr int kGuardWaitSteps = 90;
constexpr long kGuardWaitStepNs = 10'000'000;

bool Pending() {
    return pendingReason.load() != nullptr || pendingSignal.load() != 0;
}

void WriteAll(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
#ifdef _WIN32
        const int n = ::_write(2, text, unsigned(left));
#else
        const ssize_t n = ::write(STDERR_FILENO, text, left);
#endif
        if (n <= 0) {
            return;
        }
        text += n;
        left -= std::size_t(n);
    }
}

[[noreturn]] void Finish() {
    // A second thread ending at the same time leaves the end to the first.
    if (finishing.exchange(true)) {
        for (;;) {
#ifdef _WIN32
            ::Sleep(INFINITE);
#else
            ::pause();
#endif
        }
    }
    if (const char* reason = pendingReason.load()) {
        WriteAll("skarnvolder: ");
        WriteAll(reason);
        WriteAll("\n");
        ::_exit(1);
    }
#ifdef _WIN32
    // The console's own answer to the event ends the process with this code.
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
#else
    // The signal's own default ends the process, so the parent sees what ended it.
    const int sig = pendingSignal.load();
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(sig);
    ::_exit(128 + sig);
#endif
}

void OnSignal(int sig) {
    int none = 0;
    pendingSignal.compare_exchange_strong(none, sig);
    // Inside a file replacement the guard's release ends the program.
    if (guards.load() == 0) {
        Finish();
    }
}

#ifdef _WIN32
// Windows tells a console program of Ctrl+C, a closed console, a logoff or a shutdown on a
// thread of its own; the window system tells the windows of the session's end itself.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    OnSignal(event == CTRL_C_EVENT ? SIGINT : SIGTERM);
    return TRUE;
}
#endif

} // namespace

void InstallSignalHandlers() {
#ifdef _WIN32
    ::SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&action.sa_mask, sig);
    }
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        // An ignored signal stays ignored: nohup, and a shell's background job for SIGINT.
        struct sigaction inherited {};
        if (sigaction(sig, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(sig, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void EndProgram(const char* reason) {
    const char* none = nullptr;
    pendingReason.compare_exchange_strong(none, reason);
    for (int step = 0; step < kGuardWaitSteps && guards.load() != 0; ++step) {
#ifdef _WIN32
        ::Sleep(DWORD(kGuardWaitStepNs / 1'000'000));
#else
        const timespec pause{0, kGuardWaitStepNs};
        ::nanosleep(&pause, nullptr);
#endif
    }
    Finish();
}

bool EndPending() {
    return Pending();
}

FileReplaceGuard::FileReplaceGuard() {
    // An end asked for before the replacement began need not wait for it.
    if (guards.fetch_add(1) == 0 && Pending()) {
        guards.fetch_sub(1);
        Finish();
    }
}

FileReplaceGuard::~FileReplaceGuard() {
    if (guards.fetch_sub(1) == 1 && Pending()) {
        Finish();
    }
}

} // namespace ui::termination
