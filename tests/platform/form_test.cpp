// Forms: the window they make, composition into the presented frame, closing, modal
// loops, dragging, activation and minimising.

#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TTimer.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ui {
namespace {

class BorderedForm : public TForm {
public:
    using TForm::TForm;

protected:
    void CreateParams(TCreateParams& params) override {
        TForm::CreateParams(params);
        params.Style = WS_POPUP | WS_BORDER;
    }
};

class FormTest : public ::testing::Test {
protected:
    HeadlessSession session;
    HeadlessBackend& backend = session.Backend();

    void Pump(int n = 3) {
        for (int i = 0; i < n; ++i) {
            Application.ProcessMessages();
        }
    }
    const HeadlessBackend::Window& Win(const TForm& f) {
        const auto* w = backend.Find(f.Handle());
        EXPECT_NE(w, nullptr);
        return *w;
    }
    TColor Shown(const TForm& f, int clientX, int clientY) {
        const int b = f.BorderWidth();
        return backend.PixelAt(f.Handle(), clientX + b, clientY + b);
    }
    static void Fill(TBitmap& bmp, int w, int h, TColor c) {
        bmp.SetSize(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bmp.SetPixel(x, y, c);
            }
        }
    }
};

TEST_F(FormTest, BorderStyleAddsTwoToTheClientSizeAndDrawsAOnePixelFrame) {
    auto& form = Application.CreateForm<BorderedForm>();
    form.SetClientWidth(1150);
    form.SetClientHeight(675);
    form.SetColor(RGB(133, 159, 250));
    EXPECT_EQ(form.Width(), 1152);
    EXPECT_EQ(form.Height(), 677);
    form.Show();
    Pump();
    EXPECT_EQ(Win(form).bounds, Bounds(0, 0, 1152, 677));
    EXPECT_EQ(backend.PixelAt(form.Handle(), 0, 0), clBlack);
    EXPECT_EQ(backend.PixelAt(form.Handle(), 1151, 676), clBlack);
    EXPECT_EQ(backend.PixelAt(form.Handle(), 1, 1), RGB(133, 159, 250));
    EXPECT_EQ(form.ClientToScreen({0, 0}), (TPoint{1, 1}));
}

TEST_F(FormTest, WindowTakesCaptionPositionOwnerTopmostAndOpacity) {
    backend.SetScreenSize({1000, 700});
    auto& main = Application.CreateForm<TForm>();
    auto& second = Application.CreateForm<TForm>();
    Application.SetTitle(u"Programm");
    main.SetCaption(u"Hauptfenster");
    main.SetBounds(0, 0, 400, 300);
    main.SetPosition(TPosition::poScreenCenter);
    main.SetAlphaBlend(true);
    main.SetAlphaBlendValue(0);
    second.SetTopmost(true);
    main.Show();
    second.Show();
    Pump();
    EXPECT_EQ(Win(main).title, u"Hauptfenster");
    EXPECT_EQ(Win(main).bounds, Bounds(300, 200, 400, 300));
    EXPECT_EQ(Win(main).opacity, 0);
    main.SetAlphaBlendValue(255);
    EXPECT_EQ(Win(main).opacity, 255);
    EXPECT_EQ(Win(second).owner, main.Handle());
    EXPECT_TRUE(Win(second).topmost);
    main.SetCaption(u"Neu");
    EXPECT_EQ(Win(main).title, u"Neu");
}

