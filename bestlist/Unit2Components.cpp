/*
 * Fills one list with the form's pictures, labels, name field and buttons, each with its look and
 * starting text. It creates no component: the entries borrow pointers the form owns, so the form
 * must have made them before the call and must outlive the table's use.
 */
#include "bestlist/Unit2Components.h"

#include "common/Look.h"

namespace {
constexpr bool seeThrough = true;
// A row is one string holding all its columns, so they line up only in a fixed-width font such as
// this.
constexpr TextFont rowFont{"Courier New", -20, {.italic = true}, ui::clYellow};
} // namespace

std::vector<Component> designedComponents(TForm2& f) {
    TForm2* const form = &f;
    const ui::TRect none;
    std::vector<Component> table = {
        {PictureRow{f.Image1.get(), "FORM2_IMAGE1", seeThrough}, form, none, 0},
        {PictureRow{f.Image2.get(), "FORM2_IMAGE2", seeThrough}, form, none, 0},
        {PictureRow{f.Image3.get(), "FORM2_IMAGE3", seeThrough}, form, none, 0},
        // The icicles get their bitmap at creation.
        {PictureRow{f.eis.get(), nullptr, seeThrough}, form, none, 0},
    };
    // The rows, 1 (Label10) to 10 (Label19), start as empty places.
    const std::u16string emptyPlace = scramble(storedDefaultRow);
    // i is the label's number, not the row's: 10 is row 1. The starting caption is plain text
    // because scrambling the stored default again undoes it, turning each { into _.
    for (int i = 10; i <= 19; ++i) {
        table.push_back(
            {LabelRow{f.dmm(i), rowFont, ui::clBlack, false, emptyPlace}, form, none, cursorArrow});
    }
    const std::vector<Component> rest = {
        {LabelRow{f.Label1.get(), TextFont{"Arial", -13, {.italic = true}, ui::clWhite},
                  std::nullopt, seeThrough, u"Sch\u00FCsse  Reaktion   Name"},
         form, none, 0},
        {LabelRow{f.Label2.get(), TextFont{"Arial", -13, {}, listHeaderColor}, std::nullopt,
                  seeThrough, u"[ normal ]"},
         form, none, 0},
        // Opens the history; placed beside ok at creation.
        {LabelRow{f.verlauf.get(),
                  TextFont{"Arial", -13, {.italic = true, .underline = true}, listHeaderColor},
                  std::nullopt, seeThrough, u"Verlauf"},
         form, none, cursorHand},
        {EditRow{f.Edit1.get(),
                 {"Courier New", -20, {.italic = true}, ui::clWhite},
                 ui::clBlack,
                 20,
                 u"gqp"},
         form, ui::Bounds(0, 0, 247, 24), 0},
        {ButtonRow{f.ok.get(), "FORM2_OK", pbNotEnabled, seeThrough, u"OK"}, form,
         ui::Bounds(0, 0, 74, 33), cursorHand},
        {ButtonRow{f.loe.get(), "FORM2_LOE", pbOne, seeThrough, u"L\u00F6schen"}, form,
         ui::Bounds(0, 0, 111, 33), cursorHand},
    };
    // Appending after the loop keeps the paint order: pictures, rows, then the rest.
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}
