#pragma once
// The animated sight cursor: black and white rings around a cross whose arms change from
// frame to frame. The cross and the inner ring invert the screen, so the sight stays
// visible over snow and over dark rock alike.

#include "IconFile.h"

namespace assets {

MaskedImage SightFrame(int frame, Hotspot centre);

} // namespace assets