TEST_F(FormTest, ComposesControlsInZOrderWithKeyColourAndStretch) {
    auto& form = Application.CreateForm<TForm>();
    form.SetBounds(0, 0, 200, 100);
    form.SetColor(clBlue);
    TImage back(&form), front(&form), stretched(&form);
    back.SetParent(&form);
    front.SetParent(&form);
    stretched.SetParent(&form);
    back.SetBounds(10, 10, 40, 40);
    Fill(back.Picture(), 40, 40, clRed);
    // The front picture: green with a white key colour hole in its middle column.
    front.SetAutoSize(true);
    front.SetLeft(40);
    front.SetTop(10);
    Fill(front.Picture(), 20, 20, clLime);
    for (int y = 0; y < 20; ++y) {
        front.Picture().SetPixel(5, y, clWhite);
    }
    front.Picture().SetPixel(0, 19, clWhite); // bottom-left pixel: the key colour
    front.SetTransparent(true);
    stretched.SetBounds(100, 10, 40, 20);
    stretched.SetStretch(true);
    Fill(stretched.Picture(), 2, 1, clYellow);
    stretched.Picture().SetPixel(1, 0, clBlack);
    form.Show();
    Pump();

    EXPECT_EQ(front.Width(), 20);
    front.SetWidth(5);
    EXPECT_EQ(front.Width(), 20) << "an auto-sized picture keeps its picture's size";
    struct Case {
        int x, y;
        TColor expected;
        const char* what;
    };
    for (const Case& c :
         {Case{5, 5, clBlue, "background"}, Case{15, 15, clRed, "back picture"},
          Case{41, 11, clLime, "front covers back"},
          Case{45, 12, clRed, "key colour shows what lies beneath"},
          Case{55, 15, clLime, "front beyond back"}, Case{55, 45, clBlue, "nothing there"},
          Case{119, 15, clYellow, "stretched left half"},
          Case{120, 29, clBlack, "stretched right half"}}) {
        EXPECT_EQ(Shown(form, c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(FormTest, OneChangePresentsOnlyItsRectangle) {
    auto& form = Application.CreateForm<TForm>();
    form.SetBounds(0, 0, 300, 200);
    TImage image(&form);
    image.SetParent(&form);
    image.SetBounds(50, 60, 20, 10);
    Fill(image.Picture(), 20, 10, clRed);
    TLabel label(&form);
    label.SetParent(&form);
    label.SetLeft(100);
    label.SetTop(100);
    label.SetCaption(u"Hallo");
    form.Show();
    Pump();
    const int before = Win(form).presents;
    image.Canvas().Brush().Color = clLime;
    image.Canvas().FillRect({0, 0, 20, 10});
    Pump();
    EXPECT_EQ(Win(form).presents, before + 1);
    EXPECT_EQ(Win(form).lastDirty, Bounds(50, 60, 20, 10));
    EXPECT_EQ(Shown(form, 55, 65), clLime);
    Pump();
    EXPECT_EQ(Win(form).presents, before + 1) << "nothing changed, nothing presented";
}

TEST_F(FormTest, LabelSizesToItsTextAndDrawsIt) {
    auto& form = Application.CreateForm<TForm>();
    form.SetBounds(0, 0, 300, 100);
    form.SetColor(clWhite);
    TLabel label(&form);
    label.SetParent(&form);
    label.SetBounds(20, 30, 5, 5);
    label.Font().SetName("Arial");
    label.Font().SetHeight(-20);
    label.Font().SetColor(clRed);
    label.SetTransparent(true);
    label.SetCaption(u"WWWW");
    TCanvas measure;
    measure.Font().Assign(label.Font());
    EXPECT_EQ(label.Width(), measure.TextWidth(u"WWWW"));
    EXPECT_EQ(label.Height(), measure.TextHeight(u"WWWW"));
    EXPECT_GT(label.Width(), 40);
    form.Show();
    Pump();
    int red = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (Shown(form, x, y) != clWhite) {
                EXPECT_TRUE(label.BoundsRect().Contains({x, y})) << x << "," << y;
                red += GetRValue(Shown(form, x, y)) > 200 && GetGValue(Shown(form, x, y)) < 100;
            }
        }
    }
    EXPECT_GT(red, 20);
}

// A label over a picture: opaque ones cover it with their colour, transparent ones show it
// between the letters; without AutoSize the label keeps the bounds code gave it.
TEST_F(FormTest, LabelBackgroundIsItsColourOrWhatLiesBelow) {
    struct Case {
        bool transparent;
        bool autoSize;
        TColor between; // the label's top-left pixel, above the letter
    };
    for (const Case c : {Case{false, true, clYellow}, Case{true, true, clLime},
                         Case{false, false, clYellow}, Case{true, false, clLime}}) {
        SCOPED_TRACE(std::to_string(c.transparent) + std::to_string(c.autoSize));
        auto& form = Application.CreateForm<TForm>();
        form.SetBounds(0, 0, 200, 100);
        form.SetColor(clBlue);
        TImage below(&form);
        below.SetParent(&form);
        below.SetBounds(0, 0, 200, 100);
        Fill(below.Picture(), 200, 100, clLime);
        TLabel label(&form);
        label.SetParent(&form);
        label.SetAutoSize(c.autoSize);
        label.SetBounds(20, 30, 150, 50);
        label.Font().SetName("Arial");
        label.Font().SetHeight(-20);
        label.SetColor(clYellow);
        label.SetTransparent(c.transparent);
        label.SetCaption(u"o");
        if (c.autoSize) {
            EXPECT_LT(label.Width(), 30);
            EXPECT_LT(label.Height(), 30);
        } else {
            EXPECT_EQ(label.BoundsRect(), Bounds(20, 30, 150, 50));
        }
        form.Show();
        Pump();
        EXPECT_EQ(Shown(form, 20, 30), c.between);
        EXPECT_EQ(Shown(form, 20 + label.Width() - 1, 30 + label.Height() - 1), c.between);
        EXPECT_EQ(Shown(form, 20 + label.Width(), 30 + label.Height()), clLime);
        Application.FreeForm(form);
    }
}

TEST_F(FormTest, CanvasOfTheFormReadsAndDrawsTheWindowPixels) {
    auto& form = Application.CreateForm<TForm>();
    form.SetBounds(0, 0, 100, 100);
    TPanel panel(&form);
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 20, 20);
    panel.SetColor(clYellow);
    form.Show();
    Pump();
    EXPECT_EQ(form.Canvas().Pixel(15, 15), clYellow);
    form.Canvas().Brush().Color = clRed;
    form.Canvas().FillRect({50, 50, 60, 60});
    Pump();
    EXPECT_EQ(Shown(form, 55, 55), clRed);
}

TEST_F(FormTest, AHiddenFormHoldsNoFrameAndShowingItComposesItWhole) {
    auto& form = Application.CreateForm<BorderedForm>();
    form.SetBounds(0, 0, 100, 80);
    TPanel panel(&form);
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 20, 20);
    panel.SetColor(clYellow);
    EXPECT_TRUE(form.Frame().Empty()) << "never shown";
    form.Show();
    Pump();
    EXPECT_EQ(form.Frame().Width(), 100);
    form.Hide();
    EXPECT_TRUE(form.Frame().Empty());
    // Changed and resized while hidden, then shown: everything is there at once.
    panel.SetColor(clLime);
    form.SetBounds(0, 0, 120, 90);
    form.Show();
    EXPECT_EQ(form.Frame().Width(), 120);
    EXPECT_EQ(form.Canvas().Pixel(15, 15), clLime);
    EXPECT_EQ(Shown(form, 15, 15), clLime);
    EXPECT_EQ(Shown(form, 60, 60), form.Color());
    EXPECT_EQ(backend.PixelAt(form.Handle(), 119, 89), clBlack) << "the border";
}

