#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

class ClassAliasRegistry;

// One header of a remoting envelope.
struct AmfHeader {
    std::string name;
    bool mustUnderstand = false;
    Value value;
};

// One message of a remoting envelope: a call ("Service.method", response
// "/1", body the argument array) or an answer (target "/1/onResult" or
// "/1/onStatus", response "null" or empty, body the result or fault object).
struct AmfMessage {
    std::string target;
    std::string response;
    Value body;
};

// The AMF0 remoting envelope POSTed as application/x-amf: version, headers,
// messages. Version 3 marks AMF3 values in the bodies.
struct AmfEnvelope {
    std::uint16_t version = 3;
    std::vector<AmfHeader> headers;
    std::vector<AmfMessage> messages;
};

// Each body is written switched to AMF3 (an array body as a strict array of
// switched elements, the form of a call's arguments); header values too.
// std::logic_error for names longer than 65535 bytes.
std::vector<std::uint8_t> encodeAmfEnvelope(const AmfEnvelope& envelope);

// Reads a whole envelope; every body and header value has its own reference
// tables. Throws AmfFormatError on bad or truncated input, or on trailing bytes.
AmfEnvelope decodeAmfEnvelope(std::span<const std::uint8_t> bytes, const ClassAliasRegistry& aliases);

}  // namespace platform
