#pragma once
// The set-up every picture button of the game shares: its faces from the resources
// <faces>_UP and <faces>_DOWN, which frames the up face holds, whether the key colour is
// see-through, and the cursor over it. The caption stays centred and hidden behind the
// pictures, and the button neither latches nor joins a group: its defaults.

#include "controls/PictBtn.h"

#include <string_view>

void setUpPictBtn(TPictBtn& button, std::string_view faces, TPicts type, bool transparency,
                  int cursor);
