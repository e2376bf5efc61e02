/*
 * Decodes .cur, .ico and .ani data into cursor images, from resources or from files on disk. Each
 * parser wraps the bytes in a Reader and checks ranges before it reads; an animated file is walked
 * chunk by chunk first, and its frames are then decoded as icon files of their own. DecodeDib does
 * the pixel work for all of them and draws on a pixel budget that its caller starts once per file,
 * so many images cannot add up to a huge allocation. A cursor that fails a check gives null, while
 * ParseIconImages leaves out the images that fail.
 */
#include "platform/forms/Cursors.h"

#include "platform/files/FileBytes.h"
#include "platform/files/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ui {

namespace {

// Bounds that no real cursor comes near; they keep a hostile file from making us allocate
// much: at most kMaxPixels pixels in all frames together.
constexpr int kMaxSide = 256;
constexpr std::size_t kMaxFrames = 64;
// 1,048,576 pixels: sixteen frames of the largest size, 256 x 256, use it up.
constexpr std::size_t kMaxPixels = std::size_t(1) << 20;
constexpr std::size_t kMaxSteps = 4096;
constexpr std::size_t kMaxFileBytes = 4u << 20;

// A view that never reads past its end: every read says whether it fitted.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
    std::size_t Size() const { return data_.size(); }
    // Subtracting instead of adding offset and count keeps huge values from wrapping round. With
    // 100 bytes, offset 90 and count 20, only 10 are left, so the answer is false.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    // The number readers check nothing themselves: the caller must have established the range with
    // Has or Tag. Values are little endian.
    std::uint32_t U8(std::size_t at) const { return data_[at]; }
    std::uint32_t U16(std::size_t at) const { return data_[at] | (data_[at + 1] << 8); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }
    // The array has five elements because of the literal's terminator; only four are compared.
    // Data too short for a tag is simply no match.
    bool Tag(std::size_t at, const char (&tag)[5]) const {
        return Has(at, 4) && std::equal(tag, tag + 4, data_.begin() + std::ptrdiff_t(at));
    }
    std::span<const std::uint8_t> Sub(std::size_t offset, std::size_t count) const {
        return data_.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> data_;
};

struct DecodedImage {
    CursorFrame frame;
    TPoint hotspot;
};

// One device-independent bitmap of an icon or cursor: header, palette, colour rows, then
// the 1-bit AND mask, both bottom-up. AND 1 with colour 0 is see-through; AND 1 with any
// other colour changes the screen underneath, which we mark as inverting.
std::optional<CursorFrame> DecodeDib(const Reader& r, std::size_t at, std::size_t size,
                                     std::size_t& pixelBudget) {
    // 40 bytes is the smallest header accepted, so the fixed fields read below are all inside the
    // image.
    if (!r.Has(at, size) || size < 40) {
        return std::nullopt;
    }
    // From here offsets count from the start of this bitmap, and range checks stop at its end
    // instead of the file's.
    const Reader dib(r.Sub(at, size));
    const std::uint32_t headerSize = dib.U32(0);
    const auto width = std::int32_t(dib.U32(4));
    // The stored height covers the colour rows and the mask together: 64 means an image 32 pixels
    // high. An odd value is therefore refused below.
    const auto doubleHeight = std::int32_t(dib.U32(8));
    const std::uint32_t bits = dib.U16(14);
    const std::uint32_t compression = dib.U32(16);
    // Bounding both sides before anything is multiplied keeps the size calculations below small.
    if (headerSize < 40 || headerSize > size || width <= 0 || width > kMaxSide ||
        doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight / 2 > kMaxSide ||
        compression != 0) {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    const int height = doubleHeight / 2;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (pixels > pixelBudget) {
        return std::nullopt;
    }

    std::size_t paletteSize = 0;
    if (bits <= 8) {
        const std::uint32_t used = dib.U32(32);
        // Zero stands for a full palette, 16 entries at 4 bits. A smaller count is allowed, a
        // larger one is not.
        paletteSize = used == 0 ? (std::size_t(1) << bits) : used;
        if (paletteSize > (std::size_t(1) << bits)) {
            return std::nullopt;
        }
    }
    const std::size_t paletteAt = headerSize;
    const std::size_t xorAt = paletteAt + paletteSize * 4;
    // Rows are padded to whole 32-bit units. At 24 bits a width of 10 needs 240 bits, so (240 +
    // 31) / 32 = 8 units, or 32 bytes.
    const std::size_t xorStride = ((std::size_t(width) * bits + 31) / 32) * 4;
    const std::size_t andAt = xorAt + xorStride * std::size_t(height);
    const std::size_t andStride = ((std::size_t(width) + 31) / 32) * 4;
    // The mask comes last, so this one check also covers the palette and the colour rows. The mask
    // must be present even when the image has its own alpha and never uses it.
    if (!dib.Has(andAt, andStride * std::size_t(height))) {
        return std::nullopt;
    }
    // Charged only now that the data is known to be there, and before the pixel arrays are
    // allocated.
    pixelBudget -= pixels;

    // 32-bit images carry their own alpha; old ones with an empty alpha channel rely on the
    // AND mask, like the lower depths.
    bool ownAlpha = false;
    // One pixel with a nonzero alpha byte is enough to decide for the whole image, so both loops
    // stop there.
    for (int y = 0; bits == 32 && y < height && !ownAlpha; ++y) {
        for (int x = 0; x < width && !ownAlpha; ++x) {
            ownAlpha = dib.U8(xorAt + std::size_t(y) * xorStride + std::size_t(x) * 4 + 3) != 0;
        }
    }

    CursorFrame frame;
    frame.width = width;
    frame.height = height;
    frame.argb.assign(pixels, 0);
    frame.invert.assign(pixels, false);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(height - 1 - y); // rows are stored bottom-up
        const std::size_t xrow = xorAt + row * xorStride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            std::uint32_t alpha = 0;
            if (bits <= 8) {
                const std::size_t bit = std::size_t(x) * bits;
                const std::uint32_t byte = dib.U8(xrow + bit / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit 12: byte
                // 1, shift 8 - 4 - 4 = 0, the low half; x = 2 takes the high half.
                const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index beyond a shortened palette stays black instead of reading into the
                // colour rows.
                if (index < paletteSize) {
                    const std::size_t p = paletteAt + index * 4;
                    rgb = (dib.U8(p + 2) << 16) | (dib.U8(p + 1) << 8) | dib.U8(p);
                }
            } else {
                const std::size_t p = xrow + std::size_t(x) * (bits / 8);
                // Colours are stored blue, green, red, so the bytes are put together in reverse to
                // give 0xRRGGBB.
                rgb = (dib.U8(p + 2) << 16) | (dib.U8(p + 1) << 8) | dib.U8(p);
                alpha = bits == 32 ? dib.U8(p + 3) : 0;
            }
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // With real alpha the mask is ignored, so such an image never has inverting pixels.
            if (ownAlpha) {
                frame.argb[i] = (alpha << 24) | rgb;
                continue;
            }
            const std::uint32_t andByte = dib.U8(andAt + row * andStride + std::size_t(x) / 8);
            if (((andByte >> (7 - x % 8)) & 1) == 0) {
                frame.argb[i] = 0xFF000000u | rgb;
            } else if (rgb != 0) {
                // The colour itself is dropped: argb stays 0 here and only the flag tells this
                // pixel from a see-through one.
                frame.invert[i] = true;
            }
        }
    }
    return frame;
}

// A .cur (type 2) or .ico (type 1) file; the image nearest to 32 x 32 pixels.
std::optional<DecodedImage> DecodeIconFile(std::span<const std::uint8_t> file,
                                           std::size_t& pixelBudget) {
    const Reader r(file);
    if (!r.Has(0, 6) || r.U16(0) != 0 || (r.U16(2) != 1 && r.U16(2) != 2)) {
        return std::nullopt;
    }
    const bool isCursor = r.U16(2) == 2;
    const std::size_t count = r.U16(4);
    // Each directory entry takes 16 bytes after the 6-byte header; checking them all here lets the
    // scoring below read without checks.
    if (count == 0 || !r.Has(6, count * 16)) {
        return std::nullopt;
    }
    std::size_t best = 0;
    auto score = [&](std::size_t e) {
        // Only the width is compared, and a stored 0 means 256. Widths 16 and 48 both score 16;
        // the strict comparison below then keeps the earlier entry.
        const int w = r.U8(6 + e * 16) == 0 ? 256 : int(r.U8(6 + e * 16));
        return std::abs(w - 32);
    };
    for (std::size_t e = 1; e < count; ++e) {
        if (score(e) < score(best)) {
            best = e;
        }
    }
    const std::size_t entry = 6 + best * 16;
    // Size and offset are taken from the file as they are; DecodeDib checks them against its
    // length.
    const std::size_t size = r.U32(entry + 8);
    const std::size_t offset = r.U32(entry + 12);
    std::optional<CursorFrame> frame = DecodeDib(r, offset, size, pixelBudget);
    if (!frame) {
        return std::nullopt;
    }
    DecodedImage image;
    // Icons carry no hotspot: the middle, as for an icon used as a pointer.
    image.hotspot = isCursor ? TPoint{int(r.U16(entry + 4)), int(r.U16(entry + 6))}
                             : TPoint{frame->width / 2, frame->height / 2};
    // A hotspot outside the picture is moved to its edge: 40 in an image 32 wide becomes 31.
    image.hotspot.x = std::min(image.hotspot.x, frame->width - 1);
    image.hotspot.y = std::min(image.hotspot.y, frame->height - 1);
    image.frame = std::move(*frame);
    return image;
}

std::uint32_t JiffiesToMs(std::uint32_t jiffies) {
    // A jiffy is 1/60 second; adding 30 rounds to the nearest millisecond, so 10 jiffies give 167.
    // Zero counts as 1 and gives 17, so no step has a length of 0. The 64-bit product cannot
    // overflow.
    return std::uint32_t((std::uint64_t(std::max(jiffies, 1u)) * 1000 + 30) / 60);
}

// The DWORD table of a "rate" or "seq " chunk; it must hold exactly `steps` entries.
std::optional<std::vector<std::uint32_t>> ReadTable(const Reader& r, std::size_t at,
                                                    std::size_t size, std::size_t steps) {
    // Dividing the size avoids multiplying a count from the file. The caller has already checked
    // that the chunk lies inside the data, so the reads below are in range.
    if (size / 4 < steps) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> table(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        table[i] = r.U32(at + i * 4);
    }
    return table;
}

} // namespace

