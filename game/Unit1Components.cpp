/*
 * Gives the main window its starting state as data: one row per visible control, holding what it
 * shows, its place, its cursor and whether it starts hidden. The rows point at controls the form
 * owns, and the game code later moves, shows and hides those same controls. Scenery and figures
 * share cursorScene, so startClick and ende change the pointer over all of them by replacing that
 * one cursor. The three timers have no row, as they paint nothing.
 */
#include "game/Unit1Components.h"

#include "common/Look.h"

namespace {
// These names stand for the bare bools in the rows. This pair fills the transparency field; for
// liste it is only the start value, since liststelle switches it.
constexpr bool opaque = false;
constexpr bool seeThrough = true;
// Goes in a row's last field; rows without it keep Component's default.
constexpr bool hidden = false;
constexpr ui::TFontStyles italic{.italic = true};
constexpr ui::TFontStyles boldItalic{.bold = true, .italic = true};
} // namespace

// Call it only after the form has created its controls: get() on a control not yet made would put
// a null pointer in its row.
std::vector<Component> designedComponents(TForm1& f) {
    TForm1* const form = &f;
    // For rows without a designed place or size. Places often come at run time: Timer1Timer puts
    // the figures, l2 the countdown words. A row may also fix only part, as bitte does with top
    // 103 and zero width and height.
    const ui::TRect none;
    // Row order decides what covers what, because the target cycle changes only a figure's
    // picture, place and visibility, never its depth. Moving mitte below unten, for instance,
    // would draw the middle figure over the bank meant to hide it. Likewise mehr must follow sek,
    // since l2 lays it over the last 17 pixels of sek. The pbNotEnabled buttons are the four that
    // makeen switches on and off.
    return {
        {PictureRow{f.schwarz.get(), "FORM1_schwarz", opaque}, form, none, 0, hidden},
        {PictureRow{f.himmel.get(), "FORM1_himmel", seeThrough}, form, none, cursorScene},
        {PictureRow{f.hinten.get(), "FORM1_hinten", seeThrough}, form, none, cursorScene, hidden},
        {PictureRow{f.Image1.get(), "FORM1_Image1", seeThrough}, form, none, cursorScene},
        {PictureRow{f.mitte.get(), "FORM1_mitte", seeThrough}, form, none, cursorScene, hidden},
        {PictureRow{f.unten.get(), "FORM1_unten", seeThrough}, form, none, cursorScene},
        {PictureRow{f.vorn.get(), "FORM1_vorn", seeThrough}, form, none, cursorScene, hidden},
        {PictureRow{f.vorne.get(), "FORM1_vorne", seeThrough}, form, none, cursorScene},
        {PictureRow{f.schrift.get(), "FORM1_schrift", seeThrough}, form, none, cursorArrow},
        {PictureRow{f.einmal.get(), "FORM1_einmal", seeThrough}, form, none, cursorScene},
        {PictureRow{f.bitte.get(), "FORM1_bitte", seeThrough}, form, ui::Bounds(0, 103, 0, 0),
         cursorScene, hidden},
        {PictureRow{f.schuss.get(), "FORM1_schuss", opaque}, form, none, cursorArrow, hidden},
        {PictureRow{f.kappe.get(), "FORM1_kappe", seeThrough}, form, ui::Bounds(0, 176, 0, 0),
         cursorArrow, hidden},
        // The post keeps its designed size and is stretched to its length.
        {PictureRow{f.stil.get(), "FORM1_stil", opaque, true}, form, ui::Bounds(0, 0, 23, 4),
         cursorArrow, hidden},
        {PictureRow{f.nowei.get(), "FORM1_nowei", opaque}, form, none, cursorArrow, hidden},
        {LabelRow{f.Label2.get(), TextFont{"Arial", -16, italic, ui::clYellow}, ui::clBlack}, form,
         none, 0, hidden},
        {PictureRow{f.sek.get(), "FORM1_sek", opaque}, form, none, 0, hidden},
        {PictureRow{f.mehr.get(), "FORM1_mehr", opaque}, form, none, 0, hidden},
        {PictureRow{f.alles.get(), "FORM1_alles", seeThrough}, form, none, 0, hidden},
        {LabelRow{f.Label3.get(), TextFont{"Arial", -15, boldItalic, ui::RGB(115, 92, 222)}}, form,
         none, 0},
        {LabelRow{f.Label4.get(), TextFont{"Arial", -15, boldItalic, ui::clYellow}}, form, none, 0},
        {PictureRow{f.huf.get(), "FORM1_huf", seeThrough}, form, none, 0, hidden},
        {PictureRow{f.muni.get(), "FORM1_muni", seeThrough}, form, none, 0, hidden},
        {PictureRow{f.erledigt.get(), "FORM1_erledigt", seeThrough}, form, none, 0, hidden},
        // The head piece gets its picture at each hit.
        {PictureRow{f.kopf123.get(), nullptr, seeThrough}, form, none, 0, hidden},
        {PictureRow{f.links.get(), "FORM1_links", seeThrough}, form, none, 0, hidden},
        {PictureRow{f.rechts.get(), "FORM1_rechts", seeThrough}, form, none, 0, hidden},
        {PictureRow{f.fleck.get(), "FORM1_fleck", seeThrough}, form, none, 0, hidden},
        {PictureRow{f.erw.get(), "FORM1_erw", seeThrough}, form, none, 0, hidden},
        {PictureRow{f.gew.get(), "FORM1_gew", seeThrough}, form, none, 0, hidden},
        {LabelRow{f.Label5.get(), TextFont{"Arial", -16, italic, ui::clYellow}, std::nullopt,
                  seeThrough, u"normal"},
         form, none, 0},
        // Its caption is empty: see-through, and no larger than a blank, so that it neither
        // shows as a box on the sky nor turns sky clicks into drags.
        {LabelRow{f.Label1.get(), std::nullopt, std::nullopt, seeThrough}, form, none, 0},
        {ButtonRow{f.aus.get(), "FORM1_aus", pbOne, seeThrough}, form, none, cursorHand},
        {ButtonRow{f.min.get(), "FORM1_min", pbOne, seeThrough}, form, none, cursorHand},
        {ButtonRow{f.start.get(), "FORM1_start", pbNotEnabled, seeThrough}, form, none, cursorHand},
        {ButtonRow{f.ok.get(), "FORM1_ok", pbNotEnabled, seeThrough}, form, none, cursorHand,
         hidden},
        {ButtonRow{f.liste.get(), "FORM1_liste", pbNotEnabled, seeThrough}, form, none, cursorHand},
        {ButtonRow{f.grad.get(), "FORM1_grad", pbNotEnabled, seeThrough}, form, none, cursorHand},
        {PanelRow{f.Panel1.get()}, form, none, cursorArrow},
    };
}
