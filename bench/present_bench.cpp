// A whole game-sized frame presented in a real window at each scale, and one figure-sized
// part of it: the wall time of a present (it returns once the server has the frame, so the
// server's own work is in it) and the program's CPU time for it. Scales above 1 need a
// screen that holds the window that many times over:
//
//   xvfb-run -a -s "-screen 0 3840x2160x24" build/bench/skv_bench --benchmark_filter=Present

#include "platform/pictures/TBitmap.h"
#include "platform/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// state.range(0): the scale; state.range(1): 1 for the whole frame, 0 for a 100 x 150 part.
void BM_PresentRealWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const int scale = int(state.range(0));
    ::setenv("SKARNVOLDER_SCALE", std::to_string(scale).c_str(), 1);
    constexpr int kWidth = 1152;
    constexpr int kHeight = 677;
    ui::SdlBackend backend({kWidth, kHeight});
    ::unsetenv("SKARNVOLDER_SCALE");
    ui::TSize screen = backend.ScreenSize();
    if (backend.Scale() != scale || screen.cx < kWidth || screen.cy < kHeight) {
        state.SkipWithError("the screen is too small for this scale");
        return;
    }
    const ui::WindowId id = backend.CreateWindow({u"present", ui::Bounds(0, 0, kWidth, kHeight)});
    backend.ShowWindow(id, true);
    ui::TBitmap frame;
    frame.SetPixelStore(backend.FrameStore(id));
    frame.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            frame.SetPixel(x, y, ui::RGB(std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y)));
        }
    }
    const ui::TRect part =
        state.range(1) != 0 ? ui::TRect{0, 0, kWidth, kHeight} : ui::Bounds(500, 300, 100, 150);
    backend.Present(id, frame, {0, 0, kWidth, kHeight});
    const double cpu0 = CpuSeconds();
    int n = 0;
    for (auto _ : state) {
        frame.SetPixel(part.left, part.top, ui::RGB(std::uint8_t(n++), 0, 0));
        backend.Present(id, frame, part);
    }
    state.counters["cpu_us"] = benchmark::Counter(
        (CpuSeconds() - cpu0) * 1e6 / double(state.iterations()), benchmark::Counter::kDefaults);
    backend.DestroyWindow(id);
}
BENCHMARK(BM_PresentRealWindow)
    ->ArgsProduct({{1, 2, 3}, {1, 0}})
    ->ArgNames({"scale", "whole"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
