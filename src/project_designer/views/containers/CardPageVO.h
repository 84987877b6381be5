#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/views/containers/CardSectionPageVO.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::containers {

class CardDataVO;
class CardPageVO;
using CardPageVOPtr = std::shared_ptr<CardPageVO>;

// One printed side of a greeting card. A folded side is divided into
// sections (panels); elements are given for the whole side and split into the
// sections, and merged back when the side is written.
class CardPageVO : public PageVO {
public:
    CardPageVO(double width, double height, CardDataVO* card, bool isInside);

    CardDataVO* card() const { return card_; }
    // Empty when the card has no folds.
    const std::vector<CardSectionPageVOPtr>& sections() const { return sections_; }
    bool hasSections() const { return !sections_.empty(); }
    // Puts a section in the place of section `index`, this page becoming its
    // parent (the design module writes a saved edit back); nothing for an
    // index out of range.
    void replaceSection(size_t index, CardSectionPageVOPtr section) {
        if (index >= sections_.size() || !section) return;
        section->setParent(this);
        sections_[index] = std::move(section);
    }
    bool isInisde() const { return isInisde_; }

    // Centres the side in its display area and creates its sections.
    void initBlank();
    // Margin (bleed plus trim) along the fold axis.
    double axisMargin() const;

    bool isUsingTemplate() const override;
    bool hasContent() const override;
    bool isImageUsed(int32_t imageId) const override;

    void updateHolders(const ElementList& newHolders, TemplateVOPtr templateVO = nullptr) override;
    // Written into text, a sectioned side gives no node back (it is written
    // whole at once).
    utils::XMLNode toXML(utils::XMLNode parent) const override;
    void fromXML(const utils::XMLSource& xml) override;
    // The side, then its sections.
    void rescalePage(double scale) override;

protected:
    PageVOPtr createInstance() const override;
    void copyData(PageVO& clone, bool cloneHolders) const override;

private:
    pugi::xml_node buildSectionedXML(pugi::xml_node parent) const;
    void centre();
    void createSections();

    CardDataVO* card_;
    bool isInisde_;
    std::vector<CardSectionPageVOPtr> sections_;
};

}  // namespace project_designer::views::containers
