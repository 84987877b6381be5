// Feeds arbitrary bytes to the AMF decoders: the first byte picks a whole
// remoting envelope (even) or a bare AMF3 value (odd). Only AmfFormatError
// may come out; anything else (a crash, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/AmfFormatError.h"
#include "platform/net/amf/ClassAliasRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const platform::ClassAliasRegistry aliases = [] {
        platform::ClassAliasRegistry r;
        r.registerAlias("P");
        r.registerAlias("com.corvane.quenlow.vo.ProductVO");
        return r;
    }();
    if (size == 0) return 0;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    try {
        if (data[0] & 1) {
            platform::Value v = platform::decodeAmf3(bytes, aliases);
            (void)v.size();
        } else {
            auto envelope = platform::decodeAmfEnvelope(bytes, aliases);
            (void)envelope.messages.size();
        }
    } catch (const platform::AmfFormatError&) {
    }
    return 0;
}
