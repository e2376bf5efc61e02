#pragma once
// The main window: the mountain scene in which the figures pop up, the side strip with the
// title, the buttons, the cartridges, the Grum tallies and the result labels, and the whole
// game that runs on them. The game state lives in the unit's state below; the best-list
// window and the difficulty dialog reach the window only through MainWindow.

#include "common/MainWindow.h"
#include "game/Figures.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TTimer.h"
#include "platform/pictures/TBitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TPictBtn;

// The fixed places of a figure at one depth (left, top of its picture), index 0 to 4.
using FigurePlaces = std::array<ui::TPoint, 5>;

class TForm1 : public ui::TForm, public MainWindow {
public:
    explicit TForm1(ui::TComponent* owner);
    ~TForm1() override;

    // Components, in declaration order; the constructor builds them from their table
    // (game/Unit1Components.h), which is also their paint order.
    std::unique_ptr<ui::TImage> Image1;
    std::unique_ptr<TPictBtn> aus;
    std::unique_ptr<ui::TImage> vorne;
    std::unique_ptr<ui::TImage> unten;
    std::unique_ptr<ui::TImage> hinten;
    std::unique_ptr<ui::TImage> mitte;
    std::unique_ptr<ui::TImage> vorn;
    std::unique_ptr<TPictBtn> min;
    std::unique_ptr<ui::TTimer> Timer1;
    std::unique_ptr<ui::TImage> schrift;
    std::unique_ptr<TPictBtn> start;
    std::unique_ptr<ui::TImage> einmal;
    std::unique_ptr<ui::TImage> himmel;
    std::unique_ptr<ui::TImage> bitte;
    std::unique_ptr<ui::TImage> schuss;
    std::unique_ptr<TPictBtn> ok;
    std::unique_ptr<ui::TImage> nowei;
    std::unique_ptr<ui::TTimer> Timer2;
    std::unique_ptr<ui::TImage> kappe;
    std::unique_ptr<ui::TImage> stil;
    std::unique_ptr<ui::TLabel> Label1;
    std::unique_ptr<ui::TLabel> Label2;
    std::unique_ptr<ui::TPanel> Panel1;
    std::unique_ptr<ui::TImage> sek;
    std::unique_ptr<ui::TImage> mehr;
    std::unique_ptr<ui::TImage> schwarz;
    std::unique_ptr<ui::TImage> alles;
    std::unique_ptr<ui::TLabel> Label3;
    std::unique_ptr<ui::TLabel> Label4;
    std::unique_ptr<ui::TImage> huf;
    std::unique_ptr<TPictBtn> liste;
    std::unique_ptr<ui::TImage> muni;
    std::unique_ptr<ui::TImage> erledigt;
    std::unique_ptr<ui::TImage> kopf123;
    std::unique_ptr<ui::TImage> links;
    std::unique_ptr<ui::TImage> rechts;
    std::unique_ptr<ui::TImage> fleck;
    std::unique_ptr<ui::TImage> erw;
    std::unique_ptr<ui::TImage> gew;
    std::unique_ptr<TPictBtn> grad;
    std::unique_ptr<ui::TLabel> Label5;
    std::unique_ptr<ui::TTimer> Timer3;

    // Pictures FormCreate makes (owner and parent the form); FormDestroy frees them.
    std::unique_ptr<ui::TImage> snowLayer;
    std::unique_ptr<ui::TImage> snowmanSign;
    std::array<std::unique_ptr<ui::TImage>, cartridgeCount> spentImages;
    std::array<std::unique_ptr<ui::TImage>, cartridgeCount> cartridgeImages;
    std::array<std::unique_ptr<ui::TImage>, grumCount> caughtIcons;
    std::array<std::unique_ptr<ui::TImage>, grumCount> grumIcons;
    std::array<std::unique_ptr<ui::TImage>, 9> barImages;
    // Hit pictures are drawn through it onto a figure.
    std::unique_ptr<ui::TBitmap> scratchBitmap;

