#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The runtime's character restriction ("restrict") of text entry fields:
// characters and ranges ("A-Z0-9") that may be typed; a caret ("^") switches
// to characters that may not ("^0-9" allows all but digits, "a-z^q" all small
// letters but q); a backslash takes the next character literally ("\\-",
// "\\^", "\\\\"). No pattern allows everything; an empty one allows nothing.
class RestrictPattern {
public:
    RestrictPattern() = default;  // allows everything
    explicit RestrictPattern(std::optional<std::string> pattern);

    bool allows(char32_t cp) const;
    const std::optional<std::string>& pattern() const { return pattern_; }

private:
    struct Range {
        char32_t first, last;
        bool include;
    };
    std::optional<std::string> pattern_;
    bool initial_ = true;
    std::vector<Range> ranges_;
};

}  // namespace platform
