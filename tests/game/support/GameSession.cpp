/*
 * Runs the program's own windows on the headless backend and plays the game for a test. The
 * constructor points the home folders at a test folder, resets the program's state, builds the
 * windows and starts tick(), which reschedules itself every millisecond of virtual time. runFor()
 * and runUntil() pump the message loop, and tick() runs from within that pump: first onTick, then
 * the watches, then the front order, whose click goes back through the backend like a user's.
 * Orders and watches therefore only move while something processes messages.
 */
#include "GameSession.h"

#include "EmbeddedResources.h"
#include "TestEnv.h"
#include "WindowsProfile.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "game/Windows.h"
#include "platform/forms/TApplication.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {
// Every file the game keeps goes to a folder of this test process, never the user's; the
// folder goes when the process ends.
class TestHome {
public:
    TestHome() {
        base_ = MakeTempDir("skv-game-test");
        if (!base_.empty()) {
            for (const char* sub : {"/run", "/data", "/config"}) {
                std::filesystem::create_directory(base_ + sub);
            }
            // Replaces the folder's mode with access for the owner alone, which the XDG rules
            // demand of a runtime directory.
            std::filesystem::permissions(base_ + "/run", std::filesystem::perms::owner_all);
            SetEnv("HOME", base_);
            SetEnv("XDG_RUNTIME_DIR", base_ + "/run");
            SetEnv("XDG_DATA_HOME", base_ + "/data");
            SetEnv("XDG_CONFIG_HOME", base_ + "/config");
            profile_.emplace(base_);
        }
    }
    ~TestHome() {
        // With an error code, a file that cannot be removed is ignored; the other overload would
        // throw out of the destructor and end the process.
        std::error_code ignored;
        if (!base_.empty()) {
            std::filesystem::remove_all(base_, ignored);
        }
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

private:
    std::string base_;
    std::optional<WindowsProfile> profile_;
};

void isolateHome() {
    // Built on the first call and destroyed at process exit, so all tests of one process share the
    // folder, and files that one test leaves are there for the next.
    static TestHome home;
}

std::string upper(std::string s) {
    for (char& c : s) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}
} // namespace

bool anyFigure(std::uint8_t) {
    return true;
}

GameTest::GameTest() {
    isolateHome();
    ui::SetResourceTable(EmbeddedResources());
    // The state as the program starts with it.
    resetProgramState();
    createWindows();
    // The first activation fades the window in; its steps are kept for the tests.
    onTick = [this] {
        // Notes the opacity only when it differs from the last entry, so fadeIn gets one entry per
        // step rather than one per millisecond.
        const auto* w = backend().Find(Form1->Handle());
        if (w && (fadeIn.empty() || fadeIn.back().second != w->opacity)) {
            fadeIn.push_back({now(), w->opacity});
        }
    };
    backend().After(1, [this] { tick(); });
    Form1->Show();
    runUntil([] { return Form1->AlphaBlendValue() == 255; }, 5000);
    runFor(1);
    onTick = nullptr;
}

GameTest::~GameTest() {
    // The callbacks may hold references to locals of the test body or members of the derived
    // fixture, which are gone by now; they are dropped before the windows are taken down.
    orders_.clear();
    watches_.clear();
    onTick = nullptr;
    // The session finalizes the application; the windows go with it.
    forgetWindows();
}

void GameTest::runFor(std::uint32_t ms) {
    const std::uint32_t until = now() + ms;
    // The signed difference survives a wrap of the 32-bit clock: from 0xFFFFFFFE, 7 ms end at 5,
    // and now - until starts at -7, whereas a plain now < until would stop at once.
    while (std::int32_t(now() - until) < 0) {
        ui::Application.ProcessMessages();
    }
}

bool GameTest::runUntil(const std::function<bool()>& done, std::uint32_t limitMs) {
    const std::uint32_t until = now() + limitMs;
    // The condition is tested before the limit, so one that already holds costs no pass, and one
    // met by a pass that overran the limit still counts.
    while (!done()) {
        if (std::int32_t(now() - until) >= 0) {
            return false;
        }
        ui::Application.ProcessMessages();
    }
    return true;
}

ui::TPoint GameTest::screenOf(ui::TPoint client) {
    return Form1->ClientToScreen(client);
}

void GameTest::clickClient(ui::TPoint p, ui::TMouseButton button) {
    backend().Click(screenOf(p), button);
}

