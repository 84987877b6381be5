#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace platform {
class TextField;
}

namespace project_designer::views::containers::holders {

// Renders a template text into a finished display object.
class ISVGTextRenderer {
public:
    using OnComplete = std::function<void(const platform::DisplayObjectPtr& display)>;

    virtual ~ISVGTextRenderer() = default;
    // Calls onComplete exactly once, with the display or none when rendering
    // failed, unless the rendering is withdrawn first.
    virtual void renderText(const std::shared_ptr<SVGTextVO>& text, OnComplete onComplete) = 0;
    // As above, for a text shown `resolution` screen pixels to each of its
    // own units (its holder's scale on the stage): a renderer that draws
    // pixels draws that many, so the text is as sharp as the screen.
    virtual void renderText(const std::shared_ptr<SVGTextVO>& text, double resolution, OnComplete onComplete) {
        (void)resolution;
        renderText(text, std::move(onComplete));
    }
    // Withdraws a pending rendering of that text.
    virtual void cancelRendering(const std::shared_ptr<SVGTextVO>& text) = 0;
};

using ISVGTextRendererPtr = std::shared_ptr<ISVGTextRenderer>;

// The default renderer: lays the text out with the platform's text fields
// (always the embedded "Raleway"; size and colour from the style, 12 and
// black without), each field 2 units inside its own margin so that its text
// starts at the pen and its first baseline lies on the pen's y. Answers
// within renderText and never with none.
//
// An editable text without spans is one word-wrapped field of the box's size
// showing the default text while empty; a text that runs past the box is
// marked cut (SVGTextVO::cutByBox) for the designer to warn of. Otherwise each span is a field at
// the pen (its x and y when numbers, else moved by dx and dy), the pen moving
// on by the field's first line; an editable text with a box is then scaled
// down into the box and aligned in it.
class SVGTextRenderer : public ISVGTextRenderer {
public:
    static constexpr const char* FONT = "Raleway";

    using ISVGTextRenderer::renderText;
    void renderText(const std::shared_ptr<SVGTextVO>& text, OnComplete onComplete) override;
    void cancelRendering(const std::shared_ptr<SVGTextVO>&) override {}

    // A field of the renderer's kind for the style (none: the defaults).
    static std::shared_ptr<platform::TextField> makeField(const SVGStyle* style, const std::string& align);
};

}  // namespace project_designer::views::containers::holders
