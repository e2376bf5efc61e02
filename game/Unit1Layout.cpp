// The main window's components, the unit's game state and the creation handler that lays
// the window out.

#include "common/Common.h"
#include "common/Look.h"
#include "game/Unit1.h"
#include "game/Unit1Components.h"
#include "platform/base/Utf.h"
#include "platform/forms/Bind.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/shell/Shell.h"

#include <random>
#include <string>

// Builds the main window in two stages and holds the state that the other handlers share through
// unit1 and Form1. The constructor sets the form's own properties and handlers, then
// createComponents makes the components, silences the timers and wires the clicks. FormCreate
// later computes the layout, mostly by hanging one component on the position or size of another,
// so its steps depend on their order. It also makes the pictures that exist only at run time. The
// random numbers and the folder paths come from small helpers ahead of the form.
TForm1* Form1 = nullptr;
Unit1State unit1;

const FigurePlaces backPositions{{{60, 37}, {259, 39}, {420, 125}, {700, 68}, {880, 59}}};
const FigurePlaces middlePositions{{{120, 330}, {250, 330}, {444, 230}, {600, 280}, {815, 330}}};
const FigurePlaces frontPositions{{{99, 400}, {338, 400}, {530, 390}, {710, 433}, {860, 460}}};

namespace {
// One generator for the whole game, so that a game follows from the clock at its Start.
std::minstd_rand& generator() {
    // Constructed on the first call and shared by Randomize and Random. Until Randomize has run it
    // holds the default seed, so the numbers would repeat from one program run to the next.
    static std::minstd_rand g;
    return g;
}
} // namespace

void Randomize() {
    // Two calls within the same tick count give the same sequence.
    generator().seed(ui::GetTickCount());
}