// Frame memory of a backend's own, as one that shares the frames with its window system
// hands out; it may have none to give.
class TestStore : public PixelStore {
public:
    void* Allocate(std::size_t bytes) override {
        void* p = giving ? std::calloc(bytes, 1) : nullptr;
        if (p != nullptr) {
            held.insert(p);
        }
        return p;
    }
    bool Release(void* p) noexcept override {
        if (held.erase(p) == 0) {
            return false;
        }
        std::free(p);
        return true;
    }
    bool Holds(const void* p) const { return held.contains(const_cast<void*>(p)); }

    bool giving = true;
    std::set<void*> held;
};

class StoringBackend : public HeadlessBackend {
public:
    explicit StoringBackend(std::shared_ptr<TestStore> store) : store_(std::move(store)) {}
    std::shared_ptr<PixelStore> FrameStore(WindowId) override { return store_; }

private:
    std::shared_ptr<TestStore> store_;
};

TEST_F(FormTest, AShownFormKeepsItsFrameWhereItsBackendGivesIt) {
    auto store = std::make_shared<TestStore>();
    Application.Finalize();
    Application.Initialize(std::make_unique<StoringBackend>(store));
    const auto& shown = static_cast<const HeadlessBackend&>(Application.GetBackend());
    auto& form = Application.CreateForm<BorderedForm>();
    form.SetBounds(0, 0, 100, 80);
    form.Show();
    ASSERT_EQ(store->held.size(), 1u);
    EXPECT_TRUE(store->Holds(form.Frame().ScanLine(0)));
    EXPECT_EQ(shown.PixelAt(form.Handle(), 50, 40), form.Color());
    // A copy of the frame is a picture of its own.
    const TBitmap copy = form.Frame();
    EXPECT_FALSE(store->Holds(copy.ScanLine(0)));

    form.SetBounds(0, 0, 120, 90);
    form.PaintNow();
    ASSERT_EQ(store->held.size(), 1u) << "the smaller frame given back";
    EXPECT_TRUE(store->Holds(form.Frame().ScanLine(0)));
    EXPECT_EQ(shown.PixelAt(form.Handle(), 110, 80), form.Color());
    form.Hide();
    EXPECT_TRUE(store->held.empty());

    // Without memory from the store the frame is on the heap, and still black where nothing
    // is drawn.
    store->giving = false;
    form.Show();
    EXPECT_TRUE(store->held.empty());
    EXPECT_EQ(shown.PixelAt(form.Handle(), 110, 80), form.Color());
    form.SetBounds(0, 0, 130, 95);
    EXPECT_EQ(form.Frame().Pixel(125, 92), clBlack);
}

