// Properties files: reading never fails, and what the writer accepts reads
// back entry for entry.
#include "platform/io/Properties.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    auto props = platform::Properties::parse(fuzz::text(data, size));
    for (const auto& [k, v] : props.entries()) fuzz::require(props.get(k) == v, "lookup gives the entry");
    if (!props.unwritable())
        fuzz::require(platform::Properties::parse(props.toText()).entries() == props.entries(), "written text reads back");
    return 0;
}
