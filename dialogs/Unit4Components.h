#pragma once
// The difficulty dialog's designed components as a table, in paint order: the picture that
// fills the window, the ok button on it, and the three level boxes beside the words.

#include "controls/Components.h"
#include "dialogs/Unit4.h"

#include <vector>

std::vector<Component> designedComponents(TForm4& form);
