// Costs of the drawing a repaint is made of: a window-sized see-through picture onto a
// frame, and a label's text.
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TCanvas.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace ui;

namespace {

constexpr int kW = 1150;
constexpr int kH = 675;

// A scene layer: key colour in the bottom-left corner and about half the picture, the
// rest in bands of colour, as a mountain layer has long runs of both.
TBitmap SceneLayer() {
    TBitmap bmp(kW, kH);
    const std::uint32_t key = TBitmap::ToPixel(RGB(255, 0, 255));
    for (int y = 0; y < kH; ++y) {
        std::uint32_t* row = bmp.ScanLine(y);
        const int edge = kW / 2 + (y * 7) % 200 - 100;
        for (int x = 0; x < kW; ++x) {
            row[x] = x < edge ? key : TBitmap::ToPixel(RGB(std::uint8_t(x), std::uint8_t(y), 90));
        }
    }
    bmp.SetPixel(0, kH - 1, RGB(255, 0, 255));
    bmp.SetTransparent(true);
    return bmp;
}

void BM_DrawTransparentWindowPicture(benchmark::State& state) {
    const TBitmap layer = SceneLayer();
    TBitmap frame(kW, kH);
    TCanvas canvas;
    canvas.Bind(&frame, {0, 0}, {0, 0, kW, kH});
    for (auto _ : state) {
        canvas.Draw(0, 0, layer);
        benchmark::DoNotOptimize(frame.ScanLine(kH / 2)[kW / 2]);
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_DrawTransparentWindowPicture)->Unit(benchmark::kMicrosecond);

void BM_TextOutLabel(benchmark::State& state) {
    TBitmap frame(kW, kH);
    TCanvas canvas;
    canvas.Bind(&frame, {900, 400}, {0, 0, 200, 30});
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-15);
    canvas.Font().SetStyle({true, true, false});
    canvas.Font().SetColor(clYellow);
    canvas.SetBkModeTransparent(true);
    for (auto _ : state) {
        canvas.TextOut(0, 0, u"0,412 sec");
    }
}
BENCHMARK(BM_TextOutLabel)->Unit(benchmark::kMicrosecond);

// A caption not drawn before: the glyphs go through the rasteriser.
void BM_TextOutNewCaption(benchmark::State& state) {
    TBitmap frame(kW, kH);
    TCanvas canvas;
    canvas.Bind(&frame, {900, 400}, {0, 0, 200, 30});
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-15);
    canvas.SetBkModeTransparent(true);
    int n = 0;
    for (auto _ : state) {
        const std::string digits = std::to_string(100000 + (n++ % 100000));
        canvas.TextOut(0, 0, u"0," + std::u16string(digits.begin(), digits.end()) + u" sec");
    }
}
BENCHMARK(BM_TextOutNewCaption)->Unit(benchmark::kMicrosecond);

} // namespace
