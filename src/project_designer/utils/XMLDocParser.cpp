// The one-pass reader behind XMLDoc::parse. It follows pugixml's default
// parse step for step where design documents go, so whatever it accepts
// pugixml accepts with the same values; it refuses (and lets pugixml decide)
// everything outside that: a DOCTYPE, CDATA or text outside the root, a
// second top-level element, a character reference to NUL.
#include <array>
#include <cstring>

#include "project_designer/utils/XMLDoc.h"

namespace project_designer::utils {

namespace {

enum : uint8_t { SPACE = 1, SYMBOL = 2, START = 4, TEXT_STOP = 8, CDATA_STOP = 16, VALUE_STOP = 32 };

constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || c == '_' || c == ':' || c >= 128) t[c] |= START | SYMBOL;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[c] |= SYMBOL;
    }
    for (int c : {' ', '\t', '\n', '\r'}) t[c] |= SPACE;
    for (int c : {'\0', '<', '&', '\r'}) t[c] |= TEXT_STOP;
    for (int c : {'\0', ']', '\r'}) t[c] |= CDATA_STOP;
    for (int c : {'\0', '&', '\r', '\n', '\t', '"', '\''}) t[c] |= VALUE_STOP;
    return t;
}
constexpr std::array<uint8_t, 256> CLASSES = makeClasses();

inline bool is(char c, uint8_t kind) { return CLASSES[static_cast<unsigned char>(c)] & kind; }

inline char* skipSpace(char* p) {
    while (is(*p, SPACE)) ++p;
    return p;
}

inline char* skipSymbols(char* p) {
    while (is(*p, SYMBOL)) ++p;
    return p;
}

// A code point as pugixml writes it, out-of-range values included.
char* writeUtf8(char* w, uint32_t ch) {
    auto put = [&w](uint32_t byte) { *w++ = static_cast<char>(static_cast<uint8_t>(byte)); };
    if (ch < 0x80) {
        put(ch);
    } else if (ch < 0x800) {
        put(0xC0 | (ch >> 6));
        put(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        put(0xE0 | (ch >> 12));
        put(0x80 | ((ch >> 6) & 0x3F));
        put(0x80 | (ch & 0x3F));
    } else {
        put(0xF0 | (ch >> 18));
        put(0x80 | ((ch >> 12) & 0x3F));
        put(0x80 | ((ch >> 6) & 0x3F));
        put(0x80 | (ch & 0x3F));
    }
    return w;
}

// True when the word at p is `word`, stepping p over what matched; on a
// mismatch p stops at the first character that differs.
inline bool matches(const char*& p, const char* word) {
    for (; *word; ++word) {
        if (*p != *word) return false;
        ++p;
    }
    return true;
}

// A character reference or entity at r ('&'): its character goes to w. A
// reference that is not one of the known forms stays as written, and
// reading goes on from where it stopped being one. False for a reference
// to NUL, which pugixml would cut the text at.
bool decodeEntity(const char*& r, char*& w) {
    const char* p = r + 1;
    char single = 0;
    switch (*p) {
        case '#': {
            uint32_t code = 0;
            bool done = false;
            if (p[1] == 'x') {
                p += 2;
                for (bool first = true;; first = false, ++p) {
                    const auto c = static_cast<unsigned char>(*p);
                    if (static_cast<unsigned>(c - '0') <= 9u) {
                        code = 16 * code + (c - '0');
                    } else if (static_cast<unsigned>((c | ' ') - 'a') <= 5u) {
                        code = 16 * code + ((c | ' ') - 'a' + 10);
                    } else {
                        done = c == ';' && !first;
                        break;
                    }
                }
            } else {
                ++p;
                for (bool first = true;; first = false, ++p) {
                    const auto c = static_cast<unsigned char>(*p);
                    if (static_cast<unsigned>(c - '0') <= 9u) {
                        code = 10 * code + (c - '0');
                    } else {
                        done = c == ';' && !first;
                        break;
                    }
                }
            }
            if (done) {
                if (code == 0) return false;
                w = writeUtf8(w, code);
                r = p + 1;
                return true;
            }
            break;
        }
        case 'a':
            ++p;
            if (*p == 'm') {
                ++p;
                if (matches(p, "p;")) single = '&';
            } else if (*p == 'p') {
                ++p;
                if (matches(p, "os;")) single = '\'';
            }
            break;
        case 'g':
            ++p;
            if (matches(p, "t;")) single = '>';
            break;
        case 'l':
            ++p;
            if (matches(p, "t;")) single = '<';
            break;
        case 'q':
            ++p;
            if (matches(p, "uot;")) single = '"';
            break;
        default:
            break;
    }
    if (single) {
        *w++ = single;
        r = p;
        return true;
    }
    // Not a reference: the characters read so far are kept.
    while (r != p) *w++ = *r++;
    return true;
}

// Equal bytes [a, a + n) and [b, b + n), where both may be read 8 bytes past n.
inline bool samePadded(const char* a, const char* b, size_t n) {
    uint64_t x, y;
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    if (n == 0) return true;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return ((x ^ y) & ((uint64_t{1} << (8 * n)) - 1)) == 0;
}

// Moves [from, to) to w (which is never after from) and gives the new w.
inline char* keep(const char* from, const char* to, char* w) {
    const size_t n = static_cast<size_t>(to - from);
    if (w != from) std::memmove(w, from, n);
    return w + n;
}

}  // namespace

