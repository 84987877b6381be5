/*
 * Turns log records into coloured HTML for the screen, plain text for the file and the mail, and a
 * complete mail address. The functions keep no state, and mailAddress() expects its log already in
 * the form plain() gives.
 */
#include "mobile/module/debug/DebugLogText.h"

#include <cstdio>

#include "platform/text/HtmlText.h"
#include "platform/text/Utf8.h"

namespace mobile::module::debug {

using common::util::logging::Log;
using common::util::logging::LogLevel;

namespace {
bool keptAsIs(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c == '@' || c == '-' || c == '_' || c == '.' || c == '*' || c == '+' || c == '/';
}

// The format must consume exactly one unsigned value; a doubled "%%" in it yields the literal
// percent sign.
void appendCode(std::string& out, const char* format, unsigned code) {
    char text[16];  // "%u" and up to eight hex digits
    std::snprintf(text, sizeof text, format, code);
    out += text;
}
}  // namespace

std::string_view DebugLogText::colourOf(const LogLevel& level) {
    if (level == Log::ERROR) return "#FF0000";
    if (level == Log::WARN) return "#FF6A00";
    if (level == Log::INFO) return "#0000FF";
    if (level == Log::DEBUG) return "#007F0E";
    return {};
}

std::string DebugLogText::html(const Lines& lines) {
    std::string out;
    for (const auto& line : lines) {
        // An empty colour marks a level without one, and the line is then written without a font
        // tag.
        const auto colour = colourOf(line.level);
        const std::string text = platform::escapeHtml(line.message);
        if (colour.empty()) out += text + "<br/>";
        else out += "<font color='" + std::string(colour) + "'>" + text + "</font><br/>";
    }
    return out;
}

std::string DebugLogText::plain(const Lines& lines) {
    std::string out;
    for (const auto& line : lines) out += line.message + "\n";
    return out;
}

// For example, a space becomes "%20", U+00E9 becomes "%E9" and U+20AC becomes "%u20AC".
std::string DebugLogText::escape(std::string_view utf8) {
    std::string out;
    for (char32_t c : platform::utf8::decode(std::string(utf8))) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            appendCode(out, "%%%02X", c);
        } else if (c <= 0xFFFF) {
            appendCode(out, "%%u%04X", c);
        } else {
            // Beyond U+FFFF a character is written as a surrogate pair. U+1F600 gives v = 0xF600,
            // whose upper part 0x3D makes D83D and whose lower ten bits 0x200 make DE00:
            // "%uD83D%uDE00".
            const char32_t v = c - 0x10000;
            appendCode(out, "%%u%04X", 0xD800 + (v >> 10));
            appendCode(out, "%%u%04X", 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

// The recipients go in unchanged, so they must already have the form an address needs. Line breaks
// in the body become "%0A".
std::string DebugLogText::mailAddress(const std::string& recipients, const std::string& information,
                                      const std::string& plainLog) {
    return "mailto:" + recipients + "?subject=" + escape("LOG Brisola Mobile") + "&body=" +
           escape(information + "\n\n" + plainLog);
}

}  // namespace mobile::module::debug
