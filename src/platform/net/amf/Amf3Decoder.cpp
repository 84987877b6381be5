/*
 * Turns AMF3 bytes into Values by recursive descent: read() takes a marker byte, readMarked()
 * picks the reader for it, and containers call read() again for their contents. Strings, objects
 * and traits enter three separate tables in the order they are met, and a later header with a
 * clear low bit is an index into one of them. An entry added too early, too late or not at all
 * would therefore shift the indices after it. Containers take their slot with open() before their
 * contents are read, and finish() then allows references to them.
 */
#include "platform/net/amf/Amf3Decoder.h"

#include <bit>
#include <string_view>

#include "platform/net/amf/Amf3Markers.h"
#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace platform {

using namespace amf3;

namespace {

// The payload of these two classes is read as a single AMF3 value, which is why
// readExternalizable() needs just one read() to unwrap them.
constexpr std::string_view kArrayCollection = "flex.messaging.io.ArrayCollection";
constexpr std::string_view kObjectProxy = "flex.messaging.io.ObjectProxy";

// Keeps the nesting depth for the duration of one nested read.
class DepthGuard {
public:
    // Level 256 is accepted and level 257 throws, which bounds the recursion, and so the stack,
    // that nested input can use.
    DepthGuard(int& depth, AmfByteReader& in) : depth_(depth) {
        if (++depth_ > Amf3Decoder::kMaxDepth) in.fail("AMF3 nesting too deep");
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

Amf3Decoder::Amf3Decoder(AmfByteReader& reader, const ClassAliasRegistry& aliases)
    : in_(reader), aliases_(aliases) {}

Value Amf3Decoder::read() { return readMarked(in_.u8()); }

Value Amf3Decoder::readMarked(std::uint8_t marker) {
    switch (marker) {
    case kUndefined: return Value();
    case kNull: return Value(nullptr);
    case kFalse: return Value(false);
    case kTrue: return Value(true);
    case kInteger: return Value(readInteger());
    case kDouble: return Value(in_.f64());
    case kString: return readStringValue();
    case kXmlDocument:
    case kXml: return readText();
    case kDate: return readDate();
    case kArray: return readArray();
    case kObject: return readObject();
    case kByteArray: return readByteArray();
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject: return readVector(marker);
    default: in_.fail("unknown AMF3 marker " + std::to_string(marker));
    }
}

std::int64_t Amf3Decoder::readInteger() {
    // Bit 28 is the sign: 0x1FFFFFFF becomes 536870911 - 536870912 = -1, while 0x0FFFFFFF stays
    // 268435455.
    std::uint32_t u = in_.u29();
    // Sign-extend from 29 bits.
    return (u & 0x10000000) ? static_cast<std::int64_t>(u) - (std::int64_t{1} << 29) : u;
}

// Also serves member names, aliases and vector type names through readKey(), so they share one
// table with string values. Header 0x0B is an inline string of 5 bytes; header 0x04 refers to
// entry 2.
Value Amf3Decoder::readStringValue() {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) {
        std::uint32_t index = header >> 1;
        if (index >= strings_.size()) in_.fail("AMF3 string reference out of range");
        return strings_[index];
    }
    std::size_t length = header >> 1;
    Value text(in_.view(length));
    // The empty string is never entered into the table.
    if (length > 0) strings_.push_back(text);
    return text;
}

std::string Amf3Decoder::readKey() {
    return std::string(readStringValue().asText());
}

Value Amf3Decoder::objectAt(std::uint32_t index) const {
    // The range check has to come first, because it also covers the access to unfinished_, which
    // grows in step with objects_.
    if (index >= objects_.size()) in_.fail("AMF3 object reference out of range");
    if (unfinished_[index]) in_.fail("AMF3 reference to an unfinished object");
    return objects_[index];
}

// Called before the contents are read, so an outer container gets a lower index than those inside
// it: in an array holding an array, the outer is 0 and the inner 1. The result is an index because
// nested reads can reallocate the table.
std::size_t Amf3Decoder::open(Value container) {
    objects_.push_back(std::move(container));
    unfinished_.push_back(true);
    return objects_.size() - 1;
}

Value Amf3Decoder::readText() {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) return objectAt(header >> 1);
    Value text(in_.view(header >> 1));
    // Nothing is nested in a text, so its slot is opened and finished at once. XML counts in the
    // object table, not the string table.
    finish(open(text));
    return text;
}

Value Amf3Decoder::readDate() {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) return objectAt(header >> 1);
    Value date = Value::date(in_.f64());
    finish(open(date));
    return date;
}

Value Amf3Decoder::readByteArray() {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) return objectAt(header >> 1);
    auto data = in_.span(header >> 1);
    Value bytes = Value::bytes(Value::Bytes(data.begin(), data.end()));
    finish(open(bytes));
    return bytes;
}