class XMLDocParser {
public:
    XMLDocParser(XMLDoc& doc, char* text) : doc_(doc), base_(text), s_(text) {}

    bool run() {
        if (static_cast<unsigned char>(s_[0]) == 0xEF && static_cast<unsigned char>(s_[1]) == 0xBB &&
            static_cast<unsigned char>(s_[2]) == 0xBF)
            s_ += 3;
        doc_.entries_.push_back({nullptr, 0, 0, 0, 0, 0, 0});
        if (!skipMisc() || s_[0] != '<' || !is(s_[1], START)) return false;
        if (!element()) return false;
        return skipMisc() && *s_ == 0;
    }

private:
    struct Open {
        uint32_t index;
        uint32_t lastChild;
        uint32_t entriesAtText;  // entries when the text last grew: none since means it may grow in place
        std::string* spilled;    // the joined text once it had to leave the buffer
    };

    // Blanks, comments and processing instructions around the root.
    bool skipMisc() {
        for (;;) {
            s_ = skipSpace(s_);
            if (s_[0] != '<') return true;
            if (s_[1] == '?') {
                if (!skipInstruction()) return false;
            } else if (s_[1] == '!' && s_[2] == '-' && s_[3] == '-') {
                if (!skipComment()) return false;
            } else {
                return true;
            }
        }
    }

    bool skipInstruction() {
        char* p = s_ + 2;
        if (!is(*p, START)) return false;
        p = skipSymbols(p);
        if (*p == 0) return false;
        const char* end = std::strstr(p, "?>");
        if (!end) return false;
        s_ = const_cast<char*>(end) + 2;
        return true;
    }

    bool skipComment() {
        const char* end = std::strstr(s_ + 4, "-->");
        if (!end) return false;
        s_ = const_cast<char*>(end) + 3;
        return true;
    }

    // The root and everything inside it, without recursion.
    bool element() {
        for (;;) {
            if (!openTag()) return false;
            if (open_.empty()) return true;
            if (!content()) return false;
            if (open_.empty()) return true;
        }
    }

    // Content up to the next child's start tag (true, s_ at its '<') or the
    // root's end tag (true, nothing open).
    bool content() {
        for (;;) {
            if (*s_ != '<' && !text()) return false;
            if (*s_ != '<') return false;
            const char next = s_[1];
            if (is(next, START)) return true;
            if (next == '/') {
                if (!closeTag()) return false;
                if (open_.empty()) return true;
            } else if (next == '?') {
                if (!skipInstruction()) return false;
            } else if (next == '!') {
                if (s_[2] == '-' && s_[3] == '-') {
                    if (!skipComment()) return false;
                } else if (std::strncmp(s_ + 2, "[CDATA[", 7) == 0) {
                    if (!cdata()) return false;
                } else {
                    return false;
                }
            } else {
                return false;
            }
        }
    }

    uint32_t newEntry(const char* name, size_t length) {
        const auto index = static_cast<uint32_t>(doc_.entries_.size());
        doc_.entries_.push_back({nullptr, static_cast<uint32_t>(name - base_), static_cast<uint32_t>(length), 0,
                                 static_cast<uint32_t>(doc_.attributes_.size()), 0, 0});
        if (open_.empty()) {
            doc_.entries_[0].firstChild = index;
        } else {
            Open& parent = open_.back();
            if (parent.lastChild)
                doc_.entries_[parent.lastChild].nextSibling = index;
            else
                doc_.entries_[parent.index].firstChild = index;
            parent.lastChild = index;
        }
        return index;
    }

    // A start tag at s_; an element that stays open goes on the stack.
    bool openTag() {
        char* name = s_ + 1;
        char* p = skipSymbols(name + 1);
        const uint32_t index = newEntry(name, static_cast<size_t>(p - name));
        if (*p == '/') {
            if (p[1] != '>') return false;
            s_ = p + 2;
            return true;
        }
        if (is(*p, SPACE)) {
            p = attributes(p);
            if (!p) return false;
            if (*p == '/') {
                s_ = p + 2;
                return true;
            }
        } else if (*p != '>') {
            return false;
        }
        s_ = p + 1;
        open_.push_back({index, 0, 0, nullptr});
        return true;
    }

    // Attributes after the blank that ends the name; gives the '>' or '/>'
    // that ends the tag, or null.
    char* attributes(char* p) {
        for (;;) {
            p = skipSpace(p);
            if (*p == '>') return p;
            if (*p == '/') return p[1] == '>' ? p : nullptr;
            if (!is(*p, START)) return nullptr;
            char* name = p;
            p = skipSymbols(p + 1);
            const size_t nameLength = static_cast<size_t>(p - name);
            p = skipSpace(p);
            if (*p != '=') return nullptr;
            p = skipSpace(p + 1);
            if (*p != '"' && *p != '\'') return nullptr;
            char* value = p + 1;
            const char* end = attributeValue(value, *p, p);
            if (!end) return nullptr;
            if (is(*p, START)) return nullptr;  // the next attribute needs a blank before it
            doc_.attributes_.push_back({name, value, static_cast<uint32_t>(nameLength),
                                        static_cast<uint32_t>(end - value)});
        }
    }

