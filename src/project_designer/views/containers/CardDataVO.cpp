/*
 * Holds a card as one or two sides, with the inside at position 0 and the other side at position
 * 1, and looks up a side or its fold sections. Sides are built blank or restored from XML, where
 * they are stored in the reverse order. As lengths are rescaled, originalScale_ keeps the factor
 * that turns them back into the stored ones. Rescaling and saving need sides to exist and throw
 * otherwise.
 */
#include "project_designer/views/containers/CardDataVO.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

void CardDataVO::initBlank(bool singleSided, const model::IDimensionInfo& dimensions,
                           const std::string& orientation,
                           const std::optional<std::vector<double>>& folds) {
    pages_.clear();
    singleSide_ = singleSided;
    originalScale_ = 1;
    width_ = dimensions.width();
    height_ = dimensions.height();
    orientation_ = orientation;
    // An empty fold list is stored as none, so an unfolded card has a single form here.
    folds_ = folds && !folds->empty() ? folds : std::nullopt;

    const double printW = dimensions.getPrintWidth();
    const double printH = dimensions.getPrintHeight();
    for (int side = 0; side < (singleSided ? 1 : 2); ++side) {
        // The last argument marks the inside, which is the first side made and the only one on a
        // single-sided card.
        auto page = std::make_shared<CardPageVO>(width_, height_, this, side == 0);
        page->setEditable(true);
        page->setIndex(side);
        page->setDislpayDimensions(printW, printH);
        page->setPrintDimensions(printW, printH);
        pages_.push_back(page);
        page->initBlank();
    }
}

// Returns null for whatever does not exist, where getPagesForSection throws. A side without
// sections counts as its own section 0, so index 0 gives the side and index 1 gives null.
PageVOPtr CardDataVO::getSectionPage(bool isInsideSection, int index) const {
    if (!isInsideSection && singleSide_) return nullptr;
    const size_t position = isInsideSection ? 0 : 1;
    if (position >= pages_.size()) return nullptr;
    const CardPageVOPtr& side = pages_[position];
    if (side->hasSections() && index >= 0 && static_cast<size_t>(index) < side->sections().size())
        return side->sections()[static_cast<size_t>(index)];
    if (index == 0) return side;
    return nullptr;
}

// Compares addresses, so a copy of a page is not recognised. False covers null and unknown pages
// as well as the other side and its sections; it does not prove that a page belongs to the other
// side.
bool CardDataVO::isInsidePage(const PageVO* page) const {
    if (!page || pages_.empty()) return false;
    if (page == pages_[0].get()) return true;
    if (pages_.size() > 1 && page == pages_[1].get()) return false;
    for (const auto& s : pages_[0]->sections())
        if (page == s.get()) return true;
    return false;
}

std::vector<PageVOPtr> CardDataVO::getPagesForSection(bool inside, int index) const {
    if (pages_.empty()) return {};
    // A single side without sections is returned whatever the arguments are, even when the other
    // side is asked for.
    if (pages_.size() == 1 && !pages_[0]->hasSections()) return {pages_[0]};
    if (inside || pages_.size() == 2) {
        const CardPageVOPtr& side = inside ? pages_[0] : pages_[1];
        if (!side->hasSections()) return {side};
        const auto& sections = side->sections();
        // An index of -1 asks for all sections. With three sections, 0 to 2 give one each, and 3
        // or -2 throws.
        if (index == -1) return std::vector<PageVOPtr>(sections.begin(), sections.end());
        if (index >= 0 && static_cast<size_t>(index) < sections.size())
            return {sections[static_cast<size_t>(index)]};
        throw std::out_of_range("This card only has " + std::to_string(sections.size()) + " sections");
    }
    // Reached only when a folded card with one side is asked for its other side.
    throw std::out_of_range("This is a single sided card");
}

void CardDataVO::rescale(double scale) {
    // Thrown before any value changes, so a failed call leaves the card as it was.
    if (pages_.empty())
        throw std::logic_error(
            "No pages found, call initBlank() or restoreFromXML() before attempting to rescale card");
    // Fold positions are lengths too and scale with the card. After rescale(2) a fold at 100 is at
    // 200 and the factor is 0.5, so getDataXML writes 100 again.
    originalScale_ /= scale;
    width_ *= scale;
    height_ *= scale;
    if (folds_)
        for (double& f : *folds_) f *= scale;
    for (const auto& side : pages_) side->rescalePage(scale);
}

utils::XMLNode CardDataVO::getDataXML(utils::XMLNode parent) const {
    if (pages_.empty())
        throw std::logic_error(
            "No pages found, call initBlank() or restoreFromXML() before any XML data can be generated");
    utils::XMLNode module = parent.appendChild("module");
    XMLUtil::setNumberAttribute(module, "width", width_ * originalScale_);
    XMLUtil::setNumberAttribute(module, "height", height_ * originalScale_);
    XMLUtil::setBoolAttribute(module, "hasFullDesign", hasFullDesign_);
    // Both tests are needed, because restoring a "folds" element without any "fold" child leaves a
    // list that is present but empty.
    if (folds_ && !folds_->empty()) {
        utils::XMLNode folds = module.appendChild("folds");
        XMLUtil::setAttribute(folds, "orientation", orientation_);
        for (double f : *folds_) XMLUtil::appendNumber(folds, "fold", f * originalScale_);
    }
    utils::XMLNode pages = module.appendChild("pages");
    // Writes the last side first, so the inside ends up last, where restoreFromXML expects it. The
    // test reads i before lowering it, so the unsigned counter visits 1, then 0, and stops.
    for (size_t i = pages_.size(); i-- > 0;) pages_[i]->toXML(pages);
    return module;
}

void CardDataVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    originalScale_ = 1;
    width_ = XMLUtil::readNumberAttribute(xml, "width", 0);
    height_ = XMLUtil::readNumberAttribute(xml, "height", 0);
    pages_.clear();
    hasFullDesign_ = XMLUtil::readProperty(xml, "hasFullDesign") == "true";
    if (const utils::XMLElement foldsNode = xml.child("folds")) {
        orientation_ = XMLUtil::readProperty(foldsNode, "orientation");
        std::vector<double> folds;
        for (const utils::XMLElement f : foldsNode.children()) {
            if (f.name() == "fold") folds.push_back(XMLUtil::parseXMLNumber(f.text(), 0));
        }
        folds_ = folds;
    }
    const auto sides = XMLUtil::getList(xml, "pages");
    // The sides are already cleared and the size already replaced at this point, so after this
    // exception the card has no pages until it is built or restored again.
    if (!sides || sides->empty()) throw std::runtime_error("XML format is invalid, no pages list found");
    singleSide_ = sides->size() == 1;
    // Reads from the end, undoing the order used for saving: of two stored pages the second
    // becomes side 0, the inside, and the first becomes side 1.
    for (size_t i = sides->size(); i-- > 0;) {
        const bool inside = pages_.empty();
        auto side = std::make_shared<CardPageVO>(width_, height_, this, inside);
        side->setIndex(static_cast<int32_t>(pages_.size()));
        pages_.push_back(side);
        side->fromXML((*sides)[i]);
        // The print size is taken from the display size, so it can only be set after fromXML.
        side->setPrintDimensions(side->displayWidth(), side->displayHeight());
    }
}

}  // namespace project_designer::views::containers