    // Frame: a plain popup with a one-pixel border.
    void CreateParams(ui::TCreateParams& Params) override;

    // Game control.
    void ende();
    void l2(std::uint32_t zt);
    bool Blockieren(std::uint16_t millisekunden, bool freigeben);
    void anhalten();
    void liststelle();
    void makeen(bool b) override;
    // Frame.
    void myrestore(ui::TObject* Sender);
    void mini(int w) override;
    // Effects: resets the snow picture.
    void beischnee();

    // What the other windows see of this one.
    void showLevel(const Level& level) override;
    std::u16string levelCaption() const override { return Label5->Caption(); }
    std::u16string bestTimeCaption() const override { return Label3->Caption(); }
    ui::TRect windowRect() const override { return BoundsRect(); }
    void showHistory() override;

    // Handlers.
    void FormCreate(ui::TObject* Sender);
    void FormActivate(ui::TObject* Sender);
    void FormDestroy(ui::TObject* Sender);
    void FormKeyUp(ui::TObject* Sender, std::uint16_t& Key, ui::TShiftState Shift);
    void FormMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                       int Y);
    void FormResize(ui::TObject* Sender);
    void FormShow(ui::TObject* Sender);
    void untenMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                        int Y);
    void startClick(ui::TObject* Sender);
    void okClick(ui::TObject* Sender) override;
    void listeClick(ui::TObject* Sender);
    void gradClick(ui::TObject* Sender);
    void ausClick(ui::TObject* Sender);
    void minClick(ui::TObject* Sender);
    void Timer1Timer(ui::TObject* Sender);
    void Timer2Timer(ui::TObject* Sender);
    void Timer3Timer(ui::TObject* Sender);

    // Steps of Timer2, bound anew before each use.
    void headStep(ui::TObject* Sender);
    void blinkStep(ui::TObject* Sender);

private:
    void createComponents();
    void showMiddleFigure();
    // Shows the current figure for its time, processing messages meanwhile.
    void showAndWait(ui::TImage& figure, std::uint32_t extra);
    bool pixelHit(ui::TImage& figure, ui::TPoint p);
    void grumHit(std::uint32_t t);
    void touristPenalty();
    void santaPenalty();
    void snowmanPenalty();
    void drawOverFigure(const char* bitmap, bool transparent);
};

extern TForm1* Form1;

// The unit's state, with the values the program starts with; `unit1 = {}` starts afresh.
struct Unit1State {
    // Indices of the last cartridge and the last open Grum; -1 when none is left.
    std::int8_t lastCartridge = cartridgeCount - 1;
    std::int8_t lastGrum = grumCount - 1;
    bool gameRunning = false;
    bool gameOver = true;
    // A won game whose result the best list has not been offered yet (the large Grum shows).
    bool resultWaiting = false;
    bool firstActivation = true;
    bool firstFigure = false;
    std::uint8_t figureKind = 0;
    ui::TImage* currentFigure = nullptr;
    // The tick count when the current figure appeared.
    std::uint32_t shownAt = 0;
    // The reaction time of the last Grum hit.
    std::uint32_t lastReaction = 0;
    std::uint32_t bestTime = 0xFFFFFFFFu;
    int backIndex = 0;
    int middleIndex = 0;
    int frontIndex = 0;
    int sideLeft = 0;

    // Effects.
    int snowStep = 1;
    int headTicks = 0;
    int pieceFall = 3;
    int headRise = 38;
    int headDrift = 0;
    int fallRest = 0;
    bool headDone = true;
    bool fallDone = true;

    // The seconds the penalty countdown showed last.
    int lastSecondShown = -1;
};

extern Unit1State unit1;

extern const FigurePlaces backPositions;
extern const FigurePlaces middlePositions;
extern const FigurePlaces frontPositions;

// The game's random generator: Randomize seeds it from the clock at every Start, Random(n)
// draws 0..n-1.
void Randomize();
int Random(int n);

// The path of a shell folder (46 = all users' documents, 5 = the user's) with a trailing
// "/", or empty.
std::u16string specialFolderPath(int csidl);
