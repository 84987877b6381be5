/*
 * Holds the type bytes and integer limits that the AMF3 reader and writer share, so a changed
 * value alters both directions at once.
 */
#pragma once

#include <cstdint>

namespace platform::amf3 {

// AMF3 type markers.
enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDocument = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
};

// The range of AMF3's signed 29-bit integer.
constexpr std::int64_t kMinInteger = -(std::int64_t{1} << 28);
// The range is -268435456 to 268435455; Amf3Encoder::writeInteger() falls back to a double outside
// it.
constexpr std::int64_t kMaxInteger = (std::int64_t{1} << 28) - 1;

}  // namespace platform::amf3
