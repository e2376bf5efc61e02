#pragma once
// The main window: the mountain scene in which the figures pop up, the side strip with the
// title, the buttons, the cartridges, the Grum tallies and the result labels, and the whole
// game that runs on them. The game state lives in the unit variables below, which the
// window's handlers share with the best-list window and the difficulty dialog.

#include "TBitmap.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TTimer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TPictBtn;

// The fixed places of a figure at one depth (left, top of its picture), index 0 to 4.
using FigurePlaces = std::array<ui::TPoint, 5>;

class TForm1 : public ui::TForm {
public:
    explicit TForm1(ui::TComponent* owner);
    ~TForm1() override;

    // Components, in declaration order; the constructor stacks the pictures in paint order.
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
    std::array<std::unique_ptr<ui::TImage>, 15> spentImages;
    std::array<std::unique_ptr<ui::TImage>, 15> cartridgeImages;
    std::array<std::unique_ptr<ui::TImage>, 10> caughtIcons;
    std::array<std::unique_ptr<ui::TImage>, 10> grumIcons;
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
    void makeen(bool b);
    // Frame.
    void myrestore(ui::TObject* Sender);
    void mini(int w);
    // Effects: resets the snow picture.
    void beischnee();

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
    void okClick(ui::TObject* Sender);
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
    void processMessagesFor(std::uint32_t ms);
};

extern TForm1* Form1;

// Game state of the unit.
extern std::int8_t lastCartridge;
extern std::int8_t lastGrum;
extern bool gameRunning;
extern bool gameOver;
extern bool firstActivation;
extern bool firstFigure;
extern std::uint8_t figureKind;
extern ui::TImage* currentFigure;
extern std::uint32_t shownAt;
extern std::uint32_t bestTime;
extern int backIndex;
extern int middleIndex;
extern int frontIndex;
extern const FigurePlaces backPositions;
extern const FigurePlaces middlePositions;
extern const FigurePlaces frontPositions;
extern int sideLeft;
// Shell folders with a trailing "/"; empty when unknown.
extern std::u16string commonDocsDir;
extern std::u16string personalDocsDir;

// Effects.
extern int snowStep;
extern int headTicks;
extern int pieceFall;
extern int headRise;
extern int headDrift;
extern int fallRest;
extern bool headDone;
extern bool fallDone;

// The seconds the penalty countdown showed last.
extern int lastSecondShown;

// The game's random generator: Randomize seeds it from the clock at every Start, Random(n)
// draws 0..n-1.
void Randomize();
int Random(int n);

// The path of a shell folder (46 = all users' documents, 5 = the user's) with a trailing
// "/", or empty.
std::u16string specialFolderPath(int csidl);
