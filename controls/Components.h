#pragma once
// A window's designed components as one table, close to how a form file lists them: each row
// names the control by its kind, its parent, its designed place and size, its picture and
// first settings. A window builds itself from its table in row order, so the table is also
// the paint order: a later row lies above an earlier one on the same parent (windowed
// controls, the buttons and panels, always lie above the pictures and labels). Behaviour,
// the events and handlers, is wired by the window's own code.

#include "controls/PictBtn.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"
#include "platform/text/TFont.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

class TCheck;

// A picture control and its designed picture (a resource name; none: empty). It takes its
// picture's size unless stretched over its designed size.
struct PictureRow {
    ui::TImage* image;
    const char* resource;
    bool transparent;
    bool stretch = false;
    ui::TControl& control() const { return *image; }
};

struct TextFont {
    const char* name;
    int height;
    ui::TFontStyles style;
    ui::TColor color;
};

// Sets the font in one change: a control that sizes itself measures once, in the font it keeps.
void setFont(ui::TFont& font, const TextFont& look);

// A label sizes itself to its caption in its font; an opaque one fills its box with its
// background first.
struct LabelRow {
    ui::TLabel* label;
    std::optional<TextFont> font = std::nullopt;
    std::optional<ui::TColor> background = std::nullopt;
    bool transparent = false;
    std::u16string caption = {};
    ui::TControl& control() const { return *label; }
};

// A picture button with the faces <faces>_UP and <faces>_DOWN; its caption lies out of sight
// behind them.
struct ButtonRow {
    TPictBtn* button;
    const char* faces;
    TPicts type;
    bool transparency;
    const char16_t* caption = nullptr;
    ui::TControl& control() const { return *button; }
};

// A picture check box; Checked comes before the group, so a box checked while in no group
// stays the checked one of the group it joins.
struct BoxRow {
    TCheck* check;
    bool checked;
    std::uint8_t gruppe;
    std::uint8_t art;
    ui::TControl& control() const;
};

// An edit field of its designed size, without a border.
struct EditRow {
    ui::TEdit* edit;
    TextFont font;
    ui::TColor background;
    int maxLength;
    const char16_t* text;
    ui::TControl& control() const { return *edit; }
};

struct PanelRow {
    ui::TPanel* panel;
    ui::TControl& control() const { return *panel; }
};

struct Component {
    std::variant<PictureRow, LabelRow, ButtonRow, BoxRow, EditRow, PanelRow> kind;
    ui::TWinControl* parent;
    // The designed place; the size only where the control does not size itself.
    ui::TRect place;
    int cursor;
    bool visible = true;

    ui::TControl& control() const {
        return std::visit([](const auto& row) -> ui::TControl& { return row.control(); }, kind);
    }
};

// Sets up and places every row's control and puts it on its parent, in row order.
void buildComponents(std::span<const Component> table);
