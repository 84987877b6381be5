#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/amf/AmfBytes.h"

namespace platform {

class ClassAliasRegistry;

// Reads AMF3 values into Values.
//
// Usage: Amf3Decoder d(reader, aliases); Value v = d.read();
//
// One decoder holds the string, object and trait reference tables of one AMF3
// context (a remoting message body), so every value read through it may refer
// back to earlier ones; a reference yields the same container (arrays, objects
// and bytes keep their identity). A reference to a container that is still
// being read (a cycle) is refused: a cycle of Values is never freed, and a
// peer must not be able to make us leak.
//
// Mapping: undefined, null, booleans; integers (29-bit) as Integer, doubles
// as Number; strings, XML and XMLDocument as Text; dates as Date; byte arrays
// as Bytes; a dense array as Array, an array with associative members as an
// object (the named members first, then the dense ones under "0", "1", ...);
// vectors as Array; objects as objects, typed when their alias is registered
// (see ClassAliasRegistry), with the externalizable flex.messaging.io
// ArrayCollection and ObjectProxy unwrapped to their content.
//
// Bad input (unknown marker, reference out of range or into an unfinished
// container, length past the end,
// nesting beyond kMaxDepth, any other externalizable class) throws
// AmfFormatError; the reader's position is then unspecified.
class Amf3Decoder {
public:
    static constexpr int kMaxDepth = 256;

    Amf3Decoder(AmfByteReader& reader, const ClassAliasRegistry& aliases);

    Value read();

private:
    struct Traits {
        std::string alias;
        // The alias when it is registered (the objects are typed), held once
        // by all objects of these traits.
        std::shared_ptr<const std::string> typedAlias;
        bool externalizable = false;
        bool dynamic = false;
        std::vector<std::string> members;
        // Shared by the objects of these traits (none when a name repeats).
        std::shared_ptr<const Value::ObjectKeys> keys;
    };

    Value readMarked(std::uint8_t marker);
    std::int64_t readInteger();
    Value readStringValue();
    std::string readKey();
    Value readText();
    Value readDate();
    Value readArray();
    Value readObject();
    Value readByteArray();
    Value readVector(std::uint8_t marker);
    std::shared_ptr<const Traits> readTraits(std::uint32_t header);
    Value readExternalizable(const Traits& traits);
    // A reference header: true when the low bit marks an inline value, else
    // the referenced index is in `index`.
    static bool isInline(std::uint32_t header) { return header & 1; }
    Value objectAt(std::uint32_t index) const;
    // Enters a container that is being read; finish() marks it complete.
    std::size_t open(Value container);
    void finish(std::size_t slot) { unfinished_[slot] = false; }

    AmfByteReader& in_;
    const ClassAliasRegistry& aliases_;
    std::vector<Value> strings_;
    std::vector<Value> objects_;
    std::vector<bool> unfinished_;  // parallel to objects_
    std::vector<std::shared_ptr<const Traits>> traits_;
    int depth_ = 0;
};

// Decodes one AMF3 value that fills `bytes` exactly (trailing bytes throw).
Value decodeAmf3(std::span<const std::uint8_t> bytes, const ClassAliasRegistry& aliases);

}  // namespace platform