CursorHandle ParseCursorFile(std::span<const std::uint8_t> file) {
    std::size_t budget = kMaxPixels;
    std::optional<DecodedImage> image = DecodeIconFile(file, budget);
    if (!image) {
        return nullptr;
    }
    auto cursor = std::make_shared<CursorImage>();
    cursor->hotspot = image->hotspot;
    // A single frame with frameMs left at 0, which means not animated.
    cursor->frames.push_back(std::move(image->frame));
    return cursor;
}

std::vector<CursorFrame> ParseIconImages(std::span<const std::uint8_t> file) {
    std::vector<CursorFrame> images;
    const Reader r(file);
    // Only icons, type 1, are taken here; a cursor file gives an empty list.
    if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1) {
        return images;
    }
    const std::size_t count = r.U16(4);
    if (!r.Has(6, count * 16)) {
        return images;
    }
    std::size_t budget = kMaxPixels;
    for (std::size_t e = 0; e < count; ++e) {
        const std::size_t entry = 6 + e * 16;
        // An image that cannot be decoded is skipped and the others are kept in file order. Those
        // decoded earlier leave less of the budget for later ones.
        if (auto frame = DecodeDib(r, r.U32(entry + 12), r.U32(entry + 8), budget)) {
            images.push_back(std::move(*frame));
        }
    }
    return images;
}

