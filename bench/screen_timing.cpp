// How the game's times hold against the screen, measured from the X server's side: the
// game runs on its real backend while a watcher on a display connection of its own follows
// the main window with the DAMAGE extension and clicks with XTEST. Every figure's time on
// the screen runs from the server's timestamp of the frame that shows it to that of the
// frame that takes it away, and is set beside `showTime` (60 ms more at the back); every
// Grum hit's reaction time as the game reports it is set beside the time from the frame that
// showed the figure to the server's timestamp of the click (an XInput2 raw event). It plays
// one game unloaded and one with a busy loop on every core (normal priority), and prints
// both side by side. As the game does, it shows the window scaled up on a large screen
// (SKARNVOLDER_SCALE chooses another factor).
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bench/skv_screen_timing [GAMES]

#include "EmbeddedResources.h"
#include "FigureHit.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TTimer.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Damage {
    Time at; // server time
    ui::TRect area;
};

// The watcher: its own connection to the server, which reports every change of the
// window's pixels and every button press anywhere, each with the server's timestamp.
class Watcher {
public:
    explicit Watcher(Window window) {
        display_ = XOpenDisplay(nullptr);
        int error = 0;
        int opcode = 0;
        int first = 0;
        if (!display_ || !XDamageQueryExtension(display_, &damageEvent_, &error) ||
            !XQueryExtension(display_, "XInputExtension", &opcode, &first, &error)) {
            return;
        }
        xiOpcode_ = opcode;
        int major = 2;
        int minor = 2;
        if (XIQueryVersion(display_, &major, &minor) != Success) {
            return;
        }
        damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawButtonPress);
        XIEventMask mask{XIAllMasterDevices, int(sizeof(bits)), bits};
        XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
        XSync(display_, False);
        thread_ = std::thread([this] { Run(); });
    }
    ~Watcher() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    bool Valid() const { return thread_.joinable(); }

    std::vector<Damage> Damages() {
        const std::lock_guard guard(lock_);
        return damages_;
    }
    std::vector<Time> Presses() {
        const std::lock_guard guard(lock_);
        return presses_;
    }
    void Clear() {
        const std::lock_guard guard(lock_);
        damages_.clear();
        presses_.clear();
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            if (XPending(display_) == 0 && poll(&p, 1, 50) <= 0) {
                continue;
            }
            while (XPending(display_) > 0) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == damageEvent_ + XDamageNotify) {
                    const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                    const std::lock_guard guard(lock_);
                    damages_.push_back(
                        {d.timestamp, ui::Bounds(d.area.x, d.area.y, d.area.width, d.area.height)});
                } else if (e.type == GenericEvent && e.xcookie.extension == xiOpcode_ &&
                           XGetEventData(display_, &e.xcookie)) {
                    if (e.xcookie.evtype == XI_RawButtonPress) {
                        const auto* raw = static_cast<const XIRawEvent*>(e.xcookie.data);
                        if (raw->detail == 1) {
                            const std::lock_guard guard(lock_);
                            presses_.push_back(raw->time);
                        }
                    }
                    XFreeEventData(display_, &e.xcookie);
                }
            }
        }
    }

    Display* display_ = nullptr;
    int damageEvent_ = 0;
    int xiOpcode_ = 0;
    ::Damage damage_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    std::vector<Damage> damages_;
    std::vector<Time> presses_;
};

