// The one-pass design XML reader against pugixml's default parse: both must
// accept the same texts (with the same reason when they refuse) and read
// the same elements, attributes and texts from them.
#include <cstdio>
#include <string>

#include "../tests/project_designer/support/DesignXmlComparison.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    const std::string difference = design_xml::compareTrees(fuzz::text(data, size));
    if (!difference.empty()) std::fprintf(stderr, "%s\n", difference.c_str());
    fuzz::require(difference.empty(), "the one-pass reader reads as pugixml does");
    return 0;
}
