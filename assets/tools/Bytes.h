/*
 * Integers go out low byte first through one growing buffer, with the wider writers built on the
 * narrower ones. Sizes known only later are written as a placeholder and patched afterwards.
 */
#pragma once
// Little-endian byte writing and reading for the RIFF, BMP, ICO and CUR files.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace assets {

class ByteWriter {
public:
    void u8(unsigned v) { bytes_.push_back(std::uint8_t(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void tag(std::string_view fourcc) {
        for (char c : fourcc) {
            u8(std::uint8_t(c));
        }
    }
    void append(std::span<const std::uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    // Overwrites four bytes already written; it does not grow the buffer, so at + 4 must not
    // exceed size().
    void patch32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes_[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
        }
    }
    std::size_t size() const { return bytes_.size(); }
    // A mutable reference, so an encoder can move the finished buffer out instead of copying it.
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reading past the end gives 0, the same as a stored zero, so callers that must tell them apart
// check the size first.
inline std::uint32_t Read16(std::span<const std::uint8_t> d, std::size_t at) {
    return at + 2 <= d.size() ? std::uint32_t(d[at] | d[at + 1] << 8) : 0;
}
inline std::uint32_t Read32(std::span<const std::uint8_t> d, std::size_t at) {
    return at + 4 <= d.size() ? Read16(d, at) | Read16(d, at + 2) << 16 : 0;
}

} // namespace assets