// A graphic control whose owner draws on it outside Paint, as a picture button does.
class Sketch : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Dot(TColor c) {
        Canvas().Brush().Color = c;
        Canvas().FillRect({0, 0, 4, 4});
    }
};

TEST_F(FormTest, DrawingOnAControlOutsidePaintShowsAtOnceOnlyWhileItIsShown) {
    auto& form = Application.CreateForm<TForm>();
    form.SetBounds(0, 0, 100, 100);
    form.SetColor(clWhite);
    Sketch sketch(&form);
    sketch.SetParent(&form);
    sketch.SetBounds(20, 30, 10, 10);
    form.Show();
    Pump();
    sketch.Dot(clRed);
    Pump();
    EXPECT_EQ(Shown(form, 21, 31), clRed);
    EXPECT_EQ(Shown(form, 25, 35), clWhite) << "clipped to what was drawn";
    sketch.Hide();
    Pump();
    sketch.Dot(clLime);
    Pump();
    EXPECT_EQ(Shown(form, 21, 31), clWhite);
}

TEST_F(FormTest, CloseFromItsOwnHandlerHidesNowAndFreesAfterTheDispatch) {
    auto& main = Application.CreateForm<TForm>();
    auto& dialog = Application.CreateForm<TForm>();
    main.Show();
    dialog.SetBounds(500, 0, 100, 100);
    dialog.Show();
    Pump();
    bool destroyed = false;
    dialog.OnDestroy = [&](TObject*) { destroyed = true; };
    dialog.OnClose = [](TObject*, TCloseAction& a) { a = TCloseAction::caFree; };
    dialog.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        dialog.Close();
        EXPECT_FALSE(dialog.Visible());
        EXPECT_FALSE(destroyed);
        dialog.SetCaption(u"still alive");
    };
    backend.Click({510, 10});
    Pump();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Application.MainForm(), &main);
}

TEST_F(FormTest, ClosingTheMainFormEndsRunAndCloseActionNoneKeepsItOpen) {
    auto& main = Application.CreateForm<TForm>();
    int asked = 0;
    main.OnClose = [&](TObject*, TCloseAction& a) {
        if (++asked == 1) {
            a = TCloseAction::caNone;
        }
    };
    main.OnKeyUp = [&](TObject*, std::uint16_t& k, TShiftState) {
        if (k == VK_ESCAPE) {
            main.Close();
        }
    };
    backend.After(10, [&] { backend.PressKey(VK_ESCAPE); });
    backend.After(20, [&] { backend.PressKey(VK_ESCAPE); });
    Application.Run();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(main.Visible());
}

TEST_F(FormTest, ShowModalRunsUntilTheFormClosesWhileTimersGoOn) {
    auto& main = Application.CreateForm<TForm>();
    auto& dialog = Application.CreateForm<TForm>();
    main.Show();
    Pump();
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    int mainClicks = 0;
    main.OnClick = [&](TObject*) { ++mainClicks; };
    dialog.SetBounds(600, 0, 100, 100);
    dialog.OnClick = [&](TObject*) { dialog.Close(); };
    backend.After(50, [&] { backend.Click({10, 10}); }); // the main form is blocked
    backend.After(100, [&] { backend.Click({610, 10}); });
    const std::uint32_t start = GetTickCount();
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_GE(GetTickCount() - start, 100u);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_GE(ticks, 8);
    EXPECT_EQ(mainClicks, 0);
}

