#pragma once

#include <string>
#include <vector>

#include "platform/text/TextField.h"
#include "ui/display/TextDisplay.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace ui_test {

// Whether the whole of a text fits a field of this size and format: its
// lines as high as they are (the leading under the last one is blank), one
// line as wide as it is.
inline bool wholeTextFits(const platform::TextField& shown, const std::string& whole) {
    platform::TextField field;
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setDefaultTextFormat(shown.defaultTextFormat());
    field.setWidth(shown.fieldWidth());
    field.setHeight(shown.fieldHeight());
    field.setText(whole);
    const int lines = field.numLines();
    if (lines <= 1) return field.textWidth() + 4 <= shown.fieldWidth() + 0.5;
    return field.textHeight() - field.getLineMetrics(lines - 1).leading + 4 <= shown.fieldHeight() + 0.5;
}

// The shown texts under `view` cut with "..." although the whole text fits
// the box they are drawn in, each as: "shown" for "whole".
inline void collectCutTextsThatFit(const ::ui::view::View& view, std::vector<std::string>& into) {
    if (!view.visible() || !view.renderedView() || !view.renderedView()->visible()) return;
    if (auto* container = dynamic_cast<const ::ui::view::ViewContainer*>(&view)) {
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto child = container->getViewAt(static_cast<int>(i))) collectCutTextsThatFit(*child, into);
        return;
    }
    auto* text = dynamic_cast<const ::ui::view::TextView*>(&view);
    if (!text || text->isHTML()) return;
    auto display = std::dynamic_pointer_cast<::ui::display::TextDisplay>(text->display());
    if (!display) return;
    const std::string shown = display->textField()->text();
    const std::string ellipsis = ::ui::display::TextDisplay::ELLIPSIS;
    if (shown == text->text() || shown.size() < ellipsis.size() ||
        shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) != 0)
        return;
    if (wholeTextFits(*display->textField(), text->text()))
        into.push_back("\"" + shown + "\" for \"" + text->text() + "\"");
}

inline std::vector<std::string> cutTextsThatFit(const ::ui::view::View& view) {
    std::vector<std::string> found;
    collectCutTextsThatFit(view, found);
    return found;
}

}  // namespace ui_test
