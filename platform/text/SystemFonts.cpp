/*
 * Picks an installed face that can draw a given character in a generic family and style, using
 * fontconfig. Requests go through one process-wide catalogue, which tries its remembered answers
 * first and otherwise walks a list of faces sorted for the style. Each such list is built on first
 * use and kept until the catalogue is destroyed. If fontconfig or its configuration did not load,
 * the lists are null and the answer is empty.
 */
#include "platform/text/SystemFonts.h"

#include "platform/text/Fontconfig.h"

#include <map>
#include <tuple>

namespace ui {

namespace {

// Key of both maps below; the defaulted comparison supplies the ordering std::map needs.
struct Style {
    GenericFamily family;
    bool bold;
    bool italic;
    friend auto operator<=>(const Style&, const Style&) = default;
};

const char* GenericName(GenericFamily f) {
    switch (f) {
    case GenericFamily::Serif:
        return "serif";
    case GenericFamily::Mono:
        return "monospace";
    case GenericFamily::Sans:
        break;
    }
    return "sans-serif";
}

class Catalogue {
public:
    static Catalogue& Get() {
        static Catalogue catalogue;
        return catalogue;
    }

    // An empty answer is remembered like a found one, so a character no face has does not cost a
    // walk through the list each time.
    std::optional<SystemFace> Find(char32_t cp, const Style& style) {
        const auto key = std::pair{style, cp};
        if (auto it = found_.find(key); it != found_.end()) {
            return it->second;
        }
        // Clearing before the insertion keeps the map at 4096 entries or fewer. The sorted lists
        // stay, so a repeated search costs only the walk.
        if (found_.size() >= kMaxRemembered) {
            found_.clear();
        }
        return found_.emplace(key, Search(cp, style)).first->second;
    }

private:
    // Enough for the characters of many names; past it the answers are searched again.
    static constexpr std::size_t kMaxRemembered = 4096;

    Catalogue() : fc_(fontconfig::Load()), config_(fc_ ? fc_->InitLoadConfigAndFonts() : nullptr) {}
    // A set or configuration that is not null can only have come through fc_, so fc_ needs no
    // check of its own here.
    ~Catalogue() {
        for (auto& [style, set] : sorted_) {
            if (set) {
                fc_->FontSetDestroy(set);
            }
        }
        if (config_) {
            fc_->ConfigDestroy(config_);
        }
    }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // The installed faces in fontconfig's order for the style, those that add no
    // characters left out; null when fontconfig has none.
    FcFontSet* Sorted(const Style& style) {
        if (auto it = sorted_.find(style); it != sorted_.end()) {
            return it->second;
        }
        // Stays null without a configuration, and that null is stored too, so the style is not
        // tried again.
        FcFontSet* set = nullptr;
        if (config_) {
            FcPattern* pattern = fc_->PatternCreate();
            fc_->PatternAddString(pattern, FC_FAMILY,
                                  reinterpret_cast<const FcChar8*>(GenericName(style.family)));
            fc_->PatternAddInteger(pattern, FC_WEIGHT,
                                   style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            fc_->PatternAddInteger(pattern, FC_SLANT,
                                   style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            fc_->PatternAddBool(pattern, FC_SCALABLE, FcTrue);
            // Both substitutions must come before the sort: the first applies the configuration's
            // rules to the request, the second fills in what is still unset.
            fc_->ConfigSubstitute(config_, pattern, FcMatchPattern);
            fc_->DefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            set = fc_->FontSort(config_, pattern, FcTrue, nullptr, &result);
            fc_->PatternDestroy(pattern);
        }
        return sorted_.emplace(style, set).first->second;
    }

    std::optional<SystemFace> Search(char32_t cp, const Style& style) {
        FcFontSet* set = Sorted(style);
        if (!set) {
            return std::nullopt;
        }
        // The list runs from best match to worst, so the first face that passes wins. Having the
        // character outweighs the style: a regular face may answer a bold request, and the flags
        // returned below make up for it.
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcCharSet* chars = nullptr;
            FcBool outline = FcFalse;
            FcChar8* file = nullptr;
            // Bitmap-only faces (and colour emoji) cannot be drawn at any size as coverage.
            if (fc_->PatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
                !fc_->CharSetHasChar(chars, cp) ||
                fc_->PatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline ||
                fc_->PatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
                continue;
            }
            // These values stand when the face does not state a property. Asked for bold, a face
            // without a weight thus counts as regular and is marked for thickening. The mask below
            // turns an index of 0x20001 into face 1.
            int index = 0;
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            fc_->PatternGetInteger(font, FC_INDEX, 0, &index);
            fc_->PatternGetInteger(font, FC_WEIGHT, 0, &weight);
            fc_->PatternGetInteger(font, FC_SLANT, 0, &slant);
            // The upper bits of the index name an instance of a variable face; the renderer
            // opens the default instance.
            return SystemFace{reinterpret_cast<const char*>(file), index & 0xFFFF,
                              style.bold && weight < FC_WEIGHT_DEMIBOLD,
                              style.italic && slant == FC_SLANT_ROMAN};
        }
        return std::nullopt;
    }

    const fontconfig::Calls* fc_; // null: no installed faces are looked for
    FcConfig* config_;
    std::map<Style, FcFontSet*> sorted_;
    std::map<std::pair<Style, char32_t>, std::optional<SystemFace>> found_;
};

} // namespace

std::optional<SystemFace> SystemFaceFor(char32_t cp, GenericFamily family, bool bold, bool italic) {
    return Catalogue::Get().Find(cp, {family, bold, italic});
}

std::span<const std::uint8_t> SystemFaceBytes(const SystemFace&) {
    return {};
}

} // namespace ui
