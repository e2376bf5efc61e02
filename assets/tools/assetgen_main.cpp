// The asset generator: makes one resource file per call, as the build's catalogue asks.
//   skv_assetgen bitmap --name N --size WxH --bits 8|24 --key RULE --look LOOK
//                       [--colours N] [--frames N] (--svg FILE | --placeholder) --out FILE
//   skv_assetgen wave   --rate HZ --bits 8|16 --bytes N --recipe FILE --out FILE
//   skv_assetgen cursor --name N --size WxH --hotspot X,Y (--svg FILE | --placeholder) --out FILE
//   skv_assetgen sight  --hotspot X,Y --frames N --out FILE
//   skv_assetgen icon   --name N --sizes A,B,.. [--bits 8|32] (--svg FILE | --placeholder)
//                       --out FILE

#include "BmpFile.h"
#include "IconFile.h"
#include "KeyColour.h"
#include "Placeholder.h"
#include "Quantize.h"
#include "Recipe.h"
#include "Sight.h"
#include "Svg.h"
#include "Synth.h"
#include "WaveFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace assets;

// The command word and its options, keyed without the leading dashes. An absent option reads as an
// empty string from get(), so callers that need to tell absent from empty use has().
struct Args {
    std::string command;
    std::map<std::string, std::string> options;
    bool has(const std::string& key) const { return options.count(key) != 0; }
    std::string get(const std::string& key) const {
        const auto it = options.find(key);
        return it == options.end() ? std::string() : it->second;
    }
    int number(const std::string& key, int fallback) const {
        return has(key) ? std::stoi(get(key)) : fallback;
    }
};

// Ends the process with status 1, so code after a failed check may rely on what was checked, as
// MakeBitmap does when it dereferences rule.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "skv_assetgen: %s\n", what.c_str());
    std::exit(1);
}

// Splits at the first separator: "32x16" with 'x' gives {32, 16}. Halves that are not numbers
// throw from std::stoi and are caught in main.
std::pair<int, int> Pair(const std::string& text, char separator) {
    const auto at = text.find(separator);
    if (at == std::string::npos) {
        Fail("expected A" + std::string(1, separator) + "B, got '" + text + "'");
    }
    return {std::stoi(text.substr(0, at)), std::stoi(text.substr(at + 1))};
}

// "16,32,48" gives three numbers in that order. Empty text gives an empty list, while an empty
// item between two commas makes std::stoi throw.
std::vector<int> List(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        out.push_back(std::stoi(item));
    }
    return out;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Write beside the target and rename, so an interrupted build never leaves half a file
    // that looks up to date.
    const std::string temporary = path + ".part";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename
        // below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            Fail("cannot write " + temporary);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Fail("cannot rename " + temporary + ": " + ec.message());
    }
}

// --svg decides the source: when it is given its file is drawn, otherwise the caller's placeholder
// text. Either way a failed render ends the run, so callers always get an image.
RgbaImage Render(const Args& args, int width, int height, const std::string& placeholder) {
    const auto image = args.has("svg") ? RenderSvgFile(args.get("svg"), width, height)
                                       : RenderSvgText(placeholder, width, height);
    if (!image) {
        Fail("cannot render " +
             (args.has("svg") ? args.get("svg") : "placeholder for " + args.get("name")));
    }
    return *image;
}

void MakeBitmap(const Args& args) {
    const auto [width, height] = Pair(args.get("size"), 'x');
    const int bits = args.number("bits", 24);
    const int frames = args.number("frames", 1);
    const auto rule = ParseKeyRule(args.get("key"));
    Look look = Look::Plain;
    if (!rule || !ParseLook(args.get("look"), look) || (bits != 8 && bits != 24)) {
        Fail("bad --key, --look or --bits for " + args.get("name"));
    }
    const Outline outline = rule->kind == KeyRule::Kind::None      ? Outline::Full
                            : rule->kind == KeyRule::Kind::TopLeft ? Outline::Button
                                                                   : Outline::Inset;
    // The key is applied to file art and placeholders alike, and before encoding, so both bit
    // depths start from the same keyed pixels.
    const RgbaImage keyed =
        ApplyKey(Render(args, width, height,
                        PlaceholderSvg(args.get("name"), width, height, look, outline, frames)),
                 *rule, frames);
    if (bits == 24) {
        Write(args.get("out"), EncodeBmp24(keyed));
        return;
    }
    // Stays empty for a picture without a key, so Quantize gets a key colour only when the rule
    // has one.
    std::optional<Rgb> key;
    if (rule->kind != KeyRule::Kind::None) {
        key = rule->colour;
    }
    Write(args.get("out"), EncodeBmp8(Quantize(keyed, args.number("colours", 256), key)));
}