void GameTest::clickButton(ui::TControl& c) {
    const ui::TPoint origin = c.OriginInForm();
    clickClient({origin.x + c.Width() / 2, origin.y + c.Height() / 2});
    // Press and release are dispatched by the next pass of the loop.
    ui::Application.ProcessMessages();
}

std::vector<std::string> GameTest::soundsSince(std::size_t mark) {
    std::vector<std::string> out;
    const auto& sounds = backend().Sounds();
    for (std::size_t i = mark; i < sounds.size(); ++i) {
        out.push_back(upper(sounds[i].name) + (sounds[i].sync ? "!" : ""));
    }
    return out;
}

// The name must be given in upper case, since only the recorded one is converted. A missing sound
// fails the test without stopping it, and the caller goes on with 0.
std::uint32_t GameTest::soundTime(const std::string& name, std::size_t mark) {
    const auto& sounds = backend().Sounds();
    for (std::size_t i = mark; i < sounds.size(); ++i) {
        if (upper(sounds[i].name) == name) {
            return sounds[i].time;
        }
    }
    ADD_FAILURE() << "no sound " << name;
    return 0;
}

int GameTest::visibleCartridges() {
    int n = 0;
    for (auto& c : Form1->cartridgeImages) {
        n += c->Visible();
    }
    return n;
}

int GameTest::visibleTallies() {
    int n = 0;
    for (auto& g : Form1->grumIcons) {
        n += g->Visible();
    }
    return n;
}

std::optional<ui::TPoint> GameTest::aimAt(Aim aim) {
    if (aim == Aim::Sky) {
        // Above every figure place, on the sky picture.
        return ui::TPoint{500, 12};
    }
    // Every aim but Sky needs a current figure; tick() checks for one before it calls this.
    const ui::TRect r = unit1.currentFigure->BoundsRect();
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const ui::TColor c = Form1->Canvas().Pixel(x, y);
            const int red = ui::GetRValue(c), green = ui::GetGValue(c), blue = ui::GetBValue(c);
            const bool warm = blue < red || blue < green;
            // One comparison serves both aims: Figure takes the first warm pixel, SnowInFigure the
            // first that is not, row by row from the top. (200, 199, 199) is warm; (90, 100, 100)
            // is not, as blue is below neither.
            if (warm == (aim == Aim::Figure)) {
                return ui::TPoint{x, y};
            }
        }
    }
    return std::nullopt;
}

void GameTest::play(std::vector<Order> orders) {
    // Replaces orders still waiting. lastShotAt_ stays, so a figure already shot at in this
    // showing is not shot at again.
    orders_.assign(orders.begin(), orders.end());
}

void GameTest::when(std::function<bool()> condition, std::function<void()> then) {
    watches_.push_back({std::move(condition), std::move(then)});
}

void GameTest::tick() {
    // Comes first because the early returns below would otherwise end the ticking.
    backend().After(1, [this] { tick(); });
    if (onTick) {
        onTick();
    }
    for (std::size_t i = 0; i < watches_.size();) {
        if (watches_[i].first()) {
            // Moved out and erased before the call, because then() may itself call when() and make
            // the vector reallocate. The index stays, as the next watch has slid into this place.
            const auto then = std::move(watches_[i].second);
            watches_.erase(watches_.begin() + std::ptrdiff_t(i));
            then();
        } else {
            ++i;
        }
    }
    // shownAt identifies a showing: once it equals lastShotAt_, the next order waits for another
    // one.
    if (orders_.empty() || !unit1.currentFigure || !unit1.currentFigure->Visible() ||
        unit1.shownAt == lastShotAt_) {
        return;
    }
    const Order& order = orders_.front();
    // An order whose target does not match stays at the front while figures pass. With shownAt
    // 5000 and reaction 300, it fires from 5300 on.
    if (!order.target(unit1.figureKind) || now() - unit1.shownAt < order.reaction) {
        return;
    }
    const std::optional<ui::TPoint> p = aimAt(order.aim);
    if (!p) {
        ADD_FAILURE() << "no point to aim at on figure " << int(unit1.figureKind);
        // Dropped, so that the failure is reported once and not again on every tick.
        orders_.pop_front();
        return;
    }
    lastShotAt_ = unit1.shownAt;
    // Copied first, since order refers to the element that pop_front() destroys.
    const ui::TMouseButton button = order.button;
    orders_.pop_front();
    clickClient(*p, button);
}

void GameTest::startGame() {
    clickButton(*Form1->start);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(unit1.gameRunning);
}
