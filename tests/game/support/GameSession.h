#pragma once
// A game on the headless backend: the program's resources, the three windows as start-up
// creates them, the main window faded in, and a player that reacts to the figures on the
// virtual clock, so that a scenario reads like a game being played.

#include "game/Figures.h"
#include "game/Unit1.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Where a shot is aimed.
enum class Aim {
    Figure,       // a pixel of the figure the pixel test counts as a hit
    SnowInFigure, // a snow or sky pixel inside the figure's rectangle
    Sky,          // the sky far from every figure place
};

// One shot the player fires at the next figure that matches.
struct Order {
    std::function<bool(std::uint8_t kind)> target;
    std::uint32_t reaction = 300; // ms after the figure appeared
    Aim aim = Aim::Figure;
    ui::TMouseButton button = ui::TMouseButton::mbLeft;
};

bool anyFigure(std::uint8_t kind);

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    ui::HeadlessBackend& backend() { return session_.Backend(); }
    std::uint32_t now() { return backend().Now(); }

    // Runs the message loop for ms of virtual time.
    void runFor(std::uint32_t ms);
    // Runs the message loop until done() holds; false after limitMs.
    bool runUntil(const std::function<bool()>& done, std::uint32_t limitMs = 600000);

    // Clicks at a point of the main window's client area (moving the pointer there).
    void clickClient(ui::TPoint p, ui::TMouseButton button = ui::TMouseButton::mbLeft);
    void clickButton(ui::TControl& c);
    ui::TPoint screenOf(ui::TPoint client);

    // Sounds since a mark, as "NAME" for async and "NAME!" for sync, upper case.
    std::size_t soundMark() { return backend().Sounds().size(); }
    std::vector<std::string> soundsSince(std::size_t mark);
    // Virtual time of the first sound of that name after the mark.
    std::uint32_t soundTime(const std::string& name, std::size_t mark = 0);

    int visibleCartridges();
    int visibleTallies();

    // The player: fires the orders one after the other, one shot per showing.
    void play(std::vector<Order> orders);
    bool ordersDone() const { return orders_.empty(); }
    // Called on every millisecond of virtual time, also inside the game's own wait loops
    // (a scene runs nested in one pass of the outer loop, so only this sees it happen).
    std::function<void()> onTick;
    // Runs `then` once, on the first millisecond at which `condition` holds.
    void when(std::function<bool()> condition, std::function<void()> then);
    // A point of the current figure for the aim, in client coordinates.
    std::optional<ui::TPoint> aimAt(Aim aim);

    // The window's opacity as the fade-in changed it: (virtual time, alpha).
    std::vector<std::pair<std::uint32_t, int>> fadeIn;

    // Starts a game (its first figure comes two seconds later).
    void startGame();

private:
    void tick();
    ui::HeadlessSession session_;
    std::deque<Order> orders_;
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> watches_;
    std::uint32_t lastShotAt_ = 0xFFFFFFFFu;
};
