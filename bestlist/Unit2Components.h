#pragma once
// The best-list window's designed components as a table, in paint order: the name prompt,
// the heading, the notice and the icicles, the ten rows, the column heading, the level
// line and the history link; the name field and the two buttons above them.

#include "bestlist/Unit2.h"
#include "controls/Components.h"

#include <vector>

std::vector<Component> designedComponents(TForm2& form);
