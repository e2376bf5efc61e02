#include "StartingState.h"

#include "Sound.h"
#include "TEdit.h"

namespace ui {

void RestoreStartingState() {
    ResetCaret();
    SetMuted(false);
}

} // namespace ui
