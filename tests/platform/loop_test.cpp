// The message loop on the virtual clock: timers, nested processing, closing and modal forms.

#include "platform/forms/TApplication.h"
#include "platform/forms/TTimer.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace ui {
namespace {

class LoopTest : public ::testing::Test {
protected:
    HeadlessSession session;
    HeadlessBackend& backend = session.Backend();

    void RunFor(std::uint32_t ms) {
        const std::uint32_t end = GetTickCount() + ms;
        while (std::int32_t(GetTickCount() - end) < 0) {
            Application.ProcessMessages();
        }
    }
};

TEST_F(LoopTest, TimerPeriodsCountFromTheirDueTimeAndALateTickComesOnce) {
    TTimer timer(nullptr);
    std::vector<std::uint32_t> fired;
    timer.SetInterval(100);
    const std::uint32_t start = GetTickCount();
    timer.OnTimer = [&](TObject*) {
        fired.push_back(GetTickCount() - start);
        // A handler of 30 ms leaves the period as it is; the third one runs 2.5 periods
        // over, and only one tick comes at once after it.
        Sleep(fired.size() == 3 ? 250 : 30);
    };
    RunFor(660);
    ASSERT_EQ(fired.size(), 5u);
    EXPECT_EQ(fired[0], 100u);
    EXPECT_EQ(fired[1], 200u);
    EXPECT_EQ(fired[2], 300u);
    // The next pass of the loop after the slow handler, then on the period again.
    EXPECT_LE(fired[3] - 550, 1u);
    EXPECT_EQ(fired[4], 650u);

    // Setting the interval inside the handler restarts the period from then.
    fired.clear();
    timer.OnTimer = [&](TObject*) {
        fired.push_back(GetTickCount() - start);
        Sleep(20);
        timer.SetInterval(50);
    };
    RunFor(200);
    ASSERT_GE(fired.size(), 2u);
    EXPECT_EQ(fired[1] - fired[0], 70u);
}

TEST_F(LoopTest, TimerIsOffWithIntervalZeroOrDisabledOrWithoutHandler) {
    struct Case {
        const char* name;
        std::uint32_t interval;
        bool enabled;
        bool handler;
    };
    for (const Case& c : {Case{"interval 0", 0, true, true}, Case{"disabled", 50, false, true},
                          Case{"no handler", 50, true, false}}) {
        TTimer timer(nullptr);
        int count = 0;
        timer.SetInterval(c.interval);
        timer.SetEnabled(c.enabled);
        if (c.handler) {
            timer.OnTimer = [&](TObject*) { ++count; };
        }
        RunFor(200);
        EXPECT_EQ(count, 0) << c.name;
    }
}

TEST_F(LoopTest, TimerDoesNotReenterItsHandlerThatProcessesMessages) {
    TTimer slow(nullptr);
    TTimer fast(nullptr);
    slow.SetInterval(10);
    fast.SetInterval(20);
    int depth = 0;
    int maxDepth = 0;
    int slowRuns = 0;
    int fastDuringSlow = 0;
    slow.OnTimer = [&](TObject*) {
        ++slowRuns;
        maxDepth = std::max(maxDepth, ++depth);
        // A handler that waits while pumping messages, as the game's figure wait does.
        const std::uint32_t end = GetTickCount() + 200;
        while (std::int32_t(GetTickCount() - end) < 0) {
            Application.ProcessMessages();
        }
        --depth;
    };
    fast.OnTimer = [&](TObject*) {
        if (depth > 0) {
            ++fastDuringSlow;
        }
    };
    RunFor(300);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GE(slowRuns, 1);
    // Other timers still fire inside the wait loop.
    EXPECT_GE(fastDuringSlow, 5);
}

TEST_F(LoopTest, HandlerMayRebindOrDestroyItsOwnTimer) {
    TTimer timer(nullptr);
    std::vector<int> calls;
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) {
        calls.push_back(1);
        timer.OnTimer = [&](TObject*) { calls.push_back(2); };
    };
    RunFor(35);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

    auto doomed = std::make_unique<TTimer>(nullptr);
    doomed->SetInterval(5);
    doomed->OnTimer = [&](TObject*) { doomed.reset(); };
    RunFor(20);
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(LoopTest, ProcessMessagesWithNothingPendingAdvancesTheVirtualClockByOneMs) {
    const std::uint32_t before = GetTickCount();
    Application.ProcessMessages();
    EXPECT_EQ(GetTickCount() - before, 1u);
}

TEST_F(LoopTest, IdleHandleMessageWaitsWithoutALimitAndADueStepLimitsTheWait) {
    // Nothing due: the wait has no limit and wakes for the next input, however late.
    bool clicked = false;
    backend.After(60000, [&] { clicked = true; });
    const std::uint32_t before = GetTickCount();
    Application.HandleMessage();
    EXPECT_EQ(backend.WaitsForever(), 1);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(GetTickCount() - before, 60000u);

    // A timer is due: the wait ends when it fires, not later and without the unlimited wait.
    TTimer timer(nullptr);
    std::uint32_t firedAt = 0;
    timer.SetInterval(250);
    timer.OnTimer = [&](TObject*) { firedAt = GetTickCount(); };
    const std::uint32_t armed = GetTickCount();
    Application.HandleMessage();
    EXPECT_EQ(firedAt - armed, 250u);
    EXPECT_EQ(backend.WaitsForever(), 1);

    // Switched off again, the loop goes back to waiting without a limit.
    timer.SetInterval(0);
    Application.HandleMessage();
    EXPECT_EQ(backend.WaitsForever(), 2);
}

TEST_F(LoopTest, ExceptionInAHandlerIsShownWithTheTitleAndTheLoopGoesOn) {
    Application.SetTitle(u"Spiel");
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int calls = 0;
    timer.OnTimer = [&](TObject*) {
        ++calls;
        throw std::runtime_error("Schreibfehler: Datei gesperrt");
    };
    RunFor(25);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(backend.MessageBoxes().size(), 2u);
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"Spiel");
    EXPECT_EQ(backend.MessageBoxes()[0].text, u"Schreibfehler: Datei gesperrt.");
}

} // namespace
} // namespace ui
