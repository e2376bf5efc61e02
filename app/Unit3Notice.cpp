// The notice window's stored layout and its handlers.

#include "app/Unit3.h"
#include "common/Look.h"
#include "controls/PictFaces.h"
#include "platform/forms/Bind.h"

namespace {
// Light red. It stays visible inside the red frame because the form's brush is set to clear before
// painting.
constexpr ui::TColor formColor = ui::RGB(255, 128, 128);
} // namespace

// The property changes sit between BeginLoading and EndLoading, so new ones belong inside that
// pair. The left positions given here are provisional, since FormCreate centres all three
// controls.
TForm3::TForm3(ui::TComponent* owner) : ui::TForm(owner, "Form3") {
    BeginLoading();
    SetClientWidth(418);
    SetClientHeight(216);
    SetColor(formColor);
    SetPosition(ui::TPosition::poScreenCenter);
    SetCaption(u"Form3");
    OnCreate = ui::Bind(this, &TForm3::FormCreate);
    OnKeyPress = ui::Bind(this, &TForm3::FormKeyPress);
    OnPaint = ui::Bind(this, &TForm3::FormPaint);
    OnShow = ui::Bind(this, &TForm3::FormShow);

    Image1 = std::make_unique<ui::TImage>(this, "Image1");
    Image1->Picture().LoadFromResourceName("FORM3_IMAGE1");
    Image1->SetLeft(145);
    Image1->SetTop(13);
    Image1->SetAutoSize(true);
    Image1->SetTransparent(true);
    Image1->SetParent(this);

    Image2 = std::make_unique<ui::TImage>(this, "Image2");
    Image2->Picture().LoadFromResourceName("FORM3_IMAGE2");
    Image2->SetLeft(34);
    Image2->SetTop(98);
    Image2->SetAutoSize(true);
    Image2->SetTransparent(true);
    Image2->SetParent(this);

    ok = std::make_unique<TPictBtn>(this, "ok");
    ok->SetBounds(177, 162, 74, 33);
    setUpPictBtn(*ok, "FORM3_OK", pbOne, true, cursorHand);
    ok->OnClick = ui::Bind(this, &TForm3::okClick);
    ok->SetParent(this);
    EndLoading();
}

// Defined here, where TPictBtn is complete: the header only forward-declares it, and unique_ptr
// cannot delete an incomplete type.
TForm3::~TForm3() = default;

// The base call goes first, so that it cannot overwrite the parent and caption set after it.
void TForm3::CreateParams(ui::TCreateParams& Params) {
    ui::TForm::CreateParams(Params);
    Params.WndParent = ui::DesktopWindow;
    Params.Caption = u"FEHLER";
}

// Auto-sized images take their width from the picture, so centring waits until now. A button still
// 74 wide lands at (418 - 74) / 2 = 172. The brush and pen set here are what FormPaint draws with.
void TForm3::FormCreate(ui::TObject*) {
    Image1->SetLeft((ClientWidth() - Image1->Width()) / 2);
    Image2->SetLeft((ClientWidth() - Image2->Width()) / 2);
    ok->SetLeft((ClientWidth() - ok->Width()) / 2);
    Canvas().Brush().Style = ui::TBrushStyle::bsClear;
    Canvas().Pen().Width = 3;
    Canvas().Pen().Color = ui::clRed;
}

void TForm3::okClick(ui::TObject*) {
    Close();
}

// 13 is Enter and 27 is Escape; both do the same as the OK button.
void TForm3::FormKeyPress(ui::TObject*, char16_t& Key) {
    if (Key == 13 || Key == 27) {
        Close();
    }
}

void TForm3::FormPaint(ui::TObject*) {
    // The inset of 1 leaves room for the outer part of the 3 wide pen.
    Canvas().Rectangle(1, 1, ClientWidth() - 1, ClientHeight() - 1);
}

void TForm3::FormShow(ui::TObject*) {
    SetTopmost(true);
}
