/*
 * Turns dotted version text into a list of 32-bit integers and orders versions by that list. The
 * constructor splits the text and throws when there are too few parts, while parse screens it
 * first and returns nothing instead. compare reads both sides through getIdentifierAtIndex, whose
 * 0 for an absent part lets versions of different lengths be compared.
 */
#include "common/data/SoftwareVersion.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "platform/core/Value.h"

namespace common::data {

SoftwareVersion::SoftwareVersion(std::string versionString) : versionString_(std::move(versionString)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t dot = versionString_.find('.', start);
        // The piece after the last dot is stored before the loop ends, so "1.2." gives three
        // fields, the last one empty.
        fields.push_back(versionString_.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (fields.size() < 2)
        throw std::invalid_argument("Version must have at least two identifiers: " + versionString_);
    for (const auto& field : fields) {
        double n = platform::Value::readNumber(field);
        if (std::isnan(n))
            util::logging::Log::w("Version part is not a number: \"" + field + "\" in " + versionString_,
                                  "SoftwareVersion");
        identifiers_.push_back(platform::Value::toInt32(n));
    }
}

std::optional<SoftwareVersion> SoftwareVersion::parse(std::string_view versionString) {
    if (versionString.empty()) return std::nullopt;
    // A single dot already yields two fields, so the constructor's own check cannot throw after
    // this test.
    if (versionString.find('.') == std::string_view::npos) {
        util::logging::Log::w("Not a version: \"" + std::string(versionString) + "\"", "SoftwareVersion");
        return std::nullopt;
    }
    return SoftwareVersion(std::string(versionString));
}

int32_t SoftwareVersion::getIdentifierAtIndex(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(identifiers_.size())) return 0;
    return identifiers_[static_cast<size_t>(index)];
}

int SoftwareVersion::compare(const SoftwareVersion& other) const {
    size_t n = std::max(identifiers_.size(), other.identifiers_.size());
    for (size_t i = 0; i < n; ++i) {
        int32_t a = getIdentifierAtIndex(static_cast<int64_t>(i));
        int32_t b = other.getIdentifierAtIndex(static_cast<int64_t>(i));
        // The first differing part decides: 1.10 against 1.9 gives 1, since 10 > 9 as numbers.
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

}  // namespace common::data
