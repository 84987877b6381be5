#pragma once

#include <string>

#include "platform/text/StyledText.h"

namespace platform {

// Reads the HTML subset of the runtime's text fields into styled text:
// <b>, <i>, <u> (also <strong>, <em>), <font face size color letterSpacing>
// (size absolute or "+n"/"-n"), <a href target>, <p align>, <br>, <li> (a
// bulleted paragraph) inside <ul>, <textformat leading indent leftmargin
// rightmargin blockindent>, <span> (no effect) and the entities &amp; &lt; &gt;
// &quot; &apos; &nbsp; and &#n; / &#xn;. Unknown tags are dropped and their
// content kept; broken markup never fails.
//
// Raw line breaks in the source are paragraph breaks in a multiline field and
// blanks otherwise; with `condenseWhite` every run of white space is one blank.
struct HtmlTextOptions {
    bool multiline = true;
    bool condenseWhite = false;
};

StyledText parseHtmlText(const std::string& html, const CharFormat& base, const HtmlTextOptions& options = {});

// Writes styled text back as HTML in the runtime's style (<p align><font ...>).
std::string toHtmlText(const StyledText& text);

// "&", "<", ">", '"' as entities.
std::string escapeHtml(const std::string& text);

}  // namespace platform
