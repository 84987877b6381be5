#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common::data {

// A dotted version number compared part by part. Versions of different
// lengths compare as if the shorter were padded with zeros, so 1.2 equals
// 1.2.0 and is less than 1.2.5.
class SoftwareVersion {
public:
    // Throws std::invalid_argument("Version must have at least two identifiers: "
    // + text) for fewer than two dot-separated parts. A part that is not a
    // number counts as 0 (with a logged warning).
    explicit SoftwareVersion(std::string versionString);
    // For texts from outside (the backend, stored records): none for an empty
    // text; none and a logged warning for one with fewer than two parts.
    static std::optional<SoftwareVersion> parse(std::string_view versionString);

    int32_t major() const { return getIdentifierAtIndex(0); }
    int32_t minor() const { return getIdentifierAtIndex(1); }
    int32_t build() const { return getIdentifierAtIndex(2); }
    // 0 for an index before the first or beyond the last part.
    int32_t getIdentifierAtIndex(int64_t index) const;
    const std::vector<int32_t>& identifiers() const { return identifiers_; }

    bool isEqualTo(const SoftwareVersion& other) const { return compare(other) == 0; }
    bool isGreaterThan(const SoftwareVersion& other) const { return compare(other) > 0; }
    bool isLessThan(const SoftwareVersion& other) const { return compare(other) < 0; }
    // -1, 0 or 1.
    int compare(const SoftwareVersion& other) const;

    const std::string& toString() const { return versionString_; }

private:
    std::string versionString_;
    std::vector<int32_t> identifiers_;
};

}  // namespace common::data
