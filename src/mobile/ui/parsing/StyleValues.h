#pragma once

#include <string>
#include <string_view>

#include "mobile/ui/parsing/DialectTable.h"
#include "ui/style/Style.h"

namespace mobile::ui::parsing {

// Sets the properties of one sheet entry or dialect block on a style or on
// one of its states. Values are converted by the property's form:
//   colour      "#10986a"; "none" and "transparent" are -1
//   fraction    alpha, backgroundAlpha, borderAlpha (1 when no number)
//   size        pixels, "mm" or a range; size, errorSize, thickness and
//               arrowSize may add "," and a leading
//   boolean     "true", "TRUE" or "1"
//   constant    borderPosition, borderStyle, contentAlign, align
//   lists       border and cornerRadius (top, bottom, left, right; corners
//               top left, top right, bottom left, bottom right)
//   sides       borderTop..., cornerTopLeft...: applied after the others,
//               so they win over a list of the same entry
//   text        font, backgroundAsset
// A value "$(Block.property)" is looked up in `dialect` first (null: no
// dialect, so every reference fails). Border and corner records are
// immutable and always replaced, so shared records, a state's style and the
// style a copy came from never change.
//
// Errors (std::invalid_argument): "Unsupported style property 'p'" (also
// for a property the style's type lacks), the dialect's Object/Property
// errors and the constant errors of Parser.
class StyleProperties {
public:
    // The style itself, or its state `state` (created when missing).
    StyleProperties(::ui::style::StylePtr style, std::string state, const DialectTable* dialect);

    void set(const std::string& name, const std::string& value);
    // Applies the remembered border sides and corners; call once at the end.
    void finish();

    // The number a dialect value gives code (a colour for "#...", else
    // Parser::valueToNumber).
    static double getStyleValue(std::string_view value);
    static int colourValue(std::string_view value);

private:
    void store(const std::string& name, ::ui::style::StyleValue value);
    ::ui::geom::BoundsPtr currentBorder() const;
    ::ui::geom::CornersPtr currentCorners() const;

    ::ui::style::StylePtr style_;
    std::string state_;
    const DialectTable* dialect_;
    std::vector<std::pair<std::string, int>> borderSides_;
    std::vector<std::pair<std::string, int>> corners_;
};

}  // namespace mobile::ui::parsing
