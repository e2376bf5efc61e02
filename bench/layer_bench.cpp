// The window layer's costs: composing and presenting the game-sized form, fully and after
// one small change, and one pass of the message loop with nothing to do.

#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace ui;

// A form laid out like the main window: stacked transparent scene pictures, a column of
// small pictures and labels; about 60 controls in all.
struct GameSizedForm {
    // Declared first, so it is set up before CreateForm runs and torn down after the labels and
    // pictures are gone.
    HeadlessSession session;
    TForm& form = Application.CreateForm<TForm>();
    std::vector<std::unique_ptr<TImage>> pictures;
    std::vector<std::unique_ptr<TLabel>> labels;
    TImage* figure = nullptr;

    GameSizedForm() {
        form.SetBounds(0, 0, 1152, 677);
        for (int i = 0; i < 40; ++i) {
            auto p = std::make_unique<TImage>(&form);
            p->SetParent(&form);
            // The first eight are 1000 x 300 layers, each 45 lower than the last. The rest form a
            // grid of eight columns with rows 60 apart, so pictures 135 high overlap the rows
            // below.
            const bool scene = i < 8;
            const int w = scene ? 1000 : 109;
            const int h = scene ? 300 : 135;
            TBitmap& bmp = p->Picture();
            bmp.SetSize(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    bmp.SetPixel(x, y, (x + y) % 7 == 0 ? clWhite : RGB(200, 100, std::uint8_t(i)));
                }
            }
            // The bottom-left pixel gives the transparent colour. The pattern leaves it coloured
            // (299 % 7 is 5, 134 % 7 is 1), so without this line the body would vanish instead of
            // the white stripes.
            bmp.SetPixel(0, h - 1, clWhite);
            p->SetTransparent(true);
            p->SetBounds(scene ? 0 : (i % 8) * 120, scene ? i * 45 : 300 + (i / 8) * 60, w, h);
            pictures.push_back(std::move(p));
        }
        // Picture 20 sits at 480, 420, over five scene layers and partly under later rows, so
        // repainting it involves its neighbours too.
        figure = pictures[20].get();
        for (int i = 0; i < 20; ++i) {
            auto l = std::make_unique<TLabel>(&form);
            l->SetParent(&form);
            l->SetLeft(1010);
            l->SetTop(20 + i * 30);
            l->Font().SetName("Tahoma");
            l->Font().SetHeight(-13);
            l->SetTransparent(true);
            l->SetCaption(u"Treffer 123 ms");
            labels.push_back(std::move(l));
        }
        form.Show();
        // Handles what showing the form has queued before a benchmark starts timing.
        for (int i = 0; i < 3; ++i) {
            Application.ProcessMessages();
        }
    }
};

void BM_FullRepaint(benchmark::State& state) {
    GameSizedForm f;
    for (auto _ : state) {
        f.form.Invalidate();
        f.form.PaintNow();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_RepaintAfterOnePictureChanged(benchmark::State& state) {
    GameSizedForm f;
    int n = 0;
    for (auto _ : state) {
        // The cast wraps n at 256, so each pass still writes a colour different from the last.
        // Nothing here invalidates the form explicitly.
        f.figure->Picture().SetPixel(5, 5, RGB(std::uint8_t(n++), 0, 0));
        f.form.PaintNow();
    }
}
BENCHMARK(BM_RepaintAfterOnePictureChanged)->Unit(benchmark::kMicrosecond);

void BM_ProcessMessagesIdle(benchmark::State& state) {
    GameSizedForm f;
    for (auto _ : state) {
        Application.ProcessMessages();
    }
}
BENCHMARK(BM_ProcessMessagesIdle)->Unit(benchmark::kMicrosecond);

} // namespace