// Clicks through the server, as a mouse would.
class Clicker {
public:
    explicit Clicker(int scale) : display_(XOpenDisplay(nullptr)), scale_(scale) {}
    ~Clicker() {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    Clicker(const Clicker&) = delete;
    Clicker& operator=(const Clicker&) = delete;
    // At a point of the game's screen: the middle of its block of screen pixels.
    void Click(ui::TPoint game) {
        const ui::TPoint screen{game.x * scale_ + scale_ / 2, game.y * scale_ + scale_ / 2};
        XTestFakeMotionEvent(display_, -1, screen.x, screen.y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
    int scale_;
};

Window XWindowOf(ui::WindowId id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

// One figure as the game showed it, and what the server saw of it.
struct Showing {
    ui::TRect area; // in the window's outer coordinates, in screen pixels
    std::uint32_t planned = 0;
    bool grum = false;
    double shownLocalMs = 0;  // the monotonic clock when it became visible
    double hiddenLocalMs = 0; // when the player noticed it was gone
    bool clicked = false;
    std::optional<std::uint32_t> reported;
};

double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures {
    std::vector<double> shownError;    // ms on the screen minus the planned time
    std::vector<double> drawing;       // ms from the first change that draws it to the last
    std::vector<double> reactionError; // reported minus the screen's
    int figures = 0;
    int hits = 0;
};

// The first damage that touches `area` from shortly before `localMs` on. The player notices a
// change up to a pass of the loop after its frame went out, and the server's clock counts
// whole (sometimes coarse) milliseconds; the previous change at the same place lies hundreds
// of milliseconds back.
std::optional<Time> FirstDamage(const std::vector<Damage>& damages, const ui::TRect& area,
                                double localMs) {
    constexpr double kSlackMs = 20;
    for (const Damage& d : damages) {
        if (double(d.at) >= localMs - kSlackMs && !d.area.Intersect(area).IsEmpty()) {
            return d.at;
        }
    }
    return std::nullopt;
}

Figures Play(Watcher& watcher, Clicker& clicker, int scale, int games, std::mt19937& rng) {
    std::vector<Showing> shows;
    bool wasVisible = false;
    std::int8_t grums = unit1.lastGrum;
    double clickDue = 0;
    ui::TTimer player(Form1);
    player.SetInterval(1);
    player.OnTimer = [&](ui::TObject*) {
        const bool visible = unit1.currentFigure && unit1.currentFigure->Visible();
        const double now = MonotonicMs();
        if (visible && !wasVisible) {
            Showing s;
            const ui::TRect r = unit1.currentFigure->BoundsRect().Offset(1, 1);
            s.area = {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
            const std::uint8_t kind = unit1.figureKind;
            const bool back = (kind >= 8 && kind <= 10) || kind == 13;
            s.planned = std::uint32_t(common.showTime) + (back ? 60 : 0);
            s.grum = kind < 11 && (kind & 3) == 0;
            s.shownLocalMs = now;
            shows.push_back(s);
            clickDue = now + std::uniform_real_distribution<double>(200, 600)(rng);
        }
        if (!visible && wasVisible && !shows.empty()) {
            shows.back().hiddenLocalMs = now;
        }
        if (unit1.lastGrum != grums) {
            // The hit has stored its reaction time.
            if (unit1.lastGrum < grums && !shows.empty() && shows.back().clicked) {
                shows.back().reported = unit1.lastReaction;
            }
            grums = unit1.lastGrum;
        }
        wasVisible = visible;
        if (visible && !shows.empty() && shows.back().grum && !shows.back().clicked &&
            now >= clickDue && unit1.lastGrum >= 0) {
            if (const auto p = figureHitPoint()) {
                shows.back().clicked = true;
                clicker.Click(Form1->ClientToScreen(*p));
            }
        }
    };
    for (int game = 0; game < games; ++game) {
        Form1->startClick(Form1);
        grums = unit1.lastGrum;
        while (!unit1.gameOver) {
            ui::Application.HandleMessage();
        }
        // The win's own sequence (star, blinking text) plays out, then the next game.
        const double until = MonotonicMs() + 3000;
        while (MonotonicMs() < until) {
            ui::Application.HandleMessage(50);
        }
        Form1->okClick(Form1);
    }
    player.SetInterval(0);

    // The server's time runs on the same monotonic clock as ours, in whole milliseconds.
    const std::vector<Damage> damages = watcher.Damages();
    const std::vector<Time> presses = watcher.Presses();
    Figures out;
    std::vector<bool> used(presses.size());
    for (const Showing& s : shows) {
        const auto shown = FirstDamage(damages, s.area, s.shownLocalMs);
        if (!shown || s.hiddenLocalMs == 0) {
            continue;
        }
        ++out.figures;
        // Nothing else changes where a figure stands while it is shown (clicked ones are
        // left out): the next change there is the frame that takes it away, however late
        // the player noticed.
        // A frame may reach the screen in several changes; the figure is fully drawn with the
        // last of them, and no figure is shown for less than this.
        constexpr Time kDrawingMs = 30;
        std::optional<Time> hidden;
        Time drawn = *shown;
        for (const Damage& d : damages) {
            if (d.at < *shown || d.area.Intersect(s.area).IsEmpty()) {
                continue;
            }
            if (d.at <= *shown + kDrawingMs) {
                drawn = d.at;
            } else {
                hidden = d.at;
                break;
            }
        }
        out.drawing.push_back(double(drawn) - double(*shown));
        if (std::getenv("SKV_TIMING_TRACE")) {
            std::printf("figure at %d,%d planned %u: local %.1f..%.1f, server %lu..%ld%s\n",
                        s.area.left, s.area.top, s.planned, s.shownLocalMs, s.hiddenLocalMs, *shown,
                        hidden ? long(*hidden) : -1L, s.clicked ? " clicked" : "");
        }
        if (hidden && !s.clicked) {
            out.shownError.push_back(double(*hidden) - double(*shown) - double(s.planned));
        }
        if (s.clicked && s.reported) {
            // The press that hit lies within the figure's time; each press counts once.
            for (std::size_t i = 0; i < presses.size(); ++i) {
                const double at = double(presses[i]);
                if (used[i] || at < double(*shown) || at > double(*shown) + s.planned + 100) {
                    continue;
                }
                used[i] = true;
                ++out.hits;
                out.reactionError.push_back(double(*s.reported) - (at - double(*shown)));
                break;
            }
        }
    }
    watcher.Clear();
    return out;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) {
        return NAN;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
}
double WorstAbs(const std::vector<double>& v) {
    double w = 0;
    for (double x : v) {
        w = std::max(w, std::abs(x));
    }
    return v.empty() ? NAN : w;
}

void Report(const char* what, const Figures& idle, const Figures& loaded) {
    std::printf("%s\n", what);
    std::printf("  %-52s %18s %18s\n", "", "unloaded", "every core busy");
    auto row = [](const char* name, double a, double b) {
        std::printf("  %-52s %15.1f ms %15.1f ms\n", name, a, b);
    };
    std::printf("  %-52s %18d %18d\n", "figures seen / Grums hit", idle.figures, loaded.figures);
    std::printf("  %-52s %18d %18d\n", "", idle.hits, loaded.hits);
    row("shown time minus showTime: median", Quantile(idle.shownError, 0.5),
        Quantile(loaded.shownError, 0.5));
    row("                           min", Quantile(idle.shownError, 0),
        Quantile(loaded.shownError, 0));
    row("                           90% below", Quantile(idle.shownError, 0.9),
        Quantile(loaded.shownError, 0.9));
    row("                           max", Quantile(idle.shownError, 1),
        Quantile(loaded.shownError, 1));
    row("figure drawn over (first to last change): median", Quantile(idle.drawing, 0.5),
        Quantile(loaded.drawing, 0.5));
    row("                           max", Quantile(idle.drawing, 1), Quantile(loaded.drawing, 1));
    row("reported reaction minus the screen's: median", Quantile(idle.reactionError, 0.5),
        Quantile(loaded.reactionError, 0.5));
    row("                                     worst |e|", WorstAbs(idle.reactionError),
        WorstAbs(loaded.reactionError));
    auto abs90 = [](const std::vector<double>& v) {
        std::vector<double> a;
        for (double x : v) {
            a.push_back(std::abs(x));
        }
        return Quantile(a, 0.9);
    };
    row("                                     90% |e| below", abs90(idle.reactionError),
        abs90(loaded.reactionError));
    row("                                     min", Quantile(idle.reactionError, 0),
        Quantile(loaded.reactionError, 0));
    row("                                     max", Quantile(idle.reactionError, 1),
        Quantile(loaded.reactionError, 1));
    std::printf("  change under load: shown-time median %+.1f ms, reaction-error median %+.1f ms\n",
                Quantile(loaded.shownError, 0.5) - Quantile(idle.shownError, 0.5),
                Quantile(loaded.reactionError, 0.5) - Quantile(idle.reactionError, 0.5));
}

// One busy loop per core, at normal priority, until stopped.
class Load {
public:
    Load() {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        for (long i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;) {
                    spin = spin + 1;
                }
            }
            if (pid > 0) {
                children_.push_back(pid);
            }
        }
    }
    ~Load() {
        for (pid_t pid : children_) {
            kill(pid, SIGKILL);
        }
        for (pid_t pid : children_) {
            waitpid(pid, nullptr, 0);
        }
    }
    std::size_t Count() const { return children_.size(); }

private:
    std::vector<pid_t> children_;
};

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no DISPLAY: run under xvfb-run\n");
        return 1;
    }
    ui::SetResourceTable(EmbeddedResources());
    auto backend = std::make_unique<ui::SdlBackend>(ui::TSize{1152, 677});
    const int scale = backend->Scale();
    ui::Application.Initialize(std::move(backend));
    createWindows();
    Form1->Show();
    // The fade-in and the start sound.
    const double until = MonotonicMs() + 1500;
    while (MonotonicMs() < until) {
        ui::Application.HandleMessage(50);
    }

    Watcher watcher(XWindowOf(Form1->Handle()));
    Clicker clicker(scale);
    if (!watcher.Valid()) {
        std::fprintf(stderr, "the X server lacks DAMAGE or XInput2\n");
        return 1;
    }
    std::mt19937 rng(7);
    const Figures idle = Play(watcher, clicker, scale, games, rng);
    Figures loaded;
    std::size_t cores = 0;
    {
        Load load;
        cores = load.Count();
        loaded = Play(watcher, clicker, scale, games, rng);
    }
    char title[160];
    std::snprintf(
        title, sizeof title,
        "the game's times against the server's, %d game(s) each, %zu busy loops, scale %d", games,
        cores, scale);
    Report(title, idle, loaded);
    ui::Application.Finalize();
    return 0;
}
