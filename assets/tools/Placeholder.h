#pragma once
// Stand-in drawings for pictures whose art does not exist yet: a flat shape in colours that
// obey the picture's hit rule, with the resource name written on it, so that the game and
// its tests run before the art lands.

#include <string>
#include <string_view>

namespace assets {

enum class Look { Warm, Cold, Plain };
enum class Outline { Inset, Full, Button };

bool ParseLook(std::string_view text, Look& look);

// frames > 1 draws a strip of button frames, the last one greyed as a disabled face.
std::string PlaceholderSvg(std::string_view name, int width, int height, Look look, Outline outline,
                           int frames);

// Small figures for the pointer cursors and the icons, where a name would not be legible.
std::string PlaceholderArrowSvg();
std::string PlaceholderHandSvg();
std::string PlaceholderFaceSvg(bool cartoon);

} // namespace assets
