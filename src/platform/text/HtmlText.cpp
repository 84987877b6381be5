/*
 * Converts HTML text to styled runs and back. parseHtmlText cuts the source into text, comments
 * and tags, and feeds text and tags in source order to a Builder. The Builder keeps a stack of
 * formats: an opening tag pushes a changed copy of the top one, a closing tag drops back below it,
 * and text takes the format on top. A closed paragraph is only noted in a flag until more text
 * arrives. In the other direction toHtmlText splits the runs at line feeds and gives each piece
 * its own font tag.
 */
#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// UTF-8 bytes above 0x7F are where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

struct Tag {
    std::string name;  // lower case, without "/"
    bool closing = false;
    bool selfClosing = false;
    // A repeated attribute keeps its last value.
    std::map<std::string, std::string> attrs;  // names in lower case
};

std::string decodeEntities(const std::string& s);

// Parses the inside of "<...>".
Tag parseTag(const std::string& body) {
    Tag t;
    size_t i = 0, n = body.size();
    auto skipWs = [&] {
        while (i < n && std::isspace((unsigned char)body[i])) ++i;
    };
    skipWs();
    if (i < n && body[i] == '/') {
        t.closing = true;
        ++i;
    }
    size_t start = i;
    while (i < n && !std::isspace((unsigned char)body[i]) && body[i] != '/' && body[i] != '>') ++i;
    t.name = lower(body.substr(start, i - start));
    // Each pass reads one attribute or one slash. A slash between attributes marks the tag as
    // self-closing wherever it stands.
    for (;;) {
        skipWs();
        if (i >= n) break;
        if (body[i] == '/') {
            t.selfClosing = true;
            ++i;
            continue;
        }
        start = i;
        while (i < n && !std::isspace((unsigned char)body[i]) && body[i] != '=' && body[i] != '/') ++i;
        std::string name = lower(body.substr(start, i - start));
        skipWs();
        std::string value;
        if (i < n && body[i] == '=') {
            ++i;
            skipWs();
            // A quoted value may hold blanks and slashes; without its end quote it runs to the end
            // of the body. An unquoted one ends at white space only, so the slashes of an address
            // stay in it.
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                start = i;
                while (i < n && body[i] != q) ++i;
                value = body.substr(start, i - start);
                if (i < n) ++i;
            } else {
                start = i;
                while (i < n && !std::isspace((unsigned char)body[i])) ++i;
                value = body.substr(start, i - start);
            }
        }
        if (name.empty()) {
            if (i < n) ++i;  // a stray character
            continue;
        }
        // Entities are decoded after the value has been cut out, so a &quot; inside it cannot end
        // it early.
        t.attrs[name] = decodeEntities(value);
    }
    return t;
}

// Decodes in a single pass: "&amp;lt;" becomes "&lt;" and is not decoded again. When an entity is
// not recognised only its "&" is copied, and the loop goes on with the next character, so the
// source text survives unchanged.
std::string decodeEntities(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        size_t semi = s.find(';', i);
        // The name between "&" and ";" may have up to 9 characters, enough for "#x10FFFF". The
        // limit keeps a lone "&" from pairing with a semicolon far behind it.
        if (semi == std::string::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        std::string name = s.substr(i + 1, semi - i - 1);
        std::string ln = lower(name);
        char32_t cp = 0;
        if (ln == "amp") cp = '&';
        else if (ln == "lt") cp = '<';
        else if (ln == "gt") cp = '>';
        else if (ln == "quot") cp = '"';
        else if (ln == "apos") cp = '\'';
        else if (ln == "nbsp") cp = 0xA0;
        else if (!ln.empty() && ln[0] == '#') {
            // The name is already in lower case, so "&#X41;" takes the hexadecimal branch too. The
            // digits must reach the end of the name; otherwise cp stays 0, which stands for "not
            // decoded".
            const char* digits = ln.c_str() + 1;
            int base = 10;
            if (*digits == 'x') {
                base = 16;
                ++digits;
            }
            char* end = nullptr;
            long v = std::strtol(digits, &end, base);
            if (end && *end == '\0' && end != digits && v > 0 && v <= 0x10FFFF) cp = static_cast<char32_t>(v);
        }
        if (cp == 0) {
            out += '&';
            continue;
        }
        utf8::append(out, cp);
        // The loop's own increment then steps over the semicolon.
        i = semi;
    }
    return out;
}

// Leaves `out` untouched on failure, so callers can pass the inherited colour directly. The digits
// are read as one hexadecimal number: "#FF" gives 0x0000FF.
bool parseColor(const std::string& v, uint32_t& out) {
    std::string s = v;
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    else if (s.size() > 2 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)) s = s.substr(2);
    if (s.empty() || s.size() > 6) return false;
    char* end = nullptr;
    unsigned long c = std::strtoul(s.c_str(), &end, 16);
    if (!end || *end != '\0') return false;
    out = static_cast<uint32_t>(c) & 0xFFFFFF;
    return true;
}

// Reads the leading number and ignores what follows, so "12px" gives 12. `out` changes only on
// success.
bool parseNumber(const std::string& v, double& out) {
    char* end = nullptr;
    const char* s = v.c_str();
    double d = std::strtod(s, &end);
    if (end == s) return false;
    out = d;
    return true;
}

