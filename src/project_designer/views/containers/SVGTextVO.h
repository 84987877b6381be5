#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project_designer/model/ITransformElementVO.h"
#include "project_designer/views/containers/BasicVO.h"
#include "project_designer/views/containers/SVGStyle.h"
#include "project_designer/views/containers/SVGTSpan.h"

namespace project_designer::views::containers {

// A text of an SVG design template: runs with their styles, placed on the page
// by an affine matrix. An editable text also has a box (width, height in the
// text's own coordinates), an alignment, a label, the template's default text
// and the user's text.
class SVGTextVO final : public BasicVO,
                  public virtual model::ITransformElementVO,
                  public virtual model::IEditableElementVO {
public:
    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_RIGHT = "right";
    static constexpr const char* ALIGN_CENTER = "center";
    // What the text editor stores for an input left empty, so that the text
    // no longer counts as empty.
    static constexpr const char* EMPTY_OUTPUT_TEXT = " ";
    static constexpr const char* NODE_SVG_TEXT = "svg_text";

    explicit SVGTextVO(bool isEditable = false);

    bool isEditable() const { return isEditable_; }
    bool isFullPage() const { return false; }
    std::string type() const override;

    const std::optional<platform::Matrix>& matrix() const override { return matrix_; }
    void setMatrix(std::optional<platform::Matrix> value) override { matrix_ = value; }

    std::string align = ALIGN_LEFT;
    bool ignoreAlign = true;
    double baselineOffset = 0;
    std::string label;
    std::string defaultText;
    std::string text;
    SVGStylePtr style;
    // Set by a renderer that shows a text in its box as laid out, at its own
    // size: its last drawing ran past the box, and what ran past is not
    // shown. Never stored.
    bool cutByBox = false;

    const std::vector<SVGTSpanPtr>& tspans() const { return tspans_; }
    void addTSpan(SVGTSpanPtr span) { tspans_.push_back(std::move(span)); }
    void clearTSpans() { tspans_.clear(); }

    // An editable text whose user text has no characters.
    bool isEmpty() const override;
    // An editable text whose box is higher than 1.9 times its font size (12
    // without a style or with a style that has no size).
    bool isMultiline() const;
    // Multiplies the six matrix entries; box and offsets stay (own coordinates).
    void rescale(double scale) override;

    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const override;
    void restoreFromXML(const utils::XMLSource& xml) override;
    model::IElementVOPtr clone() const override;

private:
    bool isEditable_;
    std::optional<platform::Matrix> matrix_;
    std::vector<SVGTSpanPtr> tspans_;
};

using SVGTextVOPtr = std::shared_ptr<SVGTextVO>;

}  // namespace project_designer::views::containers
