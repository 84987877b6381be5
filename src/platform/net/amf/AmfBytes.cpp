/*
 * Moves single numbers, strings and byte runs between memory and big-endian AMF data, independent
 * of the host's byte order. The reader's methods check the length through need() before they touch
 * the buffer or advance, so the position never passes the end. The writer appends to its buffer,
 * and patchU32() fills in lengths that are known only after their content.
 */
#include "platform/net/amf/AmfBytes.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "platform/net/amf/AmfFormatError.h"

namespace platform {

void AmfByteReader::fail(std::string_view what) const {
    // A read that fails its length check has not advanced, so the offset is where that read began:
    // a u32() at byte 10 with two bytes left reports byte 10.
    throw AmfFormatError(std::string(what) + " at byte " + std::to_string(pos_));
}

void AmfByteReader::need(std::size_t n) const {
    // Comparing with what remains, instead of adding n to the position, cannot overflow for a huge
    // n.
    if (n > remaining()) fail("data ends early");
}

std::uint8_t AmfByteReader::u8() {
    need(1);
    return bytes_[pos_++];
}

std::uint16_t AmfByteReader::u16() {
    need(2);
    auto v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
    pos_ += 2;
    return v;
}

std::uint32_t AmfByteReader::u32() {
    need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes_[pos_ + i];
    pos_ += 4;
    return v;
}

double AmfByteReader::f64() {
    need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | bytes_[pos_ + i];
    pos_ += 8;
    // Reuses the 64 bits as they are, so NaN payloads and negative zero are not converted away.
    return std::bit_cast<double>(v);
}

std::string_view AmfByteReader::view(std::size_t n) {
    need(n);
    // The view borrows the reader's buffer: it is valid only as long as that buffer and has no
    // terminating zero.
    std::string_view v(reinterpret_cast<const char*>(bytes_.data()) + pos_, n);
    pos_ += n;
    return v;
}

std::span<const std::uint8_t> AmfByteReader::span(std::size_t n) {
    need(n);
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
}

std::uint32_t AmfByteReader::u29() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = u8();
        // A clear top bit ends the number early: 0x81 0x00 gives (1 << 7) | 0 = 128.
        if (!(b & 0x80)) return (v << 7) | b;
        v = (v << 7) | (b & 0x7F);
    }
    // The fourth byte carries eight bits.
    return (v << 8) | u8();
}

void AmfByteWriter::u16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
    out_.push_back(static_cast<std::uint8_t>(v));
}

void AmfByteWriter::u32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void AmfByteWriter::f64(double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void AmfByteWriter::text(std::string_view s) {
    out_.insert(out_.end(), reinterpret_cast<const std::uint8_t*>(s.data()),
                reinterpret_cast<const std::uint8_t*>(s.data()) + s.size());
}

// Picks the shortest form for the value. The 7-bit groups go out highest first, with the top bit
// set on every byte that has a successor.
void AmfByteWriter::u29(std::uint32_t v) {
    if (v < 0x80) {
        u8(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        u8(static_cast<std::uint8_t>((v >> 7) | 0x80));
        u8(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        u8(static_cast<std::uint8_t>((v >> 14) | 0x80));
        u8(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
        u8(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x20000000) {
        // The last byte holds 8 bits here, so the shifts are 22, 15 and 8 instead of multiples of
        // 7: 0x200000 becomes 80 C0 80 00.
        u8(static_cast<std::uint8_t>((v >> 22) | 0x80));
        u8(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
        u8(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
        u8(static_cast<std::uint8_t>(v & 0xFF));
    } else {
        throw std::logic_error("AMF3 U29 value out of range");
    }
}

void AmfByteWriter::patchU32(std::size_t at, std::uint32_t v) {
    // Patching replaces existing bytes and never grows the buffer, so the four bytes must have
    // been written beforehand.
    if (at + 4 > out_.size()) throw std::logic_error("AMF length patch outside the buffer");
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace platform
