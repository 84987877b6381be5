#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/amf/AmfBytes.h"

namespace platform {

// Writes Values as AMF3.
//
// Usage: Amf3Encoder e(writer); e.write(v);
//
// One encoder is one AMF3 context: repeated non-empty strings, containers
// seen before (the same array, object or bytes, found by identity) and
// repeated traits are written as references, so shared structure and cycles
// survive the trip.
//
// Mapping: undefined, null, booleans; Integer in the 29-bit range as an
// integer, other numbers as doubles; texts as strings; dates; bytes as byte
// arrays; arrays as dense arrays; an object with a class alias as a typed
// object whose sealed members are its keys in order; a plain object as a
// dynamic anonymous object. Nesting beyond Amf3Decoder::kMaxDepth throws
// std::logic_error (the peer would refuse it).
class Amf3Encoder {
public:
    explicit Amf3Encoder(AmfByteWriter& out) : out_(out) {}

    void write(const Value& value);

private:
    void writeInteger(std::int64_t i);
    void writeString(const std::string& s);
    // Writes a reference and returns true when the container was written
    // before; otherwise enters it and returns false.
    bool writeReference(const Value& container);
    void writeArray(const Value& array);
    void writeObject(const Value& object);
    void writeTraits(const Value::Object& object);

    AmfByteWriter& out_;
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::unordered_map<const void*, std::uint32_t> objects_;
    std::uint32_t objectCount_ = 0;
    std::unordered_map<std::string, std::uint32_t> traits_;
    int depth_ = 0;
};

std::vector<std::uint8_t> encodeAmf3(const Value& value);

}  // namespace platform
