// Feeds arbitrary answers to the REST envelope reader: the first two bytes
// are the HTTP status (modulo 600), the rest is the body. The reader must
// answer every input with a result or a fault and never throw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mobile/service/remote/RestAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    int status = ((data[0] << 8) | data[1]) % 600;
    std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
    auto outcome = mobile::service::remote::readRestAnswer(body, status);
    if (outcome.fault && !outcome.fault->error()) __builtin_trap();
    return 0;
}
