#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Big-endian reading over a borrowed buffer. Every read checks the remaining
// length first and throws AmfFormatError past the end, so a truncated or lying
// length never reads outside the buffer.
class AmfByteReader {
public:
    explicit AmfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    double f64();
    // The next `n` bytes as text / a view, after a bounds check.
    std::string_view view(std::size_t n);
    std::span<const std::uint8_t> span(std::size_t n);
    // AMF3's variable-length 29-bit unsigned integer (1 to 4 bytes).
    std::uint32_t u29();

    // Throws AmfFormatError with `what` and the current offset.
    [[noreturn]] void fail(std::string_view what) const;

private:
    void need(std::size_t n) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Big-endian writing into a growing buffer.
class AmfByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void f64(double v);
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void text(std::string_view s);
    // AMF3 U29; std::logic_error for a value of 2^29 or more.
    void u29(std::uint32_t v);

    std::size_t size() const { return out_.size(); }
    // Overwrites four bytes at `at` (a length written after its content).
    void patchU32(std::size_t at, std::uint32_t v);
    std::vector<std::uint8_t>& buffer() { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

}  // namespace platform
