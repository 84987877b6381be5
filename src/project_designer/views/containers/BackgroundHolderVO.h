#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cstdint>
#include <memory>
#include <string>

#include "project_designer/model/IElementVO.h"

namespace project_designer::views::containers {

class BackgroundHolderVO;
using BackgroundHolderVOPtr = std::shared_ptr<BackgroundHolderVO>;

// A page's fixed background: a solid colour ("0xRRGGBB") or a picture.
class BackgroundHolderVO : public virtual model::IElementVO {
public:
    // The text goes to hexColor for the colour kind and to url for the picture kind.
    explicit BackgroundHolderVO(const std::string& background = "", bool isSolidColor = true);

    // Address of the picture; empty when none.
    const std::string& url() const { return url_; }
    // The colour as a 24-bit number; 0 when hexColor is not a number.
    uint32_t color() const;
    // The colour text, "0x" and six hexadecimal digits; empty when none.
    const std::string& hexColor() const { return hexColor_; }
    bool isSolidColor() const { return isSolidColor_; }
    double alpha() const { return alpha_; }
    void setAlpha(double value) { alpha_ = value; }

    std::string type() const override;
    virtual void setUrl(const std::string& value);
    // Copies url, hexColor, isSolidColor and alpha.
    virtual void copyFrom(const BackgroundHolderVO& bg);
    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const override;
    void restoreFromXML(const utils::XMLSource& xml) override;
    model::IElementVOPtr clone() const override;

    // hexColor read as a number: "0x" marks hexadecimal digits, anything that
    // is not a number gives 0.
    static uint32_t parseColor(const std::string& text);

protected:
    std::string url_;
    std::string hexColor_;
    bool isSolidColor_;
    double alpha_ = 1;
};

}  // namespace project_designer::views::containers
