/*
 * Keeps the picture address of a movable page element next to the box it inherits from BasicVO.
 * The writing, reading and cloning methods implement the common element interface, so code that
 * holds model::IElementVOPtr can handle it without knowing the class.
 */
#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <string>

#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/BasicVO.h"

namespace project_designer::views::containers {

// A clip-art picture put on the page by a design template.
class EmbellishmentVO final : public BasicVO, public virtual model::IMovableElementVO {
public:
    // The box starts at 0 by 0, so a real size has to be set or restored after construction.
    explicit EmbellishmentVO(std::string url = "") : BasicVO(0, 0), url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    void setUrl(const std::string& value) { url_ = value; }

    std::string type() const override;
    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const override;
    void restoreFromXML(const utils::XMLSource& xml) override;
    model::IElementVOPtr clone() const override;

private:
    std::string url_;
};

using EmbellishmentVOPtr = std::shared_ptr<EmbellishmentVO>;

}  // namespace project_designer::views::containers
