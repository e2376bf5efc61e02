/*
 * Builds cursor files as bytes in memory, ready to hand to a parser or write to disk. MakeCur
 * turns a pixel callback into a complete one-image file; such files fill AniSpec::frames, and
 * MakeAni wraps them in a RIFF container. Numbers are written through PutLe and chunk sizes come
 * from PutChunk. Tests patch fields at fixed byte offsets, so the order and width of the fields
 * must stay as they are.
 */
#pragma once
// Builds .cur and animated-cursor files for tests.

#include "WaveFixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct CurPixel {
    std::uint32_t rgb = 0; // 0xRRGGBB
    bool andBit = false;
};

// A one-image cursor file (type 2) with `bits` 8 (palette) or 24.
inline std::vector<std::uint8_t> MakeCur(int w, int h, int bits, int hotX, int hotY,
                                         const std::function<CurPixel(int x, int y)>& pixel) {
    // Colours in first-seen order. It stays empty at 24 bits, so the header's colour count is then
    // 0. At 8 bits the image may have at most 256 distinct colours, because a pixel stores its
    // index in one byte.
    std::vector<std::uint32_t> palette;
    if (bits == 8) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = pixel(x, y).rgb;
                if (std::find(palette.begin(), palette.end(), c) == palette.end()) {
                    palette.push_back(c);
                }
            }
        }
    }
    std::vector<std::uint8_t> dib;
    PutLe(dib, 40, 4);
    PutLe(dib, std::uint32_t(w), 4);
    // The height covers both planes, colour above mask: 32 rows are stored as 64.
    PutLe(dib, std::uint32_t(2 * h), 4);
    PutLe(dib, 1, 2);
    PutLe(dib, std::uint32_t(bits), 2);
    PutLe(dib, 0, 4);
    PutLe(dib, 0, 4);
    PutLe(dib, 0, 4);
    PutLe(dib, 0, 4);
    PutLe(dib, std::uint32_t(palette.size()), 4);
    PutLe(dib, 0, 4);
    for (const std::uint32_t c : palette) {
        PutLe(dib, c, 4); // blue, green, red, reserved
    }
    // Rows are padded to four bytes. With w = 13 at 24 bits, 39 colour bytes become 40, and the 13
    // mask bits take 4 bytes.
    const std::size_t xorStride = ((std::size_t(w) * bits + 31) / 32) * 4;
    const std::size_t andStride = ((std::size_t(w) + 31) / 32) * 4;
    // Bitmap rows are stored bottom-up, so the callback's y = 0 is written last; the mask below
    // must use the same order.
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = pixel(x, y).rgb;
            if (bits == 8) {
                row.push_back(
                    std::uint8_t(std::find(palette.begin(), palette.end(), c) - palette.begin()));
            } else {
                PutLe(row, c, 3);
            }
        }
        row.resize(xorStride, 0);
        dib.insert(dib.end(), row.begin(), row.end());
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(andStride, 0);
        for (int x = 0; x < w; ++x) {
            if (pixel(x, y).andBit) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        dib.insert(dib.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> file;
    PutLe(file, 0, 2);
    PutLe(file, 2, 2);
    PutLe(file, 1, 2);
    file.push_back(std::uint8_t(w));
    file.push_back(std::uint8_t(h));
    file.push_back(0);
    file.push_back(0);
    PutLe(file, std::uint32_t(hotX), 2);
    PutLe(file, std::uint32_t(hotY), 2);
    PutLe(file, std::uint32_t(dib.size()), 4);
    // The image starts behind the 6-byte file header and one 16-byte entry.
    PutLe(file, 22, 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

inline void PutChunk(std::vector<std::uint8_t>& out, std::string_view tag,
                     const std::vector<std::uint8_t>& body) {
    PutTag(out, tag);
    PutLe(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // The pad byte keeps the next chunk on an even offset but is not counted in the size: a 5-byte
    // body records 5 and occupies 6.
    if (body.size() % 2) {
        out.push_back(0);
    }
}

struct AniSpec {
    std::vector<std::vector<std::uint8_t>> frames; // cursor files
    std::uint32_t steps = 0;                       // 0: one per frame
    // Display time per step in 1/60 s; 10 is about 167 ms.
    std::uint32_t jiffies = 10;
    std::optional<std::vector<std::uint32_t>> seq;
    // One time per step, also in 1/60 s, so it needs as many entries as there are steps.
    std::optional<std::vector<std::uint32_t>> rates;
    bool infoList = false;
};

inline std::vector<std::uint8_t> MakeAni(const AniSpec& spec) {
    const std::uint32_t steps = spec.steps ? spec.steps : std::uint32_t(spec.frames.size());
    std::vector<std::uint8_t> body;
    PutTag(body, "ACON");
    if (spec.infoList) {
        std::vector<std::uint8_t> info;
        PutTag(info, "INFO");
        PutChunk(info, "INAM", {'R', 'i', 'n', 'g', 0});
        PutChunk(body, "LIST", info);
    }
    std::vector<std::uint8_t> anih;
    // The header is nine DWORDs, and the leading 36 is its own size. Flag 1 marks frames stored as
    // icon or cursor files, and 2 announces a sequence table, hence 3 with `seq`.
    for (const std::uint32_t v : {36u, std::uint32_t(spec.frames.size()), steps, 0u, 0u, 4u, 1u,
                                  spec.jiffies, spec.seq ? 3u : 1u}) {
        PutLe(anih, v, 4);
    }
    PutChunk(body, "anih", anih);
    auto table = [&](std::string_view tag, const std::vector<std::uint32_t>& values) {
        std::vector<std::uint8_t> t;
        for (const std::uint32_t v : values) {
            PutLe(t, v, 4);
        }
        PutChunk(body, tag, t);
    };
    if (spec.rates) {
        table("rate", *spec.rates);
    }
    if (spec.seq) {
        table("seq ", *spec.seq);
    }
    std::vector<std::uint8_t> fram;
    PutTag(fram, "fram");
    for (const auto& f : spec.frames) {
        PutChunk(fram, "icon", f);
    }
    PutChunk(body, "LIST", fram);
    std::vector<std::uint8_t> file;
    // ACON is already at the start of the body, so the RIFF size includes it.
    PutChunk(file, "RIFF", body);
    return file;
}
