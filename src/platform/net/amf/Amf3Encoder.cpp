/*
 * Writes Values as AMF3, with write() putting out a marker and then the payload, and recursing for
 * the members of arrays and objects. The string, object and traits maps number entries exactly as
 * a reader of the output would, so every inline item that the reader counts must be counted here
 * too. References are valid just within the output of one encoder, because the numbering starts at
 * zero with each one.
 */
#include "platform/net/amf/Amf3Encoder.h"

#include <stdexcept>

#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Markers.h"

namespace platform {

using namespace amf3;

void Amf3Encoder::write(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Undefined: out_.u8(kUndefined); return;
    case Value::Kind::Null: out_.u8(kNull); return;
    case Value::Kind::Boolean: out_.u8(value.asBool() ? kTrue : kFalse); return;
    case Value::Kind::Integer: writeInteger(value.asInteger()); return;
    case Value::Kind::Number:
        out_.u8(kDouble);
        out_.f64(value.asDouble());
        return;
    case Value::Kind::Text:
        out_.u8(kString);
        writeString(value.asText());
        return;
    case Value::Kind::Date:
        // A date is a value here, so it is never written as a reference, but
        // the peer still counts it in its object table.
        out_.u8(kDate);
        // A header of 1 has the inline bit set and nothing above it; the time follows as a double.
        out_.u29(1);
        out_.f64(value.asDate());
        ++objectCount_;
        return;
    case Value::Kind::Bytes:
        out_.u8(kByteArray);
        // The marker goes out even for a reference, since the reader chooses by marker before it
        // looks at the header.
        if (writeReference(value)) return;
        // The length sits above the inline bit: 5 bytes give 5 << 1 | 1 = 11.
        out_.u29(static_cast<std::uint32_t>(value.asBytes().size() << 1 | 1));
        out_.bytes(value.asBytes());
        return;
    case Value::Kind::Array: writeArray(value); return;
    case Value::Kind::Object: writeObject(value); return;
    }
}

void Amf3Encoder::writeInteger(std::int64_t i) {
    // Integers outside 29 bits become doubles, so they decode as Number, and beyond 2^53 they may
    // lose precision.
    if (i < kMinInteger || i > kMaxInteger) {
        out_.u8(kDouble);
        out_.f64(static_cast<double>(i));
        return;
    }
    out_.u8(kInteger);
    // The mask keeps the low 29 bits of the two's complement form, so -1 goes out as 0x1FFFFFFF;
    // unmasked, u29() would throw.
    out_.u29(static_cast<std::uint32_t>(i) & 0x1FFFFFFF);
}

void Amf3Encoder::writeString(const std::string& s) {
    // The empty string is always written inline and takes no index, matching
    // Amf3Decoder::readStringValue().
    if (s.empty()) {
        out_.u29(1);
        return;
    }
    auto [it, added] = strings_.try_emplace(s, static_cast<std::uint32_t>(strings_.size()));
    if (!added) {
        out_.u29(it->second << 1);
        return;
    }
    out_.u29(static_cast<std::uint32_t>(s.size() << 1 | 1));
    out_.text(s);
}

bool Amf3Encoder::writeReference(const Value& container) {
    // The index comes from objectCount_, not the map's size, because dates take a number without
    // an entry: in an array holding a date and then bytes, these are 0, 1 and 2. The keys are bare
    // addresses, so containers must stay alive while the encoder is in use.
    auto [it, added] = objects_.try_emplace(container.identity(), objectCount_);
    if (!added) {
        out_.u29(it->second << 1);
        return true;
    }
    ++objectCount_;
    return false;
}

// Counts one level of nesting for the duration of a container's members.
class Amf3EncoderDepth {
public:
    explicit Amf3EncoderDepth(int& depth) : depth_(depth) {
        if (++depth_ > Amf3Decoder::kMaxDepth) {
            // The destructor does not run when a constructor throws, so the count is restored
            // here.
            --depth_;
            throw std::logic_error("AMF3 value nested too deep to encode");
        }
    }
    ~Amf3EncoderDepth() { --depth_; }
    Amf3EncoderDepth(const Amf3EncoderDepth&) = delete;
    Amf3EncoderDepth& operator=(const Amf3EncoderDepth&) = delete;

private:
    int& depth_;
};

void Amf3Encoder::writeArray(const Value& array) {
    out_.u8(kArray);
    if (writeReference(array)) return;
    Amf3EncoderDepth depth(depth_);
    const auto& items = array.asArray();
    out_.u29(static_cast<std::uint32_t>(items.size() << 1 | 1));
    // An empty key ends the associative part at once, which marks the array as purely dense.
    writeString("");
    for (const auto& item : items) write(item);
}

void Amf3Encoder::writeObject(const Value& object) {
    out_.u8(kObject);
    if (writeReference(object)) return;
    Amf3EncoderDepth depth(depth_);
    const auto& members = object.asObject();
    writeTraits(members);
    if (!members.classAlias().empty()) {
        // The names went out with the traits, so the values must follow in the same key order.
        for (const auto& [key, value] : members) write(value);
        return;
    }
    for (const auto& [key, value] : members) {
        // An empty name would end the dynamic members early.
        if (key.empty()) continue;
        writeString(key);
        write(value);
    }
    writeString("");
}

void Amf3Encoder::writeTraits(const Value::Object& object) {
    const std::string& alias = object.classAlias();
    std::string signature = alias;
    if (!alias.empty())
        for (const auto& [key, value] : object) signature.append(1, '\0').append(key);
    auto [it, added] = traits_.try_emplace(signature, static_cast<std::uint32_t>(traits_.size()));
    if (!added) {
        // Bit 0 marks an inline object and the clear bit 1 a traits reference, so traits 1 is
        // written as 5.
        out_.u29(it->second << 2 | 1);
        return;
    }
    if (alias.empty()) {
        out_.u29(0x0B);  // inline traits, dynamic, no sealed members
        writeString("");
        return;
    }
    // Two members give 2 << 4 | 3 = 0x23: inline object, inline traits, neither externalizable nor
    // dynamic.
    out_.u29(static_cast<std::uint32_t>(object.size() << 4 | 0x03));
    writeString(alias);
    for (const auto& [key, value] : object) writeString(key);
}

std::vector<std::uint8_t> encodeAmf3(const Value& value) {
    AmfByteWriter writer;
    Amf3Encoder encoder(writer);
    encoder.write(value);
    return writer.take();
}

}  // namespace platform
