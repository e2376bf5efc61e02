/*
 * Turns a table of component rows into placed controls on their parents. buildComponents walks the
 * rows in order, and std::visit hands each one to the build overload for its kind, which applies
 * the look, state and position and sets the parent. Rows hold plain pointers to controls made
 * elsewhere, which must not be null; nothing here creates or frees a control.
 */
#include "controls/Components.h"

#include "controls/Check.h"
#include "controls/PictFaces.h"

namespace {
// Moves the control only; the right and bottom of r are ignored.
void place(ui::TControl& c, const ui::TRect& r) {
    c.SetLeft(r.left);
    c.SetTop(r.top);
}

void build(const PictureRow& row, const Component& c) {
    ui::TImage& image = *row.image;
    // Off for a stretched picture, so that its bounds come from c.place alone.
    image.SetAutoSize(!row.stretch);
    if (row.resource) {
        image.Picture().LoadFromResourceName(row.resource);
    }
    image.SetTransparent(row.transparent);
    image.SetVisible(c.visible);
    image.SetCursor(c.cursor);
    image.SetParent(c.parent);
    if (row.stretch) {
        image.SetStretch(true);
        image.SetBoundsRect(c.place);
    } else {
        place(image, c.place);
    }
}

void build(const LabelRow& row, const Component& c) {
    ui::TLabel& label = *row.label;
    label.SetParent(c.parent);
    if (row.font) {
        setFont(label.Font(), *row.font);
    }
    if (row.background) {
        label.SetColor(*row.background);
    }
    label.SetTransparent(row.transparent);
    if (!row.caption.empty()) {
        label.SetCaption(row.caption);
    }
    // Also a label given neither a font nor a caption fits its caption then, not the size it
    // was made with.
    label.SetAutoSize(true);
    label.SetVisible(c.visible);
    label.SetCursor(c.cursor);
    place(label, c.place);
}

void build(const ButtonRow& row, const Component& c) {
    TPictBtn& button = *row.button;
    // An empty place leaves the button where it is.
    if (!c.place.IsEmpty()) {
        button.SetBoundsRect(c.place);
    }
    // Fitting to the faces replaces the size set above but keeps left and top.
    setUpPictBtn(button, row.faces, row.type, row.transparency, c.cursor);
    if (row.caption) {
        button.SetCaption(row.caption);
    }
    button.SetVisible(c.visible);
    button.SetParent(c.parent);
}

void build(const BoxRow& row, const Component& c) {
    TCheck& box = *row.check;
    box.SetBoundsRect(c.place);
    box.SetCursor(c.cursor);
    box.SetChecked(row.checked);
    box.SetGruppe(row.gruppe);
    box.SetArt(row.art);
    box.SetVisible(c.visible);
    box.SetParent(c.parent);
}

void build(const EditRow& row, const Component& c) {
    ui::TEdit& edit = *row.edit;
    // Must be off, or the font set below could change the designed height.
    edit.SetAutoSize(false);
    edit.SetBoundsRect(c.place);
    edit.SetBorderStyleNone(true);
    edit.SetColor(row.background);
    setFont(edit.Font(), row.font);
    edit.SetMaxLength(row.maxLength);
    edit.SetText(row.text);
    edit.SetCursor(c.cursor);
    edit.SetVisible(c.visible);
    edit.SetParent(c.parent);
}

void build(const PanelRow& row, const Component& c) {
    row.panel->SetParent(c.parent);
    row.panel->SetCursor(c.cursor);
    row.panel->SetVisible(c.visible);
    place(*row.panel, c.place);
}
} // namespace

void setFont(ui::TFont& font, const TextFont& look) {
    ui::TFont wanted;
    wanted.SetName(look.name);
    wanted.SetHeight(look.height);
    wanted.SetStyle(look.style);
    wanted.SetColor(look.color);
    font.Assign(wanted);
}

// Defined here because the conversion to TControl needs the complete TCheck, which the header only
// declares.
ui::TControl& BoxRow::control() const {
    return *check;
}

void buildComponents(std::span<const Component> table) {
    for (const Component& c : table) {
        // A new kind in the variant needs its own build overload, or this does not compile.
        std::visit([&c](const auto& row) { build(row, c); }, c.kind);
    }
}
