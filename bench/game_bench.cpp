// Speed of the game's two latency paths and its load during a running game.
//
// Real window (needs DISPLAY, e.g. under xvfb-run): the program runs on the SDL backend
// wrapped in a recording backend. It notes the moment a figure becomes visible (the target
// cycle reads the clock right after showing it) and the end of the first presented frame
// that contains it; it sends clicks through the X server (XTest) onto Grums and notes the
// shot handler's first line; it reports the process's CPU time over a running game.
// Headless: the same paths without a display server, to see the layer's own share.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bench/skv_bench --benchmark_filter=Game

#include "EmbeddedResources.h"
#include "FigureHit.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "dialogs/Unit4.h"
#include "game/Figures.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/resource.h>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

double microsSince(Steady::time_point t0) {
    return std::chrono::duration<double, std::micro>(Steady::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// What the recording backend has seen.
struct Record {
    bool figureWasVisible = false;
    bool waitingForFrame = false;
    Steady::time_point shownAt;
    std::vector<double> shownToPresentedUs;
    bool clickPending = false;
    Steady::time_point clickSentAt;
    std::vector<double> clickToHandlerUs;
};

bool figureVisible() {
    return unit1.currentFigure && unit1.currentFigure->Visible();
}

// Forwards every call to the real backend and notes the moments the measurement needs.
class RecordingBackend final : public ui::Backend {
public:
    RecordingBackend(std::unique_ptr<ui::Backend> inner, Record& record)
        : inner_(std::move(inner)), clock_(*this), record_(record) {}

    ui::Clock& GetClock() override { return clock_; }
    ui::TSize ScreenSize() override { return inner_->ScreenSize(); }
    ui::WindowId CreateWindow(const ui::WindowSpec& s) override { return inner_->CreateWindow(s); }
    void DestroyWindow(ui::WindowId w) override { inner_->DestroyWindow(w); }
    void ShowWindow(ui::WindowId w, bool v) override { inner_->ShowWindow(w, v); }
    void SetWindowBounds(ui::WindowId w, ui::TRect r) override { inner_->SetWindowBounds(w, r); }
    ui::TRect WindowBounds(ui::WindowId w) override { return inner_->WindowBounds(w); }
    void SetWindowTitle(ui::WindowId w, const std::u16string& t) override {
        inner_->SetWindowTitle(w, t);
    }
    void SetWindowOpacity(ui::WindowId w, std::uint8_t a) override {
        inner_->SetWindowOpacity(w, a);
    }
    void SetWindowTopmost(ui::WindowId w, bool t) override { inner_->SetWindowTopmost(w, t); }
    void MinimizeWindow(ui::WindowId w) override { inner_->MinimizeWindow(w); }
    void RestoreWindow(ui::WindowId w) override { inner_->RestoreWindow(w); }
    void ActivateWindow(ui::WindowId w) override { inner_->ActivateWindow(w); }
    bool IsMinimized(ui::WindowId w) override { return inner_->IsMinimized(w); }
    void Present(ui::WindowId w, const ui::TBitmap& frame, ui::TRect dirty) override {
        inner_->Present(w, frame, dirty);
        if (record_.waitingForFrame && figureVisible() && Form1 && w == Form1->Handle()) {
            const ui::TRect figure = unit1.currentFigure->BoundsRect().Offset(1, 1);
            if (!dirty.Intersect(figure).IsEmpty()) {
                record_.shownToPresentedUs.push_back(microsSince(record_.shownAt));
                record_.waitingForFrame = false;
            }
        }
    }
    std::optional<ui::BackendEvent> WaitEvent(std::uint32_t t) override {
        return inner_->WaitEvent(t);
    }
    ui::TPoint CursorPos() override { return inner_->CursorPos(); }
    void SetCursorPos(ui::TPoint p) override { inner_->SetCursorPos(p); }
    bool LeftButtonHeld() override { return inner_->LeftButtonHeld(); }
    void CaptureMouse(ui::WindowId w, bool on) override { inner_->CaptureMouse(w, on); }
    void SetCursor(const ui::CursorHandle& c, int f, bool h) override {
        inner_->SetCursor(c, f, h);
    }
    void PlaySound(std::string_view n, const ui::Wave& w, bool sync) override {
        inner_->PlaySound(n, w, sync);
    }
    void MessageBoxOpening(const std::u16string& c, const std::u16string& t) override {
        inner_->MessageBoxOpening(c, t);
    }
    ui::ForeignWindow FindWindow(const std::u16string& t) override { return inner_->FindWindow(t); }
    bool IsForeignIconic(ui::ForeignWindow w) override { return inner_->IsForeignIconic(w); }
    void RestoreForeign(ui::ForeignWindow w) override { inner_->RestoreForeign(w); }
    void ActivateForeign(ui::ForeignWindow w) override { inner_->ActivateForeign(w); }

private:
    // The target cycle reads the clock right after it has made a figure visible.
    class WatchingClock final : public ui::Clock {
    public:
        explicit WatchingClock(RecordingBackend& owner) : owner_(owner) {}
        std::uint32_t Ticks() const override {
            Record& r = owner_.record_;
            const bool visible = figureVisible();
            if (visible && !r.figureWasVisible) {
                r.shownAt = Steady::now();
                r.waitingForFrame = true;
            }
            r.figureWasVisible = visible;
            return owner_.inner_->GetClock().Ticks();
        }
        void Sleep(std::uint32_t ms) override { owner_.inner_->GetClock().Sleep(ms); }

    private:
        RecordingBackend& owner_;
    };

    std::unique_ptr<ui::Backend> inner_;
    WatchingClock clock_;
    Record& record_;
};

// XTest, loaded at run time (only its shared library is installed, not its header).
class FakeInput {
public:
    FakeInput() {
        display_ = XOpenDisplay(nullptr);
        library_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (library_) {
            motion_ = reinterpret_cast<Motion>(dlsym(library_, "XTestFakeMotionEvent"));
            button_ = reinterpret_cast<Button>(dlsym(library_, "XTestFakeButtonEvent"));
        }
    }
    ~FakeInput() {
        if (display_) {
            XCloseDisplay(display_);
        }
        if (library_) {
            dlclose(library_);
        }
    }
    bool Valid() const { return display_ && motion_ && button_; }
    void MoveTo(int x, int y) {
        motion_(display_, -1, x, y, 0);
        XFlush(display_);
    }
    void Press(unsigned button, bool down) {
        button_(display_, button, down, 0);
        XFlush(display_);
    }

private:
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned, int, unsigned long);
    Display* display_ = nullptr;
    void* library_ = nullptr;
    Motion motion_ = nullptr;
    Button button_ = nullptr;
};

// Runs the program's windows on `backend`, with `play` as the player.
template <class Play> void runGame(std::unique_ptr<ui::Backend> backend, Play play) {
    ui::SetResourceTable(EmbeddedResources());
    resetProgramState();
    ui::Application.Initialize(std::move(backend));
    createWindows();
    Form1->Show();
    play();
    ui::Application.Finalize();
    forgetWindows();
}

// Wraps the scene's shot handler so that its first line can be timed.
void timeShotHandler(Record& record) {
    for (ui::TImage* i :
         {Form1->himmel.get(), Form1->hinten.get(), Form1->Image1.get(), Form1->mitte.get(),
          Form1->unten.get(), Form1->vorn.get(), Form1->vorne.get(), Form1->einmal.get()}) {
        i->OnMouseDown = [&record](ui::TObject* s, ui::TMouseButton b, ui::TShiftState sh, int x,
                                   int y) {
            if (record.clickPending) {
                record.clickToHandlerUs.push_back(microsSince(record.clickSentAt));
                record.clickPending = false;
            }
            Form1->untenMouseDown(s, b, sh, x, y);
        };
    }
}

void BM_GameRealWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    FakeInput input;
    if (!input.Valid()) {
        state.SkipWithError("XTest not available");
        return;
    }
    Record record;
    double cpuShare = 0;
    for (auto _ : state) {
        // SKARNVOLDER_SCALE=2 measures the scaled windows; clicks go to the screen pixels.
        auto sdl = std::make_unique<ui::SdlBackend>();
        const int scale = sdl->Scale();
        runGame(std::make_unique<RecordingBackend>(std::move(sdl), record), [&] {
            timeShotHandler(record);
            // Let the fade-in finish, then play while the figures pop up.
            for (int i = 0; i < 100; ++i) {
                ui::Application.ProcessMessages();
            }
            Form1->startClick(Form1);
            // First the game alone, for its load: figures come and go, nobody shoots.
            const auto t0 = Steady::now();
            const double cpu0 = cpuSeconds();
            while (microsSince(t0) < 15e6) {
                ui::Application.HandleMessage();
            }
            cpuShare = (cpuSeconds() - cpu0) / (microsSince(t0) / 1e6);

            // Then a player who shoots Grums; the clicks are sent from the game's own
            // wait loops, through this timer.
            bool clicked = false;
            std::uint32_t lastRightClick = 0;
            ui::TTimer player(Form1);
            player.SetInterval(5);
            auto send = [&](ui::TPoint client, unsigned button) {
                const ui::TPoint s = Form1->ClientToScreen(client);
                input.MoveTo(s.x * scale + scale / 2, s.y * scale + scale / 2);
                record.clickSentAt = Steady::now();
                record.clickPending = true;
                input.Press(button, true);
                input.Press(button, false);
            };
            player.OnTimer = [&](ui::TObject*) {
                if (!figureVisible()) {
                    clicked = false;
                }
                const bool grum =
                    figureVisible() && isGrum(unit1.figureKind) && unit1.lastGrum >= 1;
                if (grum && !clicked && ui::GetTickCount() - unit1.shownAt >= 300) {
                    if (const auto p = figureHitPoint()) {
                        send(*p, 1);
                        clicked = true;
                    }
                } else if (ui::GetTickCount() - lastRightClick >= 150) {
                    // A right click reaches the shot handler and spends nothing.
                    send({500, 12}, 3);
                    lastRightClick = ui::GetTickCount();
                }
            };
            const auto t1 = Steady::now();
            while (microsSince(t1) < 40e6 && !unit1.gameOver) {
                ui::Application.HandleMessage();
            }
        });
    }
    state.counters["shown_to_presented_median_us"] = median(record.shownToPresentedUs);
    state.counters["figures"] = double(record.shownToPresentedUs.size());
    state.counters["click_to_handler_median_us"] = median(record.clickToHandlerUs);
    state.counters["clicks"] = double(record.clickToHandlerUs.size());
    state.counters["cpu_percent_of_one_core"] = 100 * cpuShare;
}
BENCHMARK(BM_GameRealWindow)->Iterations(1)->Unit(benchmark::kSecond);

