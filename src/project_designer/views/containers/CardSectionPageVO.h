#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "platform/display/Geometry.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::containers {

class CardPageVO;
class CardSectionPageVO;
using CardSectionPageVOPtr = std::shared_ptr<CardSectionPageVO>;

// One panel of a folded card side: a design page of its own whose elements are
// converted to and from the whole side's coordinates.
class CardSectionPageVO : public PageVO {
public:
    CardSectionPageVO(double width, double height, CardPageVO* parent);

    CardPageVO* parent() const { return parent_; }
    void setParent(CardPageVO* value) { parent_ = value; }

    // Whatever background is set is turned into a movable background fitted
    // to the section.
    bool requireFittedBackground() const override { return true; }
    // The end panels' background stops at the fold and covers the outer bleed.
    platform::Rectangle backgroundArea() const override;

    // The elements in whole-side coordinates, a movable background first.
    ElementList getCorrectedHolders() const;
    // Reads stored whole-side entries ("holder"/"full_image" and "svg_text"
    // elements) into section coordinates and takes them with the template.
    void restoreFromCorrectedHoldersXML(const std::vector<utils::XMLElement>& holdersList,
                                        const std::vector<utils::XMLElement>& svgTextsList,
                                        TemplateVOPtr templateVO);

    // Section to side coordinates (side to section when restoring); none when
    // no correction applies.
    std::optional<platform::Matrix> getCorrectionMatrix(bool isHorizontal, bool isRestoring) const;

    bool isFirstSection() const;
    bool isLastSection() const;

protected:
    PageVOPtr createInstance() const override;

private:
    CardPageVO* parent_;
};

}  // namespace project_designer::views::containers
