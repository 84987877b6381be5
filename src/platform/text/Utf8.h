#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// True when `s` is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValid(std::string_view s);
// A character a text field takes: any printable character of any script,
// never a control character (C0, DEL, C1 with U+0085), a line or paragraph
// separator, a surrogate, a noncharacter, a direction override, embedding or
// isolate, an invisible space, joiner or operator (but the zero-width
// joiner and non-joiner), the byte-order mark or a tag character; a line
// break only with `lineBreaks`.
bool isPrintable(char32_t cp, bool lineBreaks);
// True when `s` is valid UTF-8 of printable characters only.
bool isPrintableText(std::string_view s, bool lineBreaks);
// Decodes UTF-8 leniently: a malformed byte stands for U+FFFD.
std::u32string decode(const std::string& s);
std::string encode(const std::u32string& s);
void append(std::string& out, char32_t cp);
// Number of code points.
size_t length(const std::string& s);
// Byte offset of code point `index` (the byte length when past the end).
size_t offsetOf(const std::string& s, size_t index);
// The code points from `begin` (inclusive) to `end` (exclusive).
std::string substr(const std::string& s, size_t begin, size_t end = std::string::npos);

}  // namespace platform::utf8