// Headless: the layer's own share of both paths, on the virtual clock.
void BM_GameFigureShownToComposedHeadless(benchmark::State& state) {
    Record record;
    runGame(std::make_unique<RecordingBackend>(std::make_unique<ui::HeadlessBackend>(), record),
            [&] {
                for (int i = 0; i < 800; ++i) {
                    ui::Application.ProcessMessages();
                }
                unit1.currentFigure = Form1->mitte.get();
                Form1->mitte->Picture().LoadFromResourceName("gr2");
                int place = 0;
                for (auto _ : state) {
                    const ui::TPoint p = middlePositions[std::size_t(place++ % 5)];
                    Form1->mitte->SetLeft(p.x);
                    Form1->mitte->SetTop(p.y);
                    Form1->mitte->SetVisible(true);
                    (void)ui::GetTickCount();
                    while (record.waitingForFrame) {
                        ui::Application.ProcessMessages();
                    }
                    Form1->mitte->SetVisible(false);
                    (void)ui::GetTickCount();
                    ui::Application.ProcessMessages();
                }
            });
    state.counters["shown_to_presented_median_us"] = median(record.shownToPresentedUs);
}
BENCHMARK(BM_GameFigureShownToComposedHeadless)->Unit(benchmark::kMicrosecond);

// The start screen composed whole, as for its first frame: the scene's layers, the side
// panel and the labels.
void BM_GameStartScreenComposedHeadless(benchmark::State& state) {
    runGame(std::make_unique<ui::HeadlessBackend>(), [&] {
        for (auto _ : state) {
            Form1->InvalidateRect(Form1->ClientRect());
            Form1->PaintNow();
        }
    });
}
BENCHMARK(BM_GameStartScreenComposedHeadless)->Unit(benchmark::kMicrosecond);

void BM_GameClickToShotHandlerHeadless(benchmark::State& state) {
    Record record;
    auto owned = std::make_unique<ui::HeadlessBackend>();
    ui::HeadlessBackend& headless = *owned;
    runGame(std::make_unique<RecordingBackend>(std::move(owned), record), [&] {
        for (int i = 0; i < 800; ++i) {
            ui::Application.ProcessMessages();
        }
        timeShotHandler(record);
        Form1->startClick(Form1);
        const ui::TPoint sky = Form1->ClientToScreen({500, 12});
        for (auto _ : state) {
            // A right click reaches the handler and spends nothing, so the game goes on.
            record.clickSentAt = Steady::now();
            record.clickPending = true;
            headless.Click(sky, ui::TMouseButton::mbRight);
            while (record.clickPending) {
                ui::Application.ProcessMessages();
            }
        }
    });
    state.counters["click_to_handler_median_us"] = median(record.clickToHandlerUs);
}
BENCHMARK(BM_GameClickToShotHandlerHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
