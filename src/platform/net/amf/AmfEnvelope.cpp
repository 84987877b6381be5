/*
 * Converts between an AmfEnvelope and its bytes: a version, a counted run of headers, then a
 * counted run of messages. Each header value and message body passes through a framed-value helper
 * that creates a new AMF0 coder, so references cannot cross from one value to another. Fields have
 * to be read in exactly the order they are written, because nothing in the data names them.
 */
#include "platform/net/amf/AmfEnvelope.h"

#include "platform/net/amf/Amf0Codec.h"
#include "platform/net/amf/AmfBytes.h"
#include "platform/net/amf/AmfFormatError.h"

namespace platform {

namespace {

// Writes one value with a length field patched in afterwards.
void writeFramedValue(AmfByteWriter& out, const Value& value) {
    // Kept as an offset because writing the value can reallocate the buffer.
    std::size_t lengthAt = out.size();
    // Reserves the four length bytes; the length patched in below counts from after this field, so
    // it does not include itself.
    out.u32(0);
    std::size_t start = out.size();
    Amf0Encoder body(out);
    // An array becomes a list of call arguments, each element switched to AMF3 separately; other
    // values are switched as a whole.
    if (value.isArray())
        body.writeArguments(value.asArray());
    else
        body.writeSwitched(value);
    out.patchU32(lengthAt, static_cast<std::uint32_t>(out.size() - start));
}

Value readFramedValue(AmfByteReader& in, const ClassAliasRegistry& aliases) {
    // The length may be 0xFFFFFFFF (unknown), so the value's own encoding
    // decides where it ends.
    in.u32();
    Amf0Decoder decoder(in, aliases);
    return decoder.read();
}

}  // namespace

std::vector<std::uint8_t> encodeAmfEnvelope(const AmfEnvelope& envelope) {
    AmfByteWriter out;
    out.u16(envelope.version);
    out.u16(static_cast<std::uint16_t>(envelope.headers.size()));
    for (const auto& header : envelope.headers) {
        Amf0Encoder::writeUtf(out, header.name);
        out.u8(header.mustUnderstand ? 1 : 0);
        writeFramedValue(out, header.value);
    }
    out.u16(static_cast<std::uint16_t>(envelope.messages.size()));
    for (const auto& message : envelope.messages) {
        Amf0Encoder::writeUtf(out, message.target);
        Amf0Encoder::writeUtf(out, message.response);
        writeFramedValue(out, message.body);
    }
    return out.take();
}

AmfEnvelope decodeAmfEnvelope(std::span<const std::uint8_t> bytes, const ClassAliasRegistry& aliases) {
    AmfByteReader in(bytes);
    AmfEnvelope envelope;
    envelope.version = in.u16();
    // The count is read once and no space is reserved from it, so a count larger than the data
    // ends in AmfFormatError at the first read past the end.
    for (std::uint16_t n = in.u16(); n > 0; --n) {
        AmfHeader header;
        header.name = Amf0Decoder::readUtf(in);
        header.mustUnderstand = in.u8() != 0;
        header.value = readFramedValue(in, aliases);
        envelope.headers.push_back(std::move(header));
    }
    for (std::uint16_t n = in.u16(); n > 0; --n) {
        AmfMessage message;
        message.target = Amf0Decoder::readUtf(in);
        message.response = Amf0Decoder::readUtf(in);
        message.body = readFramedValue(in, aliases);
        envelope.messages.push_back(std::move(message));
    }
    // As the framed lengths are ignored, this check is what catches leftover data after the last
    // message.
    if (!in.atEnd()) in.fail("trailing bytes after the AMF envelope");
    return envelope;
}

}  // namespace platform