void MakeWave(const Args& args) {
    std::ifstream in(args.get("recipe"));
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Fail("cannot read " + args.get("recipe"));
    }
    std::string error;
    const auto recipe = ParseRecipe(text.str(), error);
    if (!recipe) {
        Fail(args.get("recipe") + ": " + error);
    }
    const int rate = args.number("rate", 11025);
    const int bits = args.number("bits", 8);
    const auto bytes = std::size_t(args.number("bytes", 0));
    // The bits test has to come first: with 4 bits, bits / 8 is 0 and the remainder would divide
    // by zero. The last test asks for whole samples, so 16 bits with 5 bytes is refused (5 % 2 =
    // 1).
    if ((bits != 8 && bits != 16) || rate <= 0 || bytes % std::size_t(bits / 8) != 0) {
        Fail("bad --rate, --bits or --bytes for " + args.get("recipe"));
    }
    // The caller's byte count fixes the length: 22050 bytes at 16 bits are 11025 samples, one
    // second at 11025 Hz.
    const auto samples = Synthesise(*recipe, rate, bytes / std::size_t(bits / 8));
    Write(args.get("out"), EncodeWave(samples, rate, bits, bytes));
}

// Cursors and icons are see-through where nothing is drawn: the mask takes those pixels.
RgbaImage Masked(const RgbaImage& rendered) {
    // Black matters here: where the mask bit is set, Windows XORs the colour onto the screen, and
    // only black leaves the screen unchanged.
    return ApplyKey(rendered, KeyRule{KeyRule::Kind::Code, Rgb{0, 0, 0}}, 1);
}

void MakeCursor(const Args& args) {
    const auto [width, height] = Pair(args.get("size"), 'x');
    const auto [hx, hy] = Pair(args.get("hotspot"), ',');
    const std::string placeholder =
        args.get("name") == "HAND" ? PlaceholderHandSvg() : PlaceholderArrowSvg();
    const RgbaImage image = Masked(Render(args, width, height, placeholder));
    Write(args.get("out"),
          EncodeCursorFile(DibEntry{width, height, 8, EncodeDib8(image)}, Hotspot{hx, hy}));
}

// Takes neither --svg nor a placeholder: SightFrame supplies each picture. Each frame is wrapped
// as a complete cursor file with the same hotspot before EncodeAniFile joins them.
void MakeSight(const Args& args) {
    const auto [hx, hy] = Pair(args.get("hotspot"), ',');
    std::vector<std::vector<std::uint8_t>> frames;
    for (int f = 0; f < args.number("frames", 5); ++f) {
        const MaskedImage frame = SightFrame(f, Hotspot{hx, hy});
        frames.push_back(EncodeCursorFile(
            DibEntry{frame.width, frame.height, 24, EncodeDib24(frame)}, Hotspot{hx, hy}));
    }
    Write(args.get("out"), EncodeAniFile(frames, 10));
}

void MakeIcon(const Args& args) {
    const int bits = args.number("bits", 8);
    if (bits != 8 && bits != 32) {
        Fail("bad --bits for " + args.get("name"));
    }
    std::vector<DibEntry> images;
    for (int size : List(args.get("sizes"))) {
        const RgbaImage image =
            Render(args, size, size, PlaceholderFaceSvg(args.get("name") == "ZZZ"));
        // A 32-bit image is encoded as rendered, while the 8-bit one goes through Masked first,
        // since palette pixels carry no alpha.
        images.push_back(bits == 32 ? DibEntry{size, size, 32, EncodeDib32(image)}
                                    : DibEntry{size, size, 8, EncodeDib8(Masked(image))});
    }
    Write(args.get("out"), EncodeIconFile(images));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Fail("usage: skv_assetgen bitmap|wave|cursor|sight|icon --option value ... --out FILE");
    }
    Args args;
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0) {
            Fail("unexpected argument " + key);
        }
        key.erase(0, 2);
        // The one option without a value. It is dropped, because Render takes the placeholder
        // whenever --svg is absent.
        if (key == "placeholder") {
            continue;
        }
        if (i + 1 >= argc) {
            Fail("--" + key + " needs a value");
        }
        // The extra step past the value keeps it from being read as an option, so a value may
        // itself begin with dashes. A repeated option keeps its last value.
        args.options[key] = argv[++i];
    }
    if (!args.has("out")) {
        Fail("--out is missing");
    }
    // std::stoi reports bad or out-of-range numbers by exceptions, which Pair, List and
    // Args::number let through to here. Fail exits rather than throws, so its messages are not
    // wrapped a second time.
    try {
        if (args.command == "bitmap") {
            MakeBitmap(args);
        } else if (args.command == "wave") {
            MakeWave(args);
        } else if (args.command == "cursor") {
            MakeCursor(args);
        } else if (args.command == "sight") {
            MakeSight(args);
        } else if (args.command == "icon") {
            MakeIcon(args);
        } else {
            Fail("unknown command " + args.command);
        }
    } catch (const std::exception& e) {
        Fail(std::string("bad option value: ") + e.what());
    }
    return 0;
}
