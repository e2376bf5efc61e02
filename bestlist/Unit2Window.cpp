// The best-list window: its stored layout, the layout FormCreate derives from the pictures,
// ranking a new result, the name field, the ways out, painting and dragging.

#include "bestlist/Unit2.h"
#include "bestlist/Unit2Components.h"
#include "common/Common.h"
#include "common/Look.h"
#include "controls/Components.h"
#include "controls/UpperCase.h"
#include "platform/forms/Bind.h"
#include "platform/forms/TApplication.h"
#include "platform/sound/Sound.h"

#include <string>

TForm2* Form2 = nullptr;
Unit2State unit2;

namespace {
std::u16string trimRight(const std::u16string& s) {
    const std::size_t end = s.find_last_not_of(u" \t\r\n");
    return end == std::u16string::npos ? std::u16string() : s.substr(0, end + 1);
}

int rightOf(const ui::TControl& c) {
    return c.Left() + c.Width();
}
int bottomOf(const ui::TControl& c) {
    return c.Top() + c.Height();
}
} // namespace

void setCaretBlink(std::uint32_t ms) {
    if (unit2.savedCaretBlink == 0) {
        unit2.savedCaretBlink = ui::GetCaretBlinkTime();
    } else if (ms == 0) {
        ui::SetCaretBlinkTime(unit2.savedCaretBlink);
        unit2.savedCaretBlink = 0;
    }
    if (ms != 0) {
        ui::SetCaretBlinkTime(ms);
    }
}

TForm2::TForm2(ui::TComponent* owner, MainWindow& main) : ui::TForm(owner, "Form2"), main_(main) {
    BeginLoading();
    SetVisible(false);
    SetPosition(ui::TPosition::poDesigned);
    SetKeyPreview(true);
    SetColor(listColor);
    setFont(Font(), {"Courier New", -20, {.bold = true, .italic = true}, ui::clLime});
    SetCursor(cursorArrow);
    SetClientWidth(651);
    SetClientHeight(615);
    OnActivate = ui::Bind(this, &TForm2::FormActivate);
    OnClose = ui::Bind(this, &TForm2::FormClose);
    OnCreate = ui::Bind(this, &TForm2::FormCreate);
    OnDestroy = ui::Bind(this, &TForm2::FormDestroy);
    OnKeyPress = ui::Bind(this, &TForm2::FormKeyPress);
    OnKeyUp = ui::Bind(this, &TForm2::FormKeyUp);
    OnMouseDown = ui::Bind(this, &TForm2::FormMouseDown);
    OnPaint = ui::Bind(this, &TForm2::FormPaint);
    OnShow = ui::Bind(this, &TForm2::FormShow);
    createComponents();
    EndLoading();
}

TForm2::~TForm2() = default;

void TForm2::createComponents() {
    ok = std::make_unique<TPictBtn>(this, "ok");
    Label17 = std::make_unique<ui::TLabel>(this, "Label17");
    Label16 = std::make_unique<ui::TLabel>(this, "Label16");
    Label15 = std::make_unique<ui::TLabel>(this, "Label15");
    Label18 = std::make_unique<ui::TLabel>(this, "Label18");
    Label19 = std::make_unique<ui::TLabel>(this, "Label19");
    Label14 = std::make_unique<ui::TLabel>(this, "Label14");
    Label13 = std::make_unique<ui::TLabel>(this, "Label13");
    Label12 = std::make_unique<ui::TLabel>(this, "Label12");
    Label11 = std::make_unique<ui::TLabel>(this, "Label11");
    Label10 = std::make_unique<ui::TLabel>(this, "Label10");
    Edit1 = std::make_unique<ui::TEdit>(this, "Edit1");
    Image1 = std::make_unique<ui::TImage>(this, "Image1");
    Label1 = std::make_unique<ui::TLabel>(this, "Label1");
    Image2 = std::make_unique<ui::TImage>(this, "Image2");
    Image3 = std::make_unique<ui::TImage>(this, "Image3");
    eis = std::make_unique<ui::TImage>(this, "eis");
    Label2 = std::make_unique<ui::TLabel>(this, "Label2");
    loe = std::make_unique<TPictBtn>(this, "loe");
    verlauf = std::make_unique<ui::TLabel>(this, "verlauf");

    buildComponents(designedComponents(*this));

    const ui::TMouseEvent drag = OnMouseDown;
    for (ui::TControl* c : std::initializer_list<ui::TControl*>{
             Image1.get(), Image2.get(), Image3.get(), eis.get(), Label1.get(), Label2.get()}) {
        c->OnMouseDown = drag;
    }
    Edit1->OnChange = ui::Bind(this, &TForm2::Edit1Change);
    Edit1->OnKeyPress = ui::Bind(this, &TForm2::Edit1KeyPress);
    ok->OnClick = ui::Bind(this, &TForm2::okClick);
    loe->OnClick = ui::Bind(this, &TForm2::loeClick);
    verlauf->OnClick = ui::Bind(this, &TForm2::verlaufClick);
}