// Returns 0 to n - 1, both ends included, so Random(3) - 1 in grumHit gives -1, 0 or 1. n must be
// at least 1, because the distribution needs a lower bound no greater than its upper one.
int Random(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

// Returns the folder as UTF-16 with a separator at its end. An id other than 46 or 5 leaves the
// path empty, and an empty path gets no slash, which would otherwise turn it into the root
// directory.
std::u16string specialFolderPath(int csidl) {
    std::string path;
    if (csidl == 46) {
        path = ui::CommonDocumentsDir();
    } else if (csidl == 5) {
        path = ui::PersonalDocumentsDir();
    }
    // Windows' folders end in a backslash already.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return ui::FromUtf8(path);
}

TForm1::TForm1(ui::TComponent* owner) : ui::TForm(owner, "Form1") {
    // Form settings of the designed window.
    SetClientWidth(1006);
    SetClientHeight(706);
    SetColor(windowColor);
    Font().SetName("Tahoma");
    Font().SetHeight(-11);
    // The form sees keys before the focused control does, so FormKeyUp gets Escape whichever
    // button has the focus.
    SetKeyPreview(true);
    SetPosition(ui::TPosition::poDesigned);
    SetCursor(cursorArrow);
    OnActivate = ui::Bind(this, &TForm1::FormActivate);
    OnCreate = ui::Bind(this, &TForm1::FormCreate);
    OnDestroy = ui::Bind(this, &TForm1::FormDestroy);
    OnKeyUp = ui::Bind(this, &TForm1::FormKeyUp);
    OnMouseDown = ui::Bind(this, &TForm1::FormMouseDown);
    OnResize = ui::Bind(this, &TForm1::FormResize);
    OnShow = ui::Bind(this, &TForm1::FormShow);
    // Must follow the assignment of OnMouseDown above: createComponents copies that handler to the
    // controls of the side strip, and a copy taken earlier would be empty.
    createComponents();
}

TForm1::~TForm1() = default;

// Creates the components before anything else, because the loops and handler assignments below
// dereference the pointers.
void TForm1::createComponents() {
    // Owned in declaration order.
    Image1 = std::make_unique<ui::TImage>(this, "Image1");
    aus = std::make_unique<TPictBtn>(this, "aus");
    vorne = std::make_unique<ui::TImage>(this, "vorne");
    unten = std::make_unique<ui::TImage>(this, "unten");
    hinten = std::make_unique<ui::TImage>(this, "hinten");
    mitte = std::make_unique<ui::TImage>(this, "mitte");
    vorn = std::make_unique<ui::TImage>(this, "vorn");
    min = std::make_unique<TPictBtn>(this, "min");
    Timer1 = std::make_unique<ui::TTimer>(this, "Timer1");
    schrift = std::make_unique<ui::TImage>(this, "schrift");
    start = std::make_unique<TPictBtn>(this, "start");
    einmal = std::make_unique<ui::TImage>(this, "einmal");
    himmel = std::make_unique<ui::TImage>(this, "himmel");
    bitte = std::make_unique<ui::TImage>(this, "bitte");
    schuss = std::make_unique<ui::TImage>(this, "schuss");
    ok = std::make_unique<TPictBtn>(this, "ok");
    nowei = std::make_unique<ui::TImage>(this, "nowei");
    Timer2 = std::make_unique<ui::TTimer>(this, "Timer2");
    kappe = std::make_unique<ui::TImage>(this, "kappe");
    stil = std::make_unique<ui::TImage>(this, "stil");
    Label1 = std::make_unique<ui::TLabel>(this, "Label1");
    Label2 = std::make_unique<ui::TLabel>(this, "Label2");
    Panel1 = std::make_unique<ui::TPanel>(this, "Panel1");
    sek = std::make_unique<ui::TImage>(this, "sek");
    mehr = std::make_unique<ui::TImage>(this, "mehr");
    schwarz = std::make_unique<ui::TImage>(this, "schwarz");
    alles = std::make_unique<ui::TImage>(this, "alles");
    Label3 = std::make_unique<ui::TLabel>(this, "Label3");
    Label4 = std::make_unique<ui::TLabel>(this, "Label4");
    huf = std::make_unique<ui::TImage>(this, "huf");
    liste = std::make_unique<TPictBtn>(this, "liste");
    muni = std::make_unique<ui::TImage>(this, "muni");
    erledigt = std::make_unique<ui::TImage>(this, "erledigt");
    kopf123 = std::make_unique<ui::TImage>(this, "kopf123");
    links = std::make_unique<ui::TImage>(this, "links");
    rechts = std::make_unique<ui::TImage>(this, "rechts");
    fleck = std::make_unique<ui::TImage>(this, "fleck");
    erw = std::make_unique<ui::TImage>(this, "erw");
    gew = std::make_unique<ui::TImage>(this, "gew");
    grad = std::make_unique<TPictBtn>(this, "grad");
    Label5 = std::make_unique<ui::TLabel>(this, "Label5");
    Timer3 = std::make_unique<ui::TTimer>(this, "Timer3");

    for (ui::TTimer* t : {Timer1.get(), Timer2.get(), Timer3.get()}) {
        // An interval of 0 keeps a timer silent. The animations start theirs by setting an
        // interval and stop it by setting 0 again.
        t->SetInterval(0);
    }
    Timer1->OnTimer = ui::Bind(this, &TForm1::Timer1Timer);
    // Only the first binding. Timer2 is shared, and grumHit and santaPenalty bind the step they
    // need before they start it.
    Timer2->OnTimer = ui::Bind(this, &TForm1::Timer2Timer);
    Timer3->OnTimer = ui::Bind(this, &TForm1::Timer3Timer);

    buildComponents(designedComponents(*this));

    aus->OnClick = ui::Bind(this, &TForm1::ausClick);
    min->OnClick = ui::Bind(this, &TForm1::minClick);
    start->OnClick = ui::Bind(this, &TForm1::startClick);
    ok->OnClick = ui::Bind(this, &TForm1::okClick);
    liste->OnClick = ui::Bind(this, &TForm1::listeClick);
    grad->OnClick = ui::Bind(this, &TForm1::gradClick);

    // A click into the scene is a shot; the side strip drags the window.
    const ui::TMouseEvent shot = ui::Bind(this, &TForm1::untenMouseDown);
    // One handler can serve pictures with different origins because untenMouseDown ignores the
    // event's coordinates and reads the pointer position itself.
    for (ui::TImage* i : {himmel.get(), hinten.get(), Image1.get(), mitte.get(), unten.get(),
                          vorn.get(), vorne.get(), einmal.get()}) {
        i->OnMouseDown = shot;
    }
    // The list type is spelled out because the pointers are of different classes, from which a
    // plain braced list could not deduce a common type.
    for (ui::TControl* c : std::initializer_list<ui::TControl*>{schrift.get(), Label5.get(),
                                                                Label1.get(), Panel1.get()}) {
        c->OnMouseDown = OnMouseDown;
    }
}

// Later steps read positions and sizes set by earlier ones, so a step moved up would lay out
// against stale values.
void TForm1::FormCreate(ui::TObject*) {
    // 1. The scene fixes the client size.
    Image1->SetLeft(5);
    Image1->SetTop(5);
    SetClientWidth(Image1->Width() + 150);
    SetClientHeight(675);
    const int W = ClientWidth();
    const int H = ClientHeight();
    // The height of the whole window with its border, whereas H is the client area alone. It is
    // read after the client size is set, since that changes it.
    const int FH = Height();

    // 2. Front bank and hill are keyed on pure red whatever their corner pixel is.
    vorne->SetLeft(5);
    // The bottom 5 pixels stay free: with H = 675 and a picture 100 high, the top is 570 and the
    // picture ends at 670, where Panel1 begins.
    vorne->SetTop(H - vorne->Height() - 5);
    vorne->Picture().SetTransparentColor(ui::clRed);
    vorne->SetTransparent(true);
    unten->SetLeft(5);
    unten->SetTop(H - unten->Height() - 5);
    unten->Picture().SetTransparentColor(ui::clRed);
    unten->SetTransparent(true);
    himmel->SetLeft(Image1->Left());
    himmel->SetTop(Image1->Top());

    // 3. Drawn off-screen; a restore from the taskbar comes back through myrestore.
    SetDoubleBuffered(true);
    // Reused by drawOverFigure for each penalty picture and released in FormDestroy.
    scratchBitmap = std::make_unique<ui::TBitmap>();
    ui::Application.OnRestore = ui::Bind(this, &TForm1::myrestore);

    // 4. Where the best lists and the difficulty file live.
    common.commonDocsDir = specialFolderPath(46);
    common.personalDocsDir = specialFolderPath(5);

    // 5. The arrow cursor.
    ui::Screen.SetCursors(cursorArrow, ui::LoadCursor("neu"));

    // 6. The side panel's buttons and lettering, from the close button down.
    aus->SetTop(12);
    // The anchor of the side panel: min, schrift and start follow from it, and the cartridges and
    // faces hang below start.
    aus->SetLeft(W - 70);
    min->SetTop(aus->Top());
    min->SetLeft(aus->Left() - min->Width() - 2);
    schrift->SetLeft(W - schrift->Width() - 7);
    schrift->SetTop(aus->Top() + aus->Height() + 5);
    start->SetLeft(min->Left() - 1);
    start->SetTop(schrift->Top() + schrift->Height() + 5);
    // The added 5 is Image1's own left offset: a scene 800 wide and a picture 300 wide give 250 +
    // 5 = 255.
    einmal->SetLeft((Image1->Width() - einmal->Width()) / 2 + 5);
    einmal->SetTop(H - einmal->Height() - 5);

    // 7. The sight over the scene and the hand over what can be clicked.
    ui::Screen.SetCursors(cursorScene, ui::LoadCursor("neu"));
    ui::Screen.SetCursors(cursorHand, ui::LoadCursor("hand"));

    // 8. The snow layer and the snowman sign.
    snowLayer = std::make_unique<ui::TImage>(this, "snowLayer");
    snowLayer->SetParent(this);
    snowLayer->SetLeft(5);
    snowmanSign = std::make_unique<ui::TImage>(this, "snowmanSign");
    snowmanSign->SetParent(this);
    // Set before loading, so that the width and height used for centring below are those of the
    // picture.
    snowmanSign->SetAutoSize(true);
    snowmanSign->Picture().LoadFromResourceName("tfl");
    snowmanSign->SetLeft((vorne->Width() - snowmanSign->Width()) / 2 + vorne->Left());
    snowmanSign->SetTop((FH - snowmanSign->Height()) / 2);
    // Needs both pictures to exist, as it hides them. It also fixes the snow's starting place and
    // turns its automatic sizing off, so that Timer3Timer can grow it.
    beischnee();

    // 9. Each unspent cartridge lies on its spent one.
    const int startBottom = start->Top() + start->Height();
    // Fills one slot with a picture of the side strip. Each gets the form's mouse handler, so
    // pressing on it drags the window instead of shooting.
    auto sidePicture = [this](std::unique_ptr<ui::TImage>& slot, const char* bitmap, int left,
                              int top) {
        slot = std::make_unique<ui::TImage>(this);
        slot->SetAutoSize(true);
        slot->Picture().LoadFromResourceName(bitmap);
        slot->SetTransparent(true);
        slot->SetLeft(left);
        slot->SetTop(top);
        slot->SetCursor(cursorArrow);
        slot->OnMouseDown = OnMouseDown;
        slot->SetParent(this);
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Row by row: r = 2, c = 4 gives 14, the last one. untenMouseDown hides the picture at
            // lastCartridge and counts down, so cartridges vanish from the bottom right towards
            // the top left.
            const std::size_t k = std::size_t(5 * r + c);
            const int top = startBottom + 15 + 53 * r;
            const int left = schrift->Left() + 24 + 18 * c;
            // The spent picture comes first because a later sibling is drawn over an earlier one.
            // Hiding the cartridge then uncovers it.
            sidePicture(spentImages[k], "pg", left, top);
            sidePicture(cartridgeImages[k], "pa", left, top);
        }
    }

    // 10. Each open Grum lies on its caught face; the tenth stands alone below.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Indices 0 to 8: r = 1, c = 2 gives 5, placed 218 below start and 84 right of
            // schrift's left edge.
            const std::size_t k = std::size_t(3 * r + c);
            const int top = startBottom + 185 + 33 * r;
            const int left = schrift->Left() + 20 + 32 * c;
            sidePicture(caughtIcons[k], "kg", left, top);
            sidePicture(grumIcons[k], "grum", left, top);
        }
    }
    // An offset of 52 is 20 + 32, the middle column of the rows above.
    sidePicture(caughtIcons[9], "kg", schrift->Left() + 52, startBottom + 288);
    sidePicture(grumIcons[9], "grum", schrift->Left() + 52, startBottom + 288);

    // 11. The bars of the fade-in, hidden until it runs.
    for (std::size_t i = 0; i < barImages.size(); ++i) {
        auto& bar = barImages[i];
        bar = std::make_unique<ui::TImage>(this);
        // Hidden before it gets a parent, so it never flashes up. touristPenalty shows the bars
        // together.
        bar->SetVisible(false);
        bar->SetStretch(true);
        bar->SetTop(5);
        bar->Picture().LoadFromResourceName("stab");
        bar->SetHeight(FH - 10);
        bar->SetWidth(45);
        // Bars 45 wide at a spacing of 120 leave gaps of 75 through which the scene stays visible.
        bar->SetLeft(120 * int(i));
        bar->SetParent(this);
    }

    // 12. The notices centred over the scene.
    ok->SetBoundsRect(start->BoundsRect());
    auto centreOverScene = [this](ui::TImage& i, int plus) {
        // Sets the left edge only. The tops of bitte and kappe stay as they were, and stil below
        // takes its place from kappe.
        i.SetLeft((Image1->Width() - i.Width()) / 2 + plus);
    };
    for (ui::TImage* i : {bitte.get(), nowei.get(), kappe.get(), alles.get(), huf.get()}) {
        centreOverScene(*i, 5);
    }
    centreOverScene(*schuss, 3);
    schuss->SetTop((H - schuss->Height()) / 2);
    huf->SetTop((H - huf->Height()) / 2);
    nowei->SetTop((H - nowei->Height()) / 2);
    alles->SetTop((FH - alles->Height()) / 2);
    stil->SetLeft(kappe->Left() + 9);
    stil->SetTop(kappe->Top() + kappe->Height());
    // Reaches from the lower edge of kappe to the client's bottom: a top of 180 gives a height of
    // 495.
    stil->SetHeight(H - stil->Top());
    // The bars were created later and would otherwise cover it when touristPenalty shows both.
    schuss->BringToFront();

    // 13. The black plate of the times and the panel along the bottom edge.
    schwarz->SetLeft(min->Left() - 30);
    schwarz->SetTop(FH - schwarz->Height() - 40);
    Panel1->SetBounds(0, H - 5, W, 5);
    Panel1->SetColor(Color());

    // 14. The last time stands above the best time.
    unit1.sideLeft = Image1->Width() + 5;
    Label3->SetCaption(u"");
    Label4->SetCaption(u"");
    Label3->SetLeft(unit1.sideLeft);
    Label4->SetLeft(unit1.sideLeft);
    Label3->SetTop(schwarz->Top() - 26);
    Label4->SetTop(Label3->Top() - 20);
    // The largest 32-bit value, so the first reaction measured is smaller and becomes the best
    // time.
    unit1.bestTime = 0xFFFFFFFFu;

    // 15. The pictures that lie on the notices, and the difficulty button.
    erledigt->SetLeft(alles->Left() + 18);
    erledigt->SetTop(alles->Top() + 18);
    muni->SetLeft(alles->Left() + 19);
    muni->SetTop(alles->Top() + 19);
    liststelle();
    erw->SetLeft(huf->Left() + 48);
    erw->SetTop(huf->Top() + 67);
    gew->SetLeft(erw->Left() + 2);
    gew->SetTop(erw->Top() + 1);
    // Reads liste's place once, so a later move of liste does not take grad along.
    grad->SetLeft(liste->Left());
    grad->SetTop(liste->Top() + liste->Height() + 10);

    // 16. The level word in the side strip, Label1 over the bank, the penalty's seconds.
    Label5->SetTop(Label3->Top() + Label3->Height() + 33);
    // Centres within the strip: with W = 1000, sideLeft = 855 and a label 45 wide, (1000 - 855 -
    // 45) / 2 + 855 = 905.
    Label5->SetLeft((W - unit1.sideLeft - Label5->Width()) / 2 + unit1.sideLeft);
    Label1->SetLeft((vorne->Width() - Label1->Width()) / 2 + vorne->Left());
    Label1->SetTop(17);
    Label2->SetTop(schwarz->Top() + 30);
    sek->SetTop(Label2->Top() + 1);
    mehr->SetTop(sek->Top());

    // 17. Invisible until the fade-in.
    SetAlphaBlend(true);
    // FormActivate adds 15 per step and stops only at exactly 255, so the start value must be a
    // multiple of 15. From 0 it takes 17 steps.
    SetAlphaBlendValue(0);
}
