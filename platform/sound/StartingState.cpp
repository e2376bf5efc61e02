/*
 * Resets the caret, then clears the mute that PlaySound checks.
 */
#include "platform/sound/StartingState.h"

#include "platform/forms/TEdit.h"
#include "platform/sound/Sound.h"

namespace ui {

void RestoreStartingState() {
    ResetCaret();
    SetMuted(false);
}

} // namespace ui
