/*
 * Loads a button's two faces and hands over copies, so the local bitmaps may go.
 */
#include "controls/PictFaces.h"

#include <string>

void setUpPictBtn(TPictBtn& button, std::string_view faces, TPicts type, bool transparency,
                  int cursor) {
    ui::TBitmap up;
    up.LoadFromResourceName(std::string(faces) + "_UP");
    ui::TBitmap down;
    down.LoadFromResourceName(std::string(faces) + "_DOWN");
    // Set first, so a 210 pixel pbAll strip gives width 70 at once.
    button.SetPictType(type);
    button.SetPictUp(up);
    button.SetPictDown(down);
    button.SetTransparency(transparency);
    button.SetCursor(cursor);
}