    // Decodes a quoted value in place: blanks become spaces, a CR LF pair
    // one space. Gives the end of the decoded value and sets `after` past
    // the closing quote; null when the value is not closed.
    static const char* attributeValue(char* value, char quote, char*& after) {
        const char* r = value;
        char* w = value;
        for (;;) {
            const char* q = r;
            while (!is(*q, VALUE_STOP)) ++q;
            w = keep(r, q, w);
            r = q;
            const char c = *r;
            if (c == quote) {
                after = const_cast<char*>(r) + 1;
                return w;
            }
            if (c == 0) return nullptr;
            if (c == '&') {
                if (!decodeEntity(r, w)) return nullptr;
            } else if (c == '"' || c == '\'') {
                *w++ = *r++;
            } else {
                const bool pair = c == '\r' && r[1] == '\n';  // read before w may overwrite it
                *w++ = ' ';
                r += pair ? 2 : 1;
            }
        }
    }

    // Where the next piece of the open element's text is decoded: straight
    // after its text so far while nothing has been read since, else in place.
    char* textDestination(char* piece) {
        Open& o = open_.back();
        const XMLDoc::Entry& e = doc_.entries_[o.index];
        if (e.text && !o.spilled && o.entriesAtText == doc_.entries_.size())
            return const_cast<char*>(e.text) + e.textLength;
        return piece;
    }

    void addText(char* piece, char* w, char* end) {
        Open& o = open_.back();
        XMLDoc::Entry& e = doc_.entries_[o.index];
        if (!e.text) {
            e.text = w;
            e.textLength = static_cast<uint32_t>(end - w);
        } else if (w != piece || (!o.spilled && o.entriesAtText == doc_.entries_.size())) {
            e.textLength = static_cast<uint32_t>(end - e.text);
        } else {
            // A child element lies between the pieces: the joined text is kept aside.
            if (!o.spilled) o.spilled = &doc_.spill_.emplace_back(e.text, e.textLength);
            o.spilled->append(piece, end);
            e.text = o.spilled->data();
            e.textLength = static_cast<uint32_t>(o.spilled->size());
        }
        o.entriesAtText = static_cast<uint32_t>(doc_.entries_.size());
    }

    // Character data up to the next '<'. Blanks alone are not text.
    bool text() {
        char* p = skipSpace(s_);
        if (*p == '<' || *p == 0) {
            s_ = p;
            return true;
        }
        char* piece = s_;
        char* w = textDestination(piece);
        char* const start = w;
        const char* r = piece;
        for (;;) {
            const char* q = r;
            while (!is(*q, TEXT_STOP)) ++q;
            w = keep(r, q, w);
            r = q;
            if (*r == '<') break;
            if (*r == 0) return false;
            if (*r == '&') {
                if (!decodeEntity(r, w)) return false;
            } else {  // CR or CR LF
                *w++ = '\n';
                if (*++r == '\n') ++r;
            }
        }
        s_ = const_cast<char*>(r);
        addText(piece, start, w);
        return true;
    }

    // <![CDATA[...]]> at s_, line ends made "\n".
    bool cdata() {
        char* piece = s_ + 9;
        char* w = textDestination(piece);
        char* const start = w;
        const char* r = piece;
        for (;;) {
            const char* q = r;
            while (!is(*q, CDATA_STOP)) ++q;
            w = keep(r, q, w);
            r = q;
            if (*r == 0) return false;
            if (*r == ']') {
                if (r[1] == ']' && r[2] == '>') break;
                *w++ = *r++;
            } else {
                *w++ = '\n';
                if (*++r == '\n') ++r;
            }
        }
        s_ = const_cast<char*>(r) + 3;
        addText(piece, start, w);
        return true;
    }

    // The end tag must name the innermost open element: its name's bytes
    // (compared a word at a time, the buffer has room), then no more name.
    bool closeTag() {
        const XMLDoc::Entry& e = doc_.entries_[open_.back().index];
        char* p = s_ + 2;
        if (!samePadded(p, base_ + e.name, e.nameLength)) return false;
        p += e.nameLength;
        if (is(*p, SYMBOL)) return false;
        p = skipSpace(p);
        if (*p != '>') return false;
        s_ = p + 1;
        open_.pop_back();
        return true;
    }

    XMLDoc& doc_;
    const char* const base_;
    char* s_;
    std::vector<Open> open_;
};

bool XMLDoc::readInPlace(XMLDoc& doc, size_t size) {
    doc.entries_.reserve(size / 16 + 2);
    doc.attributes_.reserve(size / 96 + 2);
    return XMLDocParser(doc, doc.buffer_.get()).run();
}

}  // namespace project_designer::utils
