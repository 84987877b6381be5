#pragma once

#include <string>

namespace project_designer::views::containers {
class SVGTextVO;
}

namespace mobile::module::product::view::controls {

// The rules of the template-text editor's input and of its Save. A text of
// one space marks a text the user cleared: it opens as an empty input and is
// what an empty input saves, so a cleared text is no longer a missing one.
struct TextEditing {
    static constexpr const char* CLEARED = " ";

    // What the input shows: the default text for a text never filled, nothing
    // for a cleared one, else the text.
    static std::string openingText(const project_designer::views::containers::SVGTextVO& text);
    // A text never filled opens with its prefilled default selected.
    static bool selectsAll(const project_designer::views::containers::SVGTextVO& text);
    // The input's alignment: "right", "center" or "left".
    static std::string inputAlign(const project_designer::views::containers::SVGTextVO& text);
    // Saves the input into the element when it differs from its text: the
    // text (an empty input as CLEARED), no pre-laid-out spans, the element's
    // own alignment. False, with nothing changed, otherwise; the caller then
    // neither redraws nor reports a change.
    static bool save(project_designer::views::containers::SVGTextVO& text, const std::string& input);
};

}  // namespace mobile::module::product::view::controls