TEST_F(FormTest, ModalFormFreedByItsOwnCloseOutlivesItsLoop) {
    auto& main = Application.CreateForm<TForm>();
    auto& dialog = Application.CreateForm<TForm>();
    main.Show();
    bool destroyed = false;
    dialog.OnDestroy = [&](TObject*) { destroyed = true; };
    dialog.OnClose = [](TObject*, TCloseAction& a) { a = TCloseAction::caFree; };
    dialog.OnClick = [&](TObject*) { dialog.Close(); };
    backend.After(20, [&] { backend.Click({10, 10}); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_FALSE(destroyed);
    Pump();
    EXPECT_TRUE(destroyed);
}

TEST_F(FormTest, DragMoveFollowsTheMouseUntilTheButtonIsReleased) {
    // The usual call releases the capture first; the drag takes it over even when not.
    for (const bool releaseFirst : {true, false}) {
        SCOPED_TRACE(releaseFirst);
        auto& form = Application.CreateForm<TForm>();
        form.SetBounds(100, 100, 200, 150);
        form.Show();
        Pump();
        std::vector<TPoint> seen;
        int ups = 0;
        int moves = 0;
        form.OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) {
            if (b != TMouseButton::mbLeft) {
                return;
            }
            if (releaseFirst) {
                ReleaseCapture();
            }
            form.Perform(WM_SYSCOMMAND, SC_DRAGMOVE, 0);
        };
        form.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        form.OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
        TTimer probe(nullptr);
        probe.SetInterval(5);
        probe.OnTimer = [&](TObject*) { seen.push_back({form.Left(), form.Top()}); };
        backend.MoveMouse({150, 150});
        backend.Press();
        backend.After(20, [&] { backend.MoveMouse({170, 140}); });
        backend.After(40, [&] { backend.MoveMouse({250, 300}); });
        backend.After(60, [&] { backend.Release(); });
        Pump(5);
        EXPECT_EQ((TPoint{form.Left(), form.Top()}), (TPoint{200, 250}));
        EXPECT_EQ(Win(form).bounds, Bounds(200, 250, 200, 150));
        EXPECT_EQ(ups, 0) << "the release ends the drag";
        EXPECT_FALSE(backend.Captured());
        moves = 0;
        backend.MoveMouse({600, 600});
        Pump();
        EXPECT_EQ(moves, 0) << "a move outside the window after the drag is not the form's";
        // Timers ran during the drag and saw the intermediate position.
        EXPECT_NE(std::find(seen.begin(), seen.end(), TPoint{120, 90}), seen.end());
        Application.FreeForm(form);
    }
}

TEST_F(FormTest, ActivateFiresEachTimeTheWindowBecomesActive) {
    auto& main = Application.CreateForm<TForm>();
    auto& other = Application.CreateForm<TForm>();
    int activations = 0;
    main.OnActivate = [&](TObject*) { ++activations; };
    main.Show();
    Pump();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(main.Active());
    other.SetBounds(500, 0, 100, 100);
    other.Show();
    Pump();
    EXPECT_FALSE(main.Active());
    backend.Click({10, 10});
    Pump();
    EXPECT_EQ(activations, 2);
    other.Hide(); // activation returns to the owner only when it was elsewhere
    Pump();
    EXPECT_EQ(activations, 2);
}

TEST_F(FormTest, MinimizeAndRestoreRaiseOnRestoreAndResize) {
    auto& main = Application.CreateForm<TForm>();
    main.Show();
    Pump();
    int restores = 0;
    int resizes = 0;
    Application.OnRestore = [&](TObject*) { ++restores; };
    main.OnResize = [&](TObject*) { ++resizes; };
    Application.Minimize();
    Pump();
    EXPECT_TRUE(main.IsIconic());
    EXPECT_EQ(main.WindowState(), TWindowState::wsMinimized);
    backend.RestoreWindow(main.Handle()); // the task bar
    Pump();
    EXPECT_FALSE(main.IsIconic());
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(resizes, 2);
    EXPECT_TRUE(main.Active());
}

TEST_F(FormTest, FinalizeDestroysFormsLastCreatedFirstWithOnDestroy) {
    std::vector<int> order;
    auto& a = Application.CreateForm<TForm>();
    auto& b = Application.CreateForm<TForm>();
    a.OnDestroy = [&](TObject*) { order.push_back(1); };
    b.OnDestroy = [&](TObject*) { order.push_back(2); };
    a.Show();
    Application.Finalize();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_FALSE(Application.HasBackend());
}

} // namespace
} // namespace ui
