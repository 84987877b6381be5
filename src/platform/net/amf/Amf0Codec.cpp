#include "platform/net/amf/Amf0Codec.h"

#include <stdexcept>

#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace platform {

namespace {

enum Amf0Marker : std::uint8_t {
    kNumber = 0x00,
    kBoolean = 0x01,
    kString = 0x02,
    kObject = 0x03,
    kNull = 0x05,
    kUndefined = 0x06,
    kReference = 0x07,
    kEcmaArray = 0x08,
    kObjectEnd = 0x09,
    kStrictArray = 0x0A,
    kDate = 0x0B,
    kLongString = 0x0C,
    kUnsupported = 0x0D,
    kXmlDocument = 0x0F,
    kTypedObject = 0x10,
    kAvmPlus = 0x11,
};

}  // namespace

Amf0Decoder::Amf0Decoder(AmfByteReader& reader, const ClassAliasRegistry& aliases)
    : in_(reader), aliases_(aliases) {}

std::string Amf0Decoder::readUtf(AmfByteReader& reader) {
    std::uint16_t length = reader.u16();
    return std::string(reader.view(length));
}

Value Amf0Decoder::read() {
    std::uint8_t marker = in_.u8();
    if (marker == kAvmPlus) {
        if (!amf3_) amf3_.emplace(in_, aliases_);
        return amf3_->read();
    }
    if (++depth_ > Amf3Decoder::kMaxDepth) in_.fail("AMF0 nesting too deep");
    Value value = readMarked(marker);
    --depth_;
    return value;
}

Value Amf0Decoder::readMarked(std::uint8_t marker) {
    switch (marker) {
    case kNumber: return Value(in_.f64());
    case kBoolean: return Value(in_.u8() != 0);
    case kString: return Value(readUtf(in_));
    case kObject: return readMembers(Value::object());
    case kNull:
    case kUnsupported: return Value(nullptr);
    case kUndefined: return Value();
    case kReference: {
        std::uint16_t index = in_.u16();
        if (index >= references_.size()) in_.fail("AMF0 reference out of range");
        if (unfinished_[index]) in_.fail("AMF0 reference to an unfinished object");
        return references_[index];
    }
    case kEcmaArray:
        in_.u32();  // the count is a hint only; the members end with a marker
        return readMembers(Value::object());
    case kStrictArray: return readStrictArray();
    case kDate: {
        double ms = in_.f64();
        in_.u16();
        return Value::date(ms);
    }
    case kLongString:
    case kXmlDocument: return Value(in_.view(in_.u32()));
    case kTypedObject: {
        std::string alias = readUtf(in_);
        Value object = Value::object();
        if (aliases_.isRegistered(alias)) object.asObject().setClassAlias(alias);
        return readMembers(object);
    }
    default: in_.fail("unknown AMF0 marker " + std::to_string(marker));
    }
}

Value Amf0Decoder::readMembers(Value object) {
    std::size_t slot = references_.size();
    references_.push_back(object);
    unfinished_.push_back(true);
    auto& members = object.asObject();
    for (;;) {
        std::string key = readUtf(in_);
        if (key.empty()) {
            if (in_.u8() != kObjectEnd) in_.fail("AMF0 object without its end marker");
            unfinished_[slot] = false;
            return object;
        }
        members.set(std::move(key), read());
    }
}

Value Amf0Decoder::readStrictArray() {
    std::uint32_t count = in_.u32();
    if (count > in_.remaining()) in_.fail("AMF0 array length past the end");
    Value array = Value::array();
    std::size_t slot = references_.size();
    references_.push_back(array);
    unfinished_.push_back(true);
    auto& items = array.asArray();
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) items.push_back(read());
    unfinished_[slot] = false;
    return array;
}

void Amf0Encoder::writeUtf(AmfByteWriter& out, const std::string& text) {
    if (text.size() > 0xFFFF) throw std::logic_error("AMF0 short text longer than 65535 bytes");
    out.u16(static_cast<std::uint16_t>(text.size()));
    out.text(text);
}

void Amf0Encoder::writeSwitched(const Value& value) {
    out_.u8(kAvmPlus);
    amf3_.write(value);
}

void Amf0Encoder::writeArguments(const std::vector<Value>& arguments) {
    out_.u8(kStrictArray);
    out_.u32(static_cast<std::uint32_t>(arguments.size()));
    for (const auto& argument : arguments) writeSwitched(argument);
}

}  // namespace platform