void TForm2::FormCreate(ui::TObject*) {
    // 1., 2.
    SetDoubleBuffered(true);
    unit2.oldEditProc = Edit1->WindowProc;
    Edit1->WindowProc = ui::Bind(this, &TForm2::editWndProc);

    // 3. - 5. The main window is created first, so its folders are known by now.
    unit2.userName = getUserName();
    SetCaption(ui::Application.Title());
    common.bestListPath = common.commonDocsDir + bestListName;
    common.settingsPath = common.personalDocsDir + u"VQ2640.grm";

    // 6.
    for (int k = 0; k <= 9; ++k) {
        dmm(10 + k)->SetLeft(115);
        dmm(10 + k)->SetTop(100 + 25 * k);
    }

    // 7.
    eis->Picture().LoadFromResourceName("eis");

    // 8. The name starts where the tenth character of a row would: the row font is
    // fixed-pitch.
    ui::TCanvas measure;
    measure.Font().Assign(Label10->Font());
    const int w = measure.TextWidth(u"0");
    Edit1->SetLeft(Label10->Left() + 9 * w);

    // 9. - 13.
    SetClientWidth(rightOf(*Edit1) + 75);
    ok->SetLeft((ClientWidth() - ok->Width()) / 2);
    SetClientHeight(bottomOf(*Label19) + 100);
    ok->SetTop(ClientHeight() - 17 - ok->Height());
    Image1->SetLeft((ClientWidth() - Image1->Width()) / 2);
    Image1->SetTop(bottomOf(*Label19) + 20);

    // 14.
    Label1->SetTop(Label10->Top() - 29);
    Label2->SetTop(Label1->Top());
    Label1->SetLeft(Label10->Left() - 18);

    // 15. The prompt and the notice share one place.
    Image2->SetLeft((ClientWidth() - Image2->Width()) / 2);
    Image3->SetLeft((ClientWidth() - Image3->Width()) / 2);
    Image2->SetTop(30);
    Image3->SetTop(Image1->Top());

    // 16.
    unit2.listFrame = {Label10->Left() - 45, Label10->Top() - 10, rightOf(*Edit1) + 10,
                       bottomOf(*Label19) + 8};

    // 17. Six icicle pictures along the top edge, which may reach beyond the right edge.
    eis->SetLeft(0);
    eis->SetTop(0);
    for (std::size_t i = 0; i < iceTiles.size(); ++i) {
        auto& tile = iceTiles[i];
        tile = std::make_unique<ui::TImage>(this);
        tile->SetAutoSize(true);
        tile->Picture() = eis->Picture();
        tile->SetLeft(rightOf(*eis) + int(i) * eis->Width());
        tile->SetTop(eis->Top());
        tile->SetTransparent(true);
        tile->OnMouseDown = OnMouseDown;
        tile->SetParent(this);
    }

    // Beside ok, where the window shows nothing else.
    verlauf->SetLeft(unit2.listFrame.right - verlauf->Width());
    verlauf->SetTop(ok->Top() + (ok->Height() - verlauf->Height()) / 2);

    // 18. - 20.
    loe->SetTop(bottomOf(*ok) + 14);
    loe->SetLeft((ClientWidth() - loe->Width()) / 2);
    Canvas().Pen().Color = windowColor;
    Canvas().Pen().Width = 3;
    Image2->BringToFront();
}