Value Amf3Decoder::readArray() {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) return objectAt(header >> 1);
    DepthGuard guard(depth_, in_);
    std::size_t dense = header >> 1;
    // Every element takes at least one byte, so a count beyond the rest lies.
    if (dense > in_.remaining()) in_.fail("AMF3 array length past the end");
    // The first key decides the shape. An empty one means a purely dense array; otherwise it
    // already names the first member, so the loop further down starts with a key in hand.
    std::string key = readKey();
    if (key.empty()) {
        Value array = Value::array();
        // The table entry stands for the same container as the local value, so items added from
        // here on are also seen through later references.
        std::size_t slot = open(array);
        auto& items = array.asArray();
        items.reserve(dense);
        for (std::size_t i = 0; i < dense; ++i) items.push_back(read());
        finish(slot);
        return array;
    }
    Value object = Value::object();
    std::size_t slot = open(object);
    auto& members = object.asObject();
    for (; !key.empty(); key = readKey()) members.set(std::move(key), read());
    // The dense part follows the named members in the data, so it has to be read last; a count of
    // 2 adds the keys "0" and "1".
    for (std::size_t i = 0; i < dense; ++i) members.set(std::to_string(i), read());
    finish(slot);
    return object;
}

// The two lowest bits are flags: 0x05 (binary 101) refers to traits 1, while 0x23 (binary 100011)
// starts inline traits with 2 members, neither externalizable nor dynamic.
std::shared_ptr<const Amf3Decoder::Traits> Amf3Decoder::readTraits(std::uint32_t header) {
    if ((header & 2) == 0) {
        std::uint32_t index = header >> 2;
        if (index >= traits_.size()) in_.fail("AMF3 traits reference out of range");
        return traits_[index];
    }
    auto traits = std::make_shared<Traits>();
    traits->externalizable = (header & 4) != 0;
    traits->dynamic = (header & 8) != 0;
    std::size_t count = header >> 4;
    traits->alias = readKey();
    // An alias that is not registered leaves typedAlias null; the members are still read, but the
    // object comes out untyped.
    if (!traits->alias.empty() && aliases_.isRegistered(traits->alias))
        traits->typedAlias = std::make_shared<const std::string>(traits->alias);
    // Each name takes at least one byte, so this check keeps a false count from causing a huge
    // reserve().
    if (count > in_.remaining()) in_.fail("AMF3 member count past the end");
    traits->members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) traits->members.push_back(readKey());
    // Every object of these traits shares one key list and its index.
    if (count > 0 && Value::ObjectKeys::distinct(traits->members))
        traits->keys = std::make_shared<const Value::ObjectKeys>(traits->members);
    // Entered before any member value is read, so an object nested in the first one of these
    // traits can already refer to them.
    traits_.push_back(traits);
    return traits;
}

Value Amf3Decoder::readObject() {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) return objectAt(header >> 1);
    DepthGuard guard(depth_, in_);
    // Held, not borrowed: reading members may add traits and move the table.
    std::shared_ptr<const Traits> traits = readTraits(header);
    if (traits->externalizable) return readExternalizable(*traits);
    Value object = Value::object();
    std::size_t slot = open(object);
    auto& members = object.asObject();
    members.shareClassAlias(traits->typedAlias);
    // With distinct names, values are appended by position and must arrive in the order of the
    // shared key list. A repeated name leaves keys null, and the members are then set one by one
    // by name.
    if (traits->keys) {
        members.useKeys(traits->keys);
        for (std::size_t i = 0; i < traits->members.size(); ++i) members.append(read());
    } else {
        for (const auto& name : traits->members) members.set(name, read());
    }
    if (traits->dynamic)
        for (std::string key = readKey(); !key.empty(); key = readKey()) members.set(std::move(key), read());
    finish(slot);
    return object;
}

Value Amf3Decoder::readExternalizable(const Traits& traits) {
    if (traits.alias != kArrayCollection && traits.alias != kObjectProxy)
        in_.fail("unsupported externalizable AMF3 class");
    // The wrapper takes a place in the reference table; a reference to it
    // stands for its content, which is what the caller sees of it.
    std::size_t slot = open(Value());
    Value content = read();
    // Stored through the index, since the nested read may have moved the table. Inline content
    // also has its own entry: a wrapper at 4 puts its array at 5, and both indices lead to that
    // array.
    objects_[slot] = content;
    finish(slot);
    return content;
}

Value Amf3Decoder::readVector(std::uint8_t marker) {
    std::uint32_t header = in_.u29();
    if (!isInline(header)) return objectAt(header >> 1);
    DepthGuard guard(depth_, in_);
    std::size_t count = header >> 1;
    in_.u8();  // fixed-length flag: nothing to keep
    // A loose bound that keeps reserve() in proportion to the input; the element reads below still
    // check their own 4 or 8 bytes.
    if (count > in_.remaining()) in_.fail("AMF3 vector length past the end");
    // The name is dropped, but it must go through readKey() so that a new one takes its place in
    // the string table.
    if (marker == kVectorObject) readKey();  // element type name
    Value array = Value::array();
    std::size_t slot = open(array);
    auto& items = array.asArray();
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        switch (marker) {
        // The same four bytes differ by marker: 0xFFFFFFFF is -1 here and 4294967295 in a
        // kVectorUint.
        case kVectorInt: items.emplace_back(static_cast<std::int32_t>(in_.u32())); break;
        case kVectorUint: items.emplace_back(in_.u32()); break;
        case kVectorDouble: items.emplace_back(in_.f64()); break;
        default: items.push_back(read()); break;
        }
    }
    finish(slot);
    return array;
}

Value decodeAmf3(std::span<const std::uint8_t> bytes, const ClassAliasRegistry& aliases) {
    AmfByteReader reader(bytes);
    Amf3Decoder decoder(reader, aliases);
    Value value = decoder.read();
    if (!reader.atEnd()) reader.fail("trailing bytes after the AMF3 value");
    return value;
}

}  // namespace platform
