/*
 * Reads key rules from text and stamps the key colour into a rendered picture. ApplyKey splits the
 * pixels by alpha into key and drawn ones, sends the drawn ones through AvoidKey, and forces the
 * corners last, so a corner ends as key even where the art covers it. A rule of kind None takes a
 * separate path that flattens the picture over black and has no key at all.
 */
#include "KeyColour.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace assets {
namespace {

// Alpha 128 and up counts as drawn, 127 and below as see-through.
constexpr std::uint8_t kCoverageThreshold = 128;

// Wants exactly six hex digits without a prefix. from_chars must consume them all, so "12G456"
// fails at the G, while "FF8000" gives r=255, g=128, b=0.
std::optional<Rgb> ParseHex(std::string_view hex) {
    unsigned value = 0;
    if (hex.size() != 6) {
        return std::nullopt;
    }
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    return Rgb{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

} // namespace

std::optional<KeyRule> ParseKeyRule(std::string_view text) {
    if (text == "none") {
        return KeyRule{};
    }
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view kind = text.substr(0, colon);
    const auto colour = ParseHex(text.substr(colon + 1));
    if (!colour) {
        return std::nullopt;
    }
    KeyRule rule;
    rule.colour = *colour;
    if (kind == "bl") {
        rule.kind = KeyRule::Kind::BottomLeft;
    } else if (kind == "code") {
        rule.kind = KeyRule::Kind::Code;
    } else if (kind == "tl") {
        rule.kind = KeyRule::Kind::TopLeft;
    } else {
        return std::nullopt;
    }
    return rule;
}

Rgb AvoidKey(Rgb colour, Rgb key) {
    if (!(colour == key)) {
        return colour;
    }
    // One step on the channel with most room keeps the hue, so hit rules still hold.
    auto step = [](std::uint8_t c) { return std::uint8_t(c >= 128 ? c - 1 : c + 1); };
    if (colour.g >= 1 && colour.g <= 254) {
        colour.g = step(colour.g);
    } else if (colour.r >= 1 && colour.r <= 254) {
        colour.r = step(colour.r);
    } else if (colour.b == 0 && colour.r == 255 && colour.g == 255) {
        colour.b = 1; // yellow: a trace of blue stays far below red and green
    } else if (colour.b == 255 && colour.r == 0 && colour.g == 0) {
        colour.g = 1; // pure blue stays the largest
    } else {
        // Red and green are both 0 or 255 by now, so step moves red inwards without wrapping: key
        // (255,0,255) gives (254,0,255).
        colour.r = step(colour.r);
    }
    return colour;
}

RgbaImage ApplyKey(const RgbaImage& rendered, const KeyRule& rule, int frames) {
    RgbaImage out = rendered;
    if (rule.kind == KeyRule::Kind::None) {
        for (Rgba& p : out.pixels) {
            auto over = [&p](std::uint8_t c) { return std::uint8_t((c * p.a + 127) / 255); };
            p = {over(p.r), over(p.g), over(p.b), 255};
        }
        return out;
    }
    const Rgba key{rule.colour.r, rule.colour.g, rule.colour.b, 0};
    for (Rgba& p : out.pixels) {
        if (p.a < kCoverageThreshold) {
            p = key;
        } else {
            const Rgb c = AvoidKey(p.rgb(), rule.colour);
            p = {c.r, c.g, c.b, 255};
        }
    }
    // at() does no bounds check, so an empty picture must leave before the corners are written.
    if (out.width <= 0 || out.height <= 0) {
        return out;
    }
    switch (rule.kind) {
    case KeyRule::Kind::BottomLeft:
        out.at(0, out.height - 1) = key;
        break;
    case KeyRule::Kind::TopLeft: {
        // Integer division: 130 pixels in 4 frames gives 32 each, and the last two columns belong
        // to no frame. With more frames than columns it is 0 and the loop writes nothing.
        const int fw = out.width / std::max(1, frames);
        for (int f = 0; f < std::max(1, frames) && fw > 0; ++f) {
            const int x0 = f * fw;
            const int x1 = x0 + fw - 1;
            out.at(x0, 0) = key;
            out.at(x1, 0) = key;
            out.at(x0, out.height - 1) = key;
            out.at(x1, out.height - 1) = key;
        }
        break;
    }
    // No corner is forced here, so a picture drawn edge to edge may hold no key pixel.
    case KeyRule::Kind::Code:
    case KeyRule::Kind::None:
        break;
    }
    return out;
}

} // namespace assets
