#pragma once
// Renders SVG drawings with librsvg and cairo to exactly the pixel size the catalogue asks
// for. A drawing whose own size differs is scaled to fill that size.

#include "Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace assets {

std::optional<RgbaImage> RenderSvgFile(const std::string& path, int width, int height);
std::optional<RgbaImage> RenderSvgText(std::string_view svg, int width, int height);

} // namespace assets
