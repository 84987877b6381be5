#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common::util::text {

// Keyword search: a query becomes lower-case keywords; a text scores each
// occurrence of a keyword (case-insensitive, literal), the occurrences of one
// keyword adding 1, 10, 100, ... with the defaults.
class TextSearchUtil {
public:
    TextSearchUtil() = delete;

    // The query split at blanks, empty fields dropped, lower-cased.
    static std::vector<std::string> convertQueryToKeywords(std::string_view searchQuery);

    // wordStartScore counts matches at the start of the text or after a
    // non-word character; wordMiddleScore counts the keyword anywhere (when
    // wordStartScore is 0) or after a word character. Each further match of a
    // kind adds the previous addition times recurrenceMultiplier. 32-bit
    // arithmetic wraps. Empty keywords score nothing.
    static int32_t calculateSearchScore(const std::vector<std::string>& keywords, std::string_view content,
                                        int32_t wordStartScore = 0, int32_t wordMiddleScore = 1,
                                        int32_t recurrenceMultiplier = 10);
};

}  // namespace common::util::text