CursorHandle ParseAniFile(std::span<const std::uint8_t> file) {
    const Reader r(file);
    // The match at offset 8 also proves that 12 bytes are there, which the size read below relies
    // on.
    if (!r.Tag(0, "RIFF") || !r.Tag(8, "ACON")) {
        return nullptr;
    }
    // A RIFF size that claims more than the file holds is cut to the file.
    const std::size_t end = std::min<std::size_t>(r.Size(), std::size_t(r.U32(4)) + 8);

    std::optional<std::size_t> header;
    std::optional<std::pair<std::size_t, std::size_t>> rateChunk, seqChunk;
    std::vector<std::pair<std::size_t, std::size_t>> icons;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::size_t size = r.U32(at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= end, so the subtraction cannot wrap; the same
        // holds for the inner loop.
        if (size > end - body) {
            return nullptr; // a chunk that runs past the end
        }
        if (r.Tag(at, "anih")) {
            // The last field used lies at offset 32 and takes 4 bytes, hence at least 36.
            header = size >= 36 ? std::optional(body) : std::nullopt;
            if (!header) {
                return nullptr;
            }
        } else if (r.Tag(at, "rate")) {
            rateChunk = {body, size};
        } else if (r.Tag(at, "seq ")) {
            seqChunk = {body, size};
        } else if (r.Tag(at, "LIST") && size >= 4 && r.Tag(body, "fram")) {
            // Frames are subchunks of this list, after its 4-byte type. Only their positions are
            // noted, because the header that must agree with their number may not have been read
            // yet.
            for (std::size_t sub = body + 4; sub + 8 <= body + size;) {
                const std::size_t subSize = r.U32(sub + 4);
                if (subSize > body + size - (sub + 8)) {
                    return nullptr;
                }
                if (r.Tag(sub, "icon")) {
                    if (icons.size() == kMaxFrames) {
                        return nullptr;
                    }
                    icons.emplace_back(sub + 8, subSize);
                }
                // Chunks start at even offsets, so an odd size is followed by one pad byte: a body
                // of 5 bytes advances by 8 + 5 + 1 = 14.
                sub += 8 + subSize + (subSize & 1);
            }
        }
        at = body + size + (size & 1);
    }
    if (!header || icons.empty()) {
        return nullptr;
    }
    const std::size_t h = *header;
    const std::size_t frames = r.U32(h + 4);
    const std::size_t steps = r.U32(h + 8);
    const std::uint32_t rate = r.U32(h + 28);
    const std::uint32_t flags = r.U32(h + 32);
    // Bit 0 of the flags says that the frames are stored as icon or cursor files, the one form
    // decoded below.
    if ((flags & 1) == 0 || frames != icons.size() || steps == 0 || steps > kMaxSteps) {
        return nullptr; // raw-bitmap frames are not used by anyone; counts must agree
    }

    auto cursor = std::make_shared<CursorImage>();
    // One budget serves all frames, and a single bad frame rejects the whole cursor, since the
    // sequence refers to frames by number.
    std::size_t budget = kMaxPixels;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::optional<DecodedImage> image =
            DecodeIconFile(r.Sub(icons[i].first, icons[i].second), budget);
        if (!image) {
            return nullptr;
        }
        // The whole animation has one hotspot, the first frame's; those of later frames are
        // ignored.
        if (i == 0) {
            cursor->hotspot = image->hotspot;
        }
        cursor->frames.push_back(std::move(image->frame));
    }
    cursor->frameMs = JiffiesToMs(rate);
    // With a sequence, steps and frames may differ: 3 frames can play as 0, 1, 2, 1 in 4 steps.
    // Each index is checked here, so users of the sequence can index frames directly.
    if (seqChunk) {
        auto seq = ReadTable(r, seqChunk->first, seqChunk->second, steps);
        if (!seq) {
            return nullptr;
        }
        for (const std::uint32_t index : *seq) {
            if (index >= frames) {
                return nullptr;
            }
            cursor->sequence.push_back(int(index));
        }
    } else if (steps != frames) {
        return nullptr; // without a sequence each step shows the next frame
    }
    // Without this chunk rates stays empty and the header's frameMs applies to every step.
    if (rateChunk) {
        auto rates = ReadTable(r, rateChunk->first, rateChunk->second, steps);
        if (!rates) {
            return nullptr;
        }
        for (const std::uint32_t jiffies : *rates) {
            cursor->rates.push_back(JiffiesToMs(jiffies));
        }
    }
    return cursor;
}

CursorHandle LoadCursor(std::string_view resourceName) {
    // Only the plain icon and cursor format is tried here: RIFF data does not start with a zero
    // word and gives null.
    return ParseCursorFile(FindResource(resourceName, ResourceType::Cursor));
}

CursorHandle LoadCursorFromFile(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, kMaxFileBytes);
    if (file.status != ReadStatus::Ok) {
        return nullptr;
    }
    const std::span<const std::uint8_t> bytes(file.data);
    const Reader r(bytes);
    // The content decides the format, not the file's extension.
    return r.Tag(0, "RIFF") ? ParseAniFile(bytes) : ParseCursorFile(bytes);
}

} // namespace ui
