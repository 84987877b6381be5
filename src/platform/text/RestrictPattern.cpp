/*
 * Compiles a restriction pattern once into an ordered list of inclusive code point ranges, then
 * answers for each character by scanning that list. A missing pattern and an empty one differ: the
 * first lets everything through, the second nothing.
 */
#include "platform/text/RestrictPattern.h"

#include "platform/text/Utf8.h"

namespace platform {

RestrictPattern::RestrictPattern(std::optional<std::string> pattern) : pattern_(std::move(pattern)) {
    if (!pattern_) return;
    std::u32string s = utf8::decode(*pattern_);
    initial_ = !s.empty() && s[0] == U'^';
    bool include = true;
    size_t i = 0;
    if (initial_) {
        include = false;
        i = 1;
    }
    // Literal characters with their positions, so "\-" is not a range.
    while (i < s.size()) {
        char32_t c = s[i];
        if (c == U'^') {
            include = !include;
            ++i;
            continue;
        }
        if (c == U'\\' && i + 1 < s.size()) {
            c = s[++i];
        }
        ++i;
        char32_t last = c;
        // A dash with nothing after it, or before a smaller character as in "z-a", forms no range
        // and is read next as a literal.
        if (i + 1 < s.size() && s[i] == U'-') {
            size_t j = i + 1;
            char32_t d = s[j];
            if (d == U'\\' && j + 1 < s.size()) d = s[++j];
            if (d >= c) {
                last = d;
                i = j + 1;
            }
        }
        ranges_.push_back({c, last, include});
    }
}

bool RestrictPattern::allows(char32_t cp) const {
    if (!pattern_) return true;
    bool ok = initial_;
    // The last matching range wins.
    for (auto& r : ranges_)
        if (cp >= r.first && cp <= r.last) ok = r.include;
    return ok;
}

}  // namespace platform
