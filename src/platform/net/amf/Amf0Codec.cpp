#include "platform/net/amf/Amf0Codec.h"

#include <stdexcept>

#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace platform {

namespace {

enum Amf0Marker : std::uint8_t {
    kAmf0Number = 0x00,
    kAmf0Boolean = 0x01,
    kAmf0String = 0x02,
    kAmf0Object = 0x03,
    kAmf0Null = 0x05,
    kAmf0Undefined = 0x06,
    kAmf0Reference = 0x07,
    kAmf0EcmaArray = 0x08,
    kAmf0ObjectEnd = 0x09,
    kAmf0StrictArray = 0x0A,
    kAmf0Date = 0x0B,
    kAmf0LongString = 0x0C,
    kAmf0Unsupported = 0x0D,
    kAmf0XmlDocument = 0x0F,
    kAmf0TypedObject = 0x10,
    kAmf0AvmPlus = 0x11,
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
    if (marker == kAmf0AvmPlus) {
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
    case kAmf0Number: return Value(in_.f64());
    case kAmf0Boolean: return Value(in_.u8() != 0);
    case kAmf0String: return Value(readUtf(in_));
    case kAmf0Object: return readMembers(Value::object());
    case kAmf0Null:
    case kAmf0Unsupported: return Value(nullptr);
    case kAmf0Undefined: return Value();
    case kAmf0Reference: {
        std::uint16_t index = in_.u16();
        if (index >= references_.size()) in_.fail("AMF0 reference out of range");
        if (unfinished_[index]) in_.fail("AMF0 reference to an unfinished object");
        return references_[index];
    }
    case kAmf0EcmaArray:
        in_.u32();  // the count is a hint only; the members end with a marker
        return readMembers(Value::object());
    case kAmf0StrictArray: return readStrictArray();
    case kAmf0Date: {
        double ms = in_.f64();
        in_.u16();
        return Value::date(ms);
    }
    case kAmf0LongString:
    case kAmf0XmlDocument: return Value(in_.view(in_.u32()));
    case kAmf0TypedObject: {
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
            if (in_.u8() != kAmf0ObjectEnd) in_.fail("AMF0 object without its end marker");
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
    out_.u8(kAmf0AvmPlus);
    amf3_.write(value);
}

void Amf0Encoder::writeArguments(const std::vector<Value>& arguments) {
    out_.u8(kAmf0StrictArray);
    out_.u32(static_cast<std::uint32_t>(arguments.size()));
    for (const auto& argument : arguments) writeSwitched(argument);
}

}  // namespace platform
