// Dotted version numbers: parsing and the order between two of them.
#include "common/data/SoftwareVersion.h"
#include "support/FuzzSupport.h"
#include "util/system/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    const std::string_view all = fuzz::text(data, size);
    // Without a newline, `cut` is npos, so `first` is the whole input and `second` repeats it;
    // "1.2\n1.10" gives "1.2" and "1.10".
    const size_t cut = all.find('\n');
    const std::string_view first = all.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? first : all.substr(cut + 1);
    auto a = common::data::SoftwareVersion::parse(first);
    auto b = common::data::SoftwareVersion::parse(second);
    // The results must be exact negatives, so returning 2 one way and -1 the other fails.
    if (a && b) fuzz::require(a->compare(*b) == -b->compare(*a), "the order is antisymmetric");
    if (a) fuzz::require(a->compare(*a) == 0, "a version equals itself");
    (void)util::system::Platform::fromVersion(first);
    return 0;
}
