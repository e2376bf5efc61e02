// How the program ends on a signal or a lost display: at once, yet never while a file is
// being replaced. Each case runs in a child process, since it ends that process.

#include "platform/files/Termination.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using namespace ui::termination;

// Judges a child process by its exit status and its stderr text after a raised signal or a call of
// EndProgram. A living FileReplaceGuard holds the end back until it is destroyed. Where a body
// closes with std::_Exit(0), reaching that line means the program outlived the event.
class Termination : public ::testing::Test {
protected:
    // GoogleTest restores its flags after each test, so every test sets this anew.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Termination, EachSignalEndsTheProgramAsItsDefaultWould) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                InstallSignalHandlers();
                std::raise(sig);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(sig), "")
            << sig;
    }
}

TEST_F(Termination, ASignalDuringAFileReplacementWaitsForItsEnd) {
    EXPECT_EXIT(
        {
            InstallSignalHandlers();
            {
                const FileReplaceGuard replacing;
                std::raise(SIGTERM);
                if (EndPending()) {
                    // raise has returned with the end only noted; the guard's destructor at the
                    // next brace must carry it out before _Exit(0) is reached.
                    std::fputs("replaced\n", stderr);
                }
            }
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "^replaced\n$");
}

TEST_F(Termination, AnIgnoredSignalStaysIgnored) {
    // SIG_IGN must be set before the handlers go in. Code 3 would mean the signal was noted after
    // all.
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            InstallSignalHandlers();
            std::raise(SIGHUP);
            std::_Exit(EndPending() ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Termination, ALostDisplaySaysSoInOneLineAndExitsWithOne) {
    EXPECT_EXIT(EndProgram("the display went away"), ::testing::ExitedWithCode(1),
                "^skarnvolder: the display went away\n$");
}

TEST_F(Termination, ALostDisplaySeenOnAnotherThreadLetsTheReplacementFinish) {
    // The guard exists before the thread starts, so EndProgram has to wait for it; "renamed"
    // coming first in the text shows that it did.
    EXPECT_EXIT(
        {
            std::optional<FileReplaceGuard> replacing;
            replacing.emplace();
            std::thread watch([] { EndProgram("lost"); });
            watch.detach();
            while (!EndPending()) {
            }
            std::fputs("renamed\n", stderr);
            replacing.reset();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "^renamed\nskarnvolder: lost\n$");
}

} // namespace