// Collects the styled text. Calls to text() and tag() must come in source order, since the white
// space and paragraph flags carry over between them; finish() comes last because it moves the
// result out.
class Builder {
public:
    Builder(const CharFormat& base, const HtmlTextOptions& options) : options_(options) {
        // The bottom level holds the base format. pop() never removes it, so stack_.back() is
        // valid even after surplus closing tags.
        stack_.push_back({"", base});
    }

    void text(const std::string& raw) {
        std::string s = decodeEntities(raw);
        std::string piece;
        for (size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            bool ws = c == ' ' || c == '\t' || c == '\n' || c == '\r';
            if (options_.condenseWhite && ws) {
                // The flag outlives the call, so "a <b> b" keeps one blank across the tag. Blanks
                // that open a paragraph are dropped; piece is tested as well because atStart_
                // changes only once text is emitted.
                if (!lastWasSpace_ && !(atParagraphStart() && piece.empty())) piece += ' ';
                lastWasSpace_ = true;
                continue;
            }
            lastWasSpace_ = false;
            // Reached only without condenseWhite. "\r\n" counts as one break, and since entities
            // are decoded first, a "&#10;" breaks the paragraph like a raw line feed.
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                if (options_.multiline) {
                    emit(piece);
                    piece.clear();
                    breakParagraph();
                } else {
                    piece += ' ';
                }
                continue;
            }
            piece += c;
        }
        emit(piece);
    }

    void tag(const Tag& t) {
        const std::string& n = t.name;
        if (n == "br") {
            if (options_.multiline) breakParagraph();
            return;
        }
        if (t.closing) {
            // The break is only noted here, and emit() or startParagraph() writes it when
            // something follows. "<p>a</p><p>b</p>" therefore gives "a\nb", with no empty
            // paragraph at the end.
            if (n == "p" || n == "li") pendingBreak_ = true;
            if (n == "ul") pendingBreak_ = true;
            pop(n);
            return;
        }
        // Works on a copy of the innermost format, so nested tags add up and closing one restores
        // what was there before.
        CharFormat f = stack_.back().format;
        if (n == "b" || n == "strong") {
            f.bold = true;
        } else if (n == "i" || n == "em") {
            f.italic = true;
        } else if (n == "u") {
            f.underline = true;
        } else if (n == "font") {
            if (auto it = t.attrs.find("face"); it != t.attrs.end() && !it->second.empty()) {
                std::string face = it->second;
                if (auto comma = face.find(','); comma != std::string::npos) face = face.substr(0, comma);
                f.font = face;
            }
            if (auto it = t.attrs.find("size"); it != t.attrs.end()) {
                double v;
                if (parseNumber(it->second, v)) {
                    // A sign makes the size relative to the enclosing format, not to the base:
                    // inside size 12, "+2" gives 14, and "-20" stops at 1.
                    bool rel = !it->second.empty() && (it->second[0] == '+' || it->second[0] == '-');
                    f.size = std::max(1.0, rel ? f.size + v : v);
                }
            }
            if (auto it = t.attrs.find("color"); it != t.attrs.end()) parseColor(it->second, f.color);
            if (auto it = t.attrs.find("letterspacing"); it != t.attrs.end()) parseNumber(it->second, f.letterSpacing);
        } else if (n == "a") {
            if (auto it = t.attrs.find("href"); it != t.attrs.end()) f.url = it->second;
            if (auto it = t.attrs.find("target"); it != t.attrs.end()) f.target = it->second;
        } else if (n == "p") {
            // Must come before the new level is pushed: a line feed written here belongs to the
            // outer format.
            startParagraph();
            if (auto it = t.attrs.find("align"); it != t.attrs.end())
                if (auto a = textAlignFromName(it->second)) f.align = *a;
        } else if (n == "li") {
            startParagraph();
            f.bullet = true;
        } else if (n == "ul") {
            startParagraph();
        } else if (n == "textformat") {
            double v;
            if (auto it = t.attrs.find("leading"); it != t.attrs.end() && parseNumber(it->second, v)) f.leading = v;
            if (auto it = t.attrs.find("indent"); it != t.attrs.end() && parseNumber(it->second, v)) f.indent = v;
            if (auto it = t.attrs.find("leftmargin"); it != t.attrs.end() && parseNumber(it->second, v))
                f.leftMargin = v;
            if (auto it = t.attrs.find("blockindent"); it != t.attrs.end() && parseNumber(it->second, v))
                f.leftMargin += v;
            if (auto it = t.attrs.find("rightmargin"); it != t.attrs.end() && parseNumber(it->second, v))
                f.rightMargin = v;
        } else if (n != "span") {
            // No level is pushed, so the matching closing tag finds nothing in pop(). A span falls
            // through and does get a level.
            return;  // unknown or empty elements (img, ...) change nothing
        }
        // A self-closing tag has no content, so its format is discarded; a paragraph it started
        // remains.
        if (!t.selfClosing) stack_.push_back({n, f});
    }

    StyledText finish() {
        out_.normalize();
        return std::move(out_);
    }

