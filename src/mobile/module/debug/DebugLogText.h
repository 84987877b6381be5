#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "common/util/logging/Log.h"

namespace mobile::module::debug {

// The forms of the log history that the debug overlay shows, saves and mails.
struct DebugLogText {
    using Lines = std::deque<common::util::logging::LogRecord>;

    // The HTML colour of a level's lines: ERROR #FF0000, WARN #FF6A00, INFO
    // #0000FF, DEBUG #007F0E; none for VERBOSE.
    static std::string_view colourOf(const common::util::logging::LogLevel& level);
    // Each line as "<font color='C'>text</font><br/>" (VERBOSE: "text<br/>"),
    // oldest first. The text is HTML-escaped, so markup quoted in a line
    // stays text.
    static std::string html(const Lines& lines);
    // Each line's text followed by "\n".
    static std::string plain(const Lines& lines);
    // The text percent-encoded as a script's escape() does: ASCII letters and
    // digits and "@-_.*+/" stay; other characters up to U+00FF become "%XX",
    // the others "%uXXXX" per UTF-16 unit (upper-case hexadecimal).
    static std::string escape(std::string_view utf8);
    // "mailto:" + recipients + "?subject=" + escape("LOG Brisola Mobile") +
    // "&body=" + escape(information + "\n\n" + plain log).
    static std::string mailAddress(const std::string& recipients, const std::string& information,
                                   const std::string& plainLog);
};

}  // namespace mobile::module::debug
