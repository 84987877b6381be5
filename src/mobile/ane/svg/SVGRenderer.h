#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/svg/SVGTypes.h"

namespace mobile::ane::svg {

// Facade of the "SVGRenderer" context: draws the texts of SVG design templates
// with the native text engine into image files. Every call answers at once.
class SVGRenderer : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "SVGRenderer";

    SVGRenderer();

    bool registerFont(const std::string& fontFile);
    void unregisterFont(const std::string& fontFile);
    SVGRenderedTextResult renderText(const std::string& text,
                                     const std::optional<SVGTextRenderingParams>& params);
    SVGRenderedTextResult render(const std::vector<TSpan>& tspans, const std::string& file,
                                 const std::optional<TSpanStyle>& baseStyle);

private:
    static SVGRenderedTextResult convert(const NativeValue& answer);
};

}  // namespace mobile::ane::svg

namespace mobile::ane {
using svg::SVGRenderer;
}
