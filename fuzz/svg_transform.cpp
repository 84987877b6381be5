// SVG transform attributes of page layouts.
#include <cmath>

#include "layout/util/SVGTransformUtil.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    try {
        (void)layout::util::SVGTransformUtil::getMatrix(fuzz::text(data, size));
    } catch (const std::exception&) {
        // An invalid matrix is refused with an error; that is its contract.
    }
    return 0;
}
