#pragma once
// The program's resources, generated at build time from catalogue.txt and linked into the
// executable. The program installs the table with ui::SetResourceTable at start-up.

#include "platform/files/Resources.h"

#include <span>

std::span<const ui::ResourceEntry> EmbeddedResources();
