#pragma once
// The main window's designed components as a table, in paint order: the scene from the sky
// down to the front bank with each depth's figure behind its scenery, then the side strip's
// title, the notices, the penalty plate and its words, the result labels, the star and the
// hit pieces, the level word; the buttons and the bottom strip above all of them. The
// pictures the creation handler makes come above these in the order it makes them.

#include "controls/Components.h"
#include "game/Unit1.h"

#include <vector>

std::vector<Component> designedComponents(TForm1& form);
