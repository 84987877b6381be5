#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Encoder.h"
#include "platform/net/amf/AmfBytes.h"

namespace platform {

class ClassAliasRegistry;

// Reads AMF0 values, switching to AMF3 at the AVM+ marker.
//
// One decoder is one message body: its AMF0 reference table and the AMF3
// context that every switched value shares. Mapping as Amf3Decoder, plus:
// numbers as Number, ECMA arrays and anonymous objects as plain objects,
// typed objects typed when their alias is registered, long strings and XML
// documents as Text, dates as Date (the time-zone field is ignored).
// Bad input, a reference into an unfinished container included, throws
// AmfFormatError.
class Amf0Decoder {
public:
    Amf0Decoder(AmfByteReader& reader, const ClassAliasRegistry& aliases);

    Value read();
    // AMF0's short text: a 16-bit length and UTF-8 bytes (names, targets).
    static std::string readUtf(AmfByteReader& reader);

private:
    Value readMarked(std::uint8_t marker);
    Value readMembers(Value object);
    Value readStrictArray();

    AmfByteReader& in_;
    const ClassAliasRegistry& aliases_;
    std::vector<Value> references_;
    std::vector<bool> unfinished_;  // parallel to references_; see Amf3Decoder on cycles
    std::optional<Amf3Decoder> amf3_;
    int depth_ = 0;
};

// Writes values into a message body in the form the gateway reads from the
// original runtime with AMF3 encoding: AMF0 framing, each value switched to
// AMF3 (one AMF3 context per body).
class Amf0Encoder {
public:
    explicit Amf0Encoder(AmfByteWriter& out) : out_(out), amf3_(out) {}

    // The AVM+ marker followed by the value in AMF3.
    void writeSwitched(const Value& value);
    // A strict array whose elements are each switched to AMF3 (the arguments
    // of a call).
    void writeArguments(const std::vector<Value>& arguments);
    void writeNull() { out_.u8(0x05); }
    // AMF0's short text; std::logic_error beyond 65535 bytes.
    static void writeUtf(AmfByteWriter& out, const std::string& text);

private:
    AmfByteWriter& out_;
    Amf3Encoder amf3_;
};

}  // namespace platform
