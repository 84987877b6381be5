// Design documents: the XML of calendars, cards and photo book pages read
// into the design model and written out again. The first byte picks the
// kind of document. The model is read twice, from the one-pass reader's
// document and from pugixml's tree of the same text, and both must write
// the same XML back (or fail the same way).
#include <cstdio>
#include <string>

#include "../tests/project_designer/support/DesignXmlComparison.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    if (size < 1) return 0;
    // A document of the wrong shape is refused with a runtime_error, a page
    // size no page can have with invalid_argument (the readers' contract);
    // anything else escaping is a fault.
    const std::string difference =
        design_xml::compareModels(data[0] % 3, (data[0] & 0x80) != 0, fuzz::text(data + 1, size - 1));
    if (!difference.empty()) std::fprintf(stderr, "%s\n", difference.c_str());
    fuzz::require(difference.empty(), "the design model reads the same from both readers");
    return 0;
}