private:
    struct Level {
        std::string tag;
        CharFormat format;
    };

    bool atParagraphStart() const { return atStart_; }
    // Empty pieces return before the pending break is looked at, so the break waits for real text.
    void emit(const std::string& piece) {
        if (piece.empty()) return;
        if (pendingBreak_) {
            pendingBreak_ = false;
            if (!atParagraphStart()) out_.append("\n", stack_.back().format);
        }
        out_.append(piece, stack_.back().format);
        atStart_ = false;
    }
    // Clearing the pending flag merges a closed paragraph with the break that follows:
    // "a</p><br>b" gets one line feed, not two.
    void breakParagraph() {
        pendingBreak_ = false;
        out_.append("\n", stack_.back().format);
        lastWasSpace_ = false;
        atStart_ = true;
    }
    void startParagraph() {
        if (!atParagraphStart()) breakParagraph();
        pendingBreak_ = false;
    }
    // Searches from the innermost level and drops the match with all that was opened inside it:
    // after "<b><i>x</b>" neither bold nor italic is left. Without a match nothing changes.
    void pop(const std::string& name) {
        for (size_t i = stack_.size(); i-- > 1;) {
            if (stack_[i].tag == name) {
                stack_.resize(i);
                return;
            }
        }
    }

    HtmlTextOptions options_;
    std::vector<Level> stack_;
    StyledText out_;
    bool pendingBreak_ = false;
    bool lastWasSpace_ = false;
    bool atStart_ = true;
};

}  // namespace

StyledText parseHtmlText(const std::string& html, const CharFormat& base, const HtmlTextOptions& options) {
    Builder b(base, options);
    size_t i = 0;
    while (i < html.size()) {
        size_t lt = html.find('<', i);
        if (lt == std::string::npos) {
            b.text(html.substr(i));
            break;
        }
        if (lt > i) b.text(html.substr(i, lt - i));
        // Tested before the search for ">", because a comment may contain one. An unclosed comment
        // swallows the rest of the source.
        if (html.compare(lt, 4, "<!--") == 0) {
            size_t end = html.find("-->", lt + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        // The first ">" ends the tag, even within quotes. escapeHtml writes ">" as an entity, so
        // values from toHtmlText can be read back.
        size_t gt = html.find('>', lt + 1);
        // A "<" that opens no tag is text.
        if (gt == std::string::npos || lt + 1 >= html.size() ||
            !(std::isalpha((unsigned char)html[lt + 1]) || html[lt + 1] == '/' || html[lt + 1] == '!')) {
            b.text("&lt;");
            i = lt + 1;
            continue;
        }
        std::string body = html.substr(lt + 1, gt - lt - 1);
        // Declarations such as <!DOCTYPE> are skipped.
        if (!body.empty() && body[0] != '!') b.tag(parseTag(body));
        i = gt + 1;
    }
    return b.finish();
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // Bytes of multi-byte UTF-8 characters pass through here, as none of them equals an
            // ASCII character.
            default: out += c;
        }
    }
    return out;
}

std::string toHtmlText(const StyledText& text) {
    std::string out;
    char hex[8];
    auto openPara = [&](const CharFormat& f) {
        out += "<P ALIGN=\"";
        std::string a = textAlignName(f.align);
        std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::toupper(c); });
        out += a + "\">";
    };
    bool paraOpen = false;
    auto writeRun = [&](const std::string& piece, const CharFormat& f) {
        // The paragraph opens with its first piece, whose format sets the alignment. paraOpen
        // lasts across runs, so a paragraph made of several runs gets one P element.
        if (!paraOpen) {
            openPara(f);
            paraOpen = true;
        }
        std::snprintf(hex, sizeof hex, "%06X", f.color & 0xFFFFFF);
        char size[32];
        std::snprintf(size, sizeof size, "%g", f.size);
        out += "<FONT FACE=\"" + escapeHtml(f.font) + "\" SIZE=\"" + size + "\" COLOR=\"#" + hex + "\">";
        if (!f.url.empty()) out += "<A HREF=\"" + escapeHtml(f.url) + "\">";
        if (f.bold) out += "<B>";
        if (f.italic) out += "<I>";
        if (f.underline) out += "<U>";
        out += escapeHtml(piece);
        if (f.underline) out += "</U>";
        if (f.italic) out += "</I>";
        if (f.bold) out += "</B>";
        if (!f.url.empty()) out += "</A>";
        out += "</FONT>";
    };
    for (auto& r : text.runs()) {
        size_t start = 0;
        for (;;) {
            size_t nl = r.text.find('\n', start);
            std::string piece = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!piece.empty()) writeRun(piece, r.format);
            if (nl == std::string::npos) break;
            // A line feed with no text before it still writes an empty paragraph: "a\n\nb" gives
            // three.
            if (!paraOpen) openPara(r.format);
            out += "</P>";
            paraOpen = false;
            start = nl + 1;
        }
    }
    // Closes a last paragraph that has no line feed. After a final line feed nothing is open, so
    // no extra paragraph appears.
    if (paraOpen) out += "</P>";
    return out;
}

}  // namespace platform
