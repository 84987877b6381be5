// JSON text into the dynamic Value, and its text read back the same.
#include "platform/core/Value.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    std::string error;
    auto value = platform::Value::parseJson(fuzz::text(data, size), &error);
    if (!value) return 0;
    const std::string again = value->toJsonText();
    auto back = platform::Value::parseJson(again);
    fuzz::require(back.has_value(), "written JSON parses");
    fuzz::require(back->toJsonText() == again, "written JSON is stable");
    return 0;
}