void TForm2::FormShow(ui::TObject*) {
    // 1., 2. loe lies below the visible client area until it is offered.
    setCaretBlink(250);
    SetClientHeight(bottomOf(*ok) + 20);
    loe->Hide();

    // 3. - 5.
    std::u16string result;
    const std::u16string best = main_.bestTimeCaption();
    if (!best.empty() && common.resultText != u"#") {
        result = u" / " + common.resultText.substr(0, 2) + u" Schuss / " + best;
    }
    ok->SetEnabled(false);
    Label2->SetCaption(u"[ " + main_.levelCaption() + result + u" ]");
    Label2->SetLeft(unit2.listFrame.right - Label2->Width() - 15);

    // 6. - 8.
    Edit1->SetText(u"");
    unit2.capitalizeNext = true;
    const ui::TRect main = main_.windowRect();
    SetLeft(main.left + (main.Width() - Width()) / 2);
    SetTop(main.top + (main.Height() - Height()) / 2);
    for (int i = 10; i <= 19; ++i) {
        dmm(i)->Font().SetColor(ui::clYellow);
    }

    // 9. View mode.
    if (common.resultText == u"#") {
        offerDelete();
        Edit1->Hide();
        ok->SetEnabled(true);
        Image1->Hide();
        Image3->Hide();
        return;
    }

    // 10. Ranking: a row key of fixed width compares like the numbers, fewer shots first,
    // then the shorter time; a result goes below the rows equal to it.
    unit2.newTopEntry = false;
    Unit2Rows rows;
    for (int i = 10; i <= 19; ++i) {
        rows[std::size_t(i - 10)] = dmm(i)->Caption();
    }
    const int rank = rankPlace(rows, common.resultText);
    const int place = rank < 0 ? 0 : 10 + rank;
    if (place) {
        unit2.newTopEntry = place == 10;
        for (int j = 19; j >= place + 1; --j) {
            dmm(j)->SetCaption(dmm(j - 1)->Caption());
        }
    }
    unit2.currentRow = place ? dmm(place) : nullptr;
    Edit1->SetVisible(unit2.currentRow != nullptr);
    ok->SetEnabled(!Edit1->Visible());
    Image1->SetVisible(Edit1->Visible());
    Image3->SetVisible(!Edit1->Visible());
    if (unit2.currentRow) {
        Edit1->SetTop(unit2.currentRow->Top());
        unit2.currentRow->Font().SetColor(ui::clWhite);
        unit2.currentRow->SetCaption(common.resultText);
    }
}

void TForm2::offerDelete() {
    // Only the user of the last first place may clear a full list.
    if (unit2.topHolder == u" " + unit2.userName &&
        scramble(Label19->Caption()) != storedDefaultRow) {
        SetClientHeight(bottomOf(*loe) + 20);
        loe->Show();
        Repaint();
    }
}

void TForm2::FormActivate(ui::TObject*) {
    if (Edit1->Visible()) {
        Edit1->SetFocus();
    }
}

void TForm2::editWndProc(ui::TMessage& Message) {
    unit2.oldEditProc(Message);
    if (Message.Msg == ui::WM_SETFOCUS) {
        // A caret two pixels wide, as high as the field.
        ui::CreateCaret(Edit1.get(), 2, Edit1->ClientRect().bottom);
        ui::ShowCaret(Edit1.get());
    } else if (Message.Msg == ui::WM_KILLFOCUS) {
        ui::HideCaret(Edit1.get());
        ui::DestroyCaret();
    }
}

