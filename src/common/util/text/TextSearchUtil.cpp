/*
 * Splits a search query into lower-case keywords and scores how often they occur in a text. Both
 * sides go through decode and lower, so matching compares lower-cased code points rather than
 * bytes. calculateSearchScore has countMatches count the hits of each keyword by the character
 * before them, and scoreOf turns each count into a growing sum. Scores are kept to 32 bits by
 * wrap.
 */
#include "common/util/text/TextSearchUtil.h"

namespace common::util::text {

namespace {

// UTF-8 to code points; invalid bytes stand for themselves.
std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
        // continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each following byte adds six more. C3 A9 gives
        // 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the first byte is consumed, so the bytes after a broken sequence are read afresh
        // and a valid character among them is still found.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Writes one code point as UTF-8. An invalid byte that decode kept as a number comes out as a
// valid sequence: 0xFF becomes C3 BF.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Simple lower-casing for the scripts the retailers' texts use: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic.
char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, and adding 32 would turn it into the division sign.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        // Upper and lower case alternate in this block, but in these two ranges the capitals are
        // the odd codes: 0x139 becomes 0x13A. In the ranges further down they are the even ones.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        // The lower-case form of this letter lies in Latin-1, outside the block.
        if (c == 0x178) return 0xFF;
        if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
        if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // These Cyrillic capitals lie 80 below their small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

std::u32string lowerAll(std::string_view s) {
    std::u32string out = decode(s);
    for (auto& c : out) c = lower(c);
    return out;
}

bool isWord(char32_t c) {
    // ASCII only, so a keyword that follows any other character counts as a word start.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool at(const std::u32string& text, size_t pos, const std::u32string& kw) {
    // The length check comes first because compare throws when pos lies beyond the text, and
    // callers pass pos + 1.
    return pos + kw.size() <= text.size() && text.compare(pos, kw.size(), kw) == 0;
}

enum class Prefix { None, StartOrNonWord, WordChar };

// Non-overlapping matches of [prefix]keyword, from the start.
int countMatches(const std::u32string& text, const std::u32string& kw, Prefix prefix) {
    // The keyword must not be empty, or a match could leave pos where it was and the loop would
    // not end.
    int n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t matchEnd = 0;
        bool found = false;
        switch (prefix) {
            case Prefix::None:
                if (at(text, pos, kw)) {
                    found = true;
                    matchEnd = pos + kw.size();
                }
                break;
            case Prefix::StartOrNonWord:
                // Only the very start of the text matches without a preceding character; elsewhere
                // the non-word character is part of the match.
                if (pos == 0 && at(text, 0, kw)) {
                    found = true;
                    matchEnd = kw.size();
                } else if (pos < text.size() && !isWord(text[pos]) && at(text, pos + 1, kw)) {
                    found = true;
                    matchEnd = pos + 1 + kw.size();
                }
                break;
            case Prefix::WordChar:
                // The preceding character is used up by the match, so "a" in "aaa" is counted
                // once: the first two letters form the match and the third has nothing after it.
                if (pos < text.size() && isWord(text[pos]) && at(text, pos + 1, kw)) {
                    found = true;
                    matchEnd = pos + 1 + kw.size();
                }
                break;
        }
        if (found) {
            ++n;
            pos = matchEnd;
        } else {
            ++pos;
        }
    }
    return n;
}

// Keeps the low 32 bits, so 2147483647 + 1 gives -2147483648. Callers compute in 64 bits first,
// where a product of two 32-bit numbers cannot overflow.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

int32_t scoreOf(int matches, int32_t first, int32_t multiplier) {
    int32_t total = 0;
    int32_t add = first;
    for (int i = 0; i < matches; ++i) {
        // Three matches with first 1 and multiplier 10 add 1, 10 and 100, giving 111.
        if (i > 0) add = wrap(static_cast<int64_t>(add) * multiplier);
        total = wrap(static_cast<int64_t>(total) + add);
    }
    return total;
}

}  // namespace

std::vector<std::string> TextSearchUtil::convertQueryToKeywords(std::string_view searchQuery) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the end so that the last field is closed like the others. Splitting bytes
    // at a blank cannot cut a UTF-8 character, whose further bytes are all above 0x7F.
    for (size_t i = 0; i <= searchQuery.size(); ++i) {
        if (i == searchQuery.size() || searchQuery[i] == ' ') {
            if (i > start) {
                std::string field;
                for (char32_t c : lowerAll(searchQuery.substr(start, i - start))) encode(c, field);
                out.push_back(std::move(field));
            }
            start = i + 1;
        }
    }
    return out;
}

int32_t TextSearchUtil::calculateSearchScore(const std::vector<std::string>& keywords, std::string_view content,
                                             int32_t wordStartScore, int32_t wordMiddleScore,
                                             int32_t recurrenceMultiplier) {
    // With scores 100 and 1, the keyword "red" in "Red, bored" gives 100 for the word start and 1
    // for the match inside "bored", 101 in total.
    if (keywords.empty() || content.empty()) return 0;
    std::u32string text = lowerAll(content);
    int32_t total = 0;
    for (const auto& keyword : keywords) {
        if (keyword.empty()) continue;
        // Lower-cased here as well, so keywords need not come from convertQueryToKeywords.
        std::u32string kw = lowerAll(keyword);
        if (wordStartScore > 0) {
            int n = countMatches(text, kw, Prefix::StartOrNonWord);
            total = wrap(static_cast<int64_t>(total) + scoreOf(n, wordStartScore, recurrenceMultiplier));
        }
        if (wordMiddleScore > 0) {
            // With a start score set, hits at word starts belong to the count above, so only those
            // after a word character are counted here and no hit scores twice.
            int n = countMatches(text, kw, wordStartScore == 0 ? Prefix::None : Prefix::WordChar);
            total = wrap(static_cast<int64_t>(total) + scoreOf(n, wordMiddleScore, recurrenceMultiplier));
        }
    }
    return total;
}

}  // namespace common::util::text
