// The notice window's stored layout and its handlers.

#include "Unit3.h"

#include "PictBtn.h"

namespace {
constexpr ui::TColor formColor = ui::RGB(255, 128, 128);
constexpr int cursorHand = 66;
} // namespace

TForm3::TForm3(ui::TComponent* owner) : ui::TForm(owner, "Form3") {
    BeginLoading();
    SetClientWidth(418);
    SetClientHeight(216);
    SetColor(formColor);
    SetPosition(ui::TPosition::poScreenCenter);
    SetCaption(u"Form3");
    OnCreate = [this](ui::TObject* s) { FormCreate(s); };
    OnKeyPress = [this](ui::TObject* s, char16_t& k) { FormKeyPress(s, k); };
    OnPaint = [this](ui::TObject* s) { FormPaint(s); };
    OnShow = [this](ui::TObject* s) { FormShow(s); };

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
    ui::TBitmap up;
    up.LoadFromResourceName("FORM3_OK_UP");
    ui::TBitmap down;
    down.LoadFromResourceName("FORM3_OK_DOWN");
    ok->SetBounds(177, 162, 74, 33);
    ok->SetCursor(cursorHand);
    ok->SetTransparency(true);
    ok->SetPictType(pbOne);
    ok->SetCaptionLeft(-1000);
    ok->SetCaptionTop(-1000);
    ok->SetShowAccelChar(true);
    ok->SetDisabledFont(ui::clGray);
    ok->SetCaptionMove(true);
    ok->SetAllowUp(false);
    ok->SetDown(false);
    ok->SetSnap(false);
    ok->SetGroup(0);
    ok->SetPictUp(up);
    ok->SetPictDown(down);
    ok->OnClick = [this](ui::TObject* s) { okClick(s); };
    ok->SetParent(this);
    EndLoading();
}

TForm3::~TForm3() = default;

void TForm3::CreateParams(ui::TCreateParams& Params) {
    ui::TForm::CreateParams(Params);
    Params.WndParent = ui::DesktopWindow;
    Params.Caption = u"FEHLER";
}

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

void TForm3::FormKeyPress(ui::TObject*, char16_t& Key) {
    if (Key == 13 || Key == 27)
        Close();
}

void TForm3::FormPaint(ui::TObject*) {
    Canvas().Rectangle(1, 1, ClientWidth() - 1, ClientHeight() - 1);
}

void TForm3::FormShow(ui::TObject*) {
    SetTopmost(true);
}