void TForm2::Edit1KeyPress(ui::TObject*, char16_t& Key) {
    // One click per key: a character beyond the BMP arrives as two halves.
    const bool silent = Key == 0 || Key == ui::VK_BACK || Key == ui::VK_RETURN ||
                        Key == ui::VK_ESCAPE || (Key >= 0xDC00 && Key <= 0xDFFF);
    if (!silent) {
        ui::PlaySound("pkt", ui::SND_RESOURCE | ui::SND_ASYNC);
    }
    if (unit2.capitalizeNext) {
        Key = upperCase(Key);
        unit2.capitalizeNext = false;
    }
}

void TForm2::Edit1Change(ui::TObject*) {
    if (!trimRight(Edit1->Text()).empty()) {
        ok->SetEnabled(true);
    }
}

void TForm2::FormKeyPress(ui::TObject*, char16_t& Key) {
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
    }
}

void TForm2::FormKeyUp(ui::TObject* Sender, std::uint16_t& Key, ui::TShiftState) {
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
        ui::PlaySound("ed", ui::SND_RESOURCE | ui::SND_ASYNC);
        Close();
    } else if (Key == ui::VK_RETURN) {
        Key = 0;
        if (ok->Enabled()) {
            okClick(Sender);
        }
    }
}

void TForm2::okClick(ui::TObject* Sender) {
    if (common.resultText != u"#") {
        if (Edit1->Visible()) {
            // The entry as the player confirmed it, from the result and the name: a retry
            // after a failed write writes this again, whatever the rows show meanwhile.
            unit2.confirmed = Unit2Entry{common.stufe, common.resultText + u" " + Edit1->Text()};
            unit2.currentRow->SetCaption(unit2.confirmed->row);
            schreiben();
        }
        main_.okClick(Sender);
    } else {
        main_.mini(1);
    }
    Close();
}

void TForm2::loeClick(ui::TObject*) {
    loe->Hide();
    SetClientHeight(bottomOf(*ok) + 20);
    machneu();
    Repaint();
}

void TForm2::verlaufClick(ui::TObject*) {
    main_.showHistory();
}

void TForm2::FormPaint(ui::TObject*) {
    ui::TCanvas& c = Canvas();
    c.Brush().Color = ui::clBlack;
    c.Brush().Style = ui::TBrushStyle::bsSolid;
    c.FillRect(unit2.listFrame);
    c.Font().Assign(Font());
    c.SetBkModeTransparent(false);
    for (int n = 1; n <= 9; ++n) {
        c.TextOut(76, 100 + 25 * (n - 1), u" " + std::u16string(1, char16_t(u'0' + n)));
    }
    c.TextOut(80, 325, u"10");
    c.Brush().Style = ui::TBrushStyle::bsClear;
    c.Rectangle(1, 0, ClientWidth() - 1, ClientHeight() - 1);
}

void TForm2::FormMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    // X and Y are in the pressed control's own coordinates, as the event reports them.
    if (!ui::PtInRect(ok->BoundsRect(), {X, Y}) && !ui::PtInRect(unit2.listFrame, {X, Y}) &&
        Button == ui::TMouseButton::mbLeft) {
        ui::ReleaseCapture();
        Perform(ui::WM_SYSCOMMAND, ui::SC_DRAGMOVE);
    }
}

void TForm2::FormClose(ui::TObject*, ui::TCloseAction&) {
    setCaretBlink(0);
    // An entry whose write failed (another game held the list past the deadline) is not
    // lost with the window: it is tried once more now and else kept for the next write.
    if (unit2.confirmed) {
        unit2.pending.push_back(std::move(*unit2.confirmed));
        unit2.confirmed.reset();
    }
    writePending();
    main_.makeen(true);
}

void TForm2::FormDestroy(ui::TObject*) {
    writePending();
    for (auto& tile : iceTiles) {
        tile.reset();
    }
    // The blink time belongs to the whole program: put it back when it ends with the
    // window open.
    if (unit2.savedCaretBlink != 0) {
        setCaretBlink(0);
    }
}
