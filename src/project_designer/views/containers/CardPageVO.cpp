/*
 * Splits the elements of a card side among its fold panels and joins them again for storage. On
 * the way in, from updateHolders or from stored XML, elements are moved from side to panel
 * coordinates. On the way out each panel hands back its elements in side coordinates, and those
 * sharing a positive id become one entry with a list of panel numbers. Panels are made from the
 * card's fold list after the side is centred, because their margin comes from the centred
 * position. A side without panels falls back to the plain page behaviour.
 */
#include "project_designer/views/containers/CardPageVO.h"

#include <pugixml.hpp>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace project_designer::views::containers {

using utils::TransformationUtil;
using utils::XMLUtil;

namespace {

int32_t elementId(const model::IElementVO& e) {
    if (const auto* basic = dynamic_cast<const BasicVO*>(&e)) return basic->id();
    if (const auto* bg = dynamic_cast<const BackgroundMovableVO*>(&e)) return bg->id();
    return 0;
}

// The stacking depth, when the element has one of 0 or more.
std::optional<int32_t> elementDepth(const model::IElementVO& e) {
    if (const auto* basic = dynamic_cast<const BasicVO*>(&e); basic && basic->depth() >= 0)
        return basic->depth();
    return std::nullopt;
}

// These elements may land in several panels as clones; any other element ends up in one panel at
// most. An element with bounds is still copied just to the panels it reaches, as updateHolders
// decides.
bool isCopiedIntoEverySection(const model::IElementVOPtr& e) {
    return std::dynamic_pointer_cast<EmbellishmentVO>(e) || std::dynamic_pointer_cast<BackgroundHolderVO>(e);
}

// The section positions named by a stored entry's "pageSection" ("0" when absent).
std::vector<int> sectionsOf(const utils::XMLElement& node) {
    std::vector<int> result;
    const std::string text = XMLUtil::readProperty(node, "pageSection", "0");
    size_t start = 0;
    // Parts that do not parse as a number are dropped, so "0,2" gives 0 and 2. The numbers are not
    // checked against the panel count here.
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const double n = XMLUtil::parseXMLNumber(part, std::nan(""));
        if (!std::isnan(n)) result.push_back(XMLUtil::toInt(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return result;
}

}  // namespace

CardPageVO::CardPageVO(double width, double height, CardDataVO* card, bool isInside)
    : PageVO(width, height), card_(card), isInisde_(isInside) {
    setIsPreviewed(true);
}

// Half the difference between finished and display size, so a larger display area gives a negative
// position: width 200 with display width 206 puts displayX at -3.
void CardPageVO::centre() {
    setDisplayX((width_ - displayWidth()) / 2);
    setDisplayY((height_ - displayHeight()) / 2);
}

// Meaningful once centre has run, as it flips the sign of the centred position: displayX -3 gives
// a margin of 3.
double CardPageVO::axisMargin() const {
    const bool horizontal = card_ && card_->isHorizontal();
    return horizontal ? -displayY() : -displayX();
}

void CardPageVO::initBlank() {
    centre();
    createSections();
}

// Rebuilds the panels from the fold positions, n folds giving n + 1 panels; without a fold list
// there are none. The side's display size and position must be set first.
void CardPageVO::createSections() {
    sections_.clear();
    if (!card_ || !card_->folds()) return;
    const bool horizontal = card_->isHorizontal();
    const double m = axisMargin();
    const std::vector<double>& folds = *card_->folds();
    const size_t count = folds.size() + 1;
    double start = 0;
    for (size_t k = 0; k < count; ++k) {
        const double end = k < folds.size() ? folds[k] : (horizontal ? card_->height() : card_->width());
        const double span = end - start;
        const double finishedW = horizontal ? card_->width() : span;
        const double finishedH = horizontal ? span : card_->height();
        // The first and last panels get the margin at both ends of the axis, also at the fold;
        // inner panels get none. With width 300, folds at 100 and 200 and margin 3, the display
        // widths are 106, 100 and 106.
        const bool endSection = k == 0 || k == count - 1;
        const double axisSize = endSection ? span + 2 * m : span;
        const double displayW = horizontal ? displayWidth() : axisSize;
        const double displayH = horizontal ? axisSize : displayHeight();

        auto section = std::make_shared<CardSectionPageVO>(finishedW, finishedH, this);
        section->setEditable(true);
        section->setDislpayDimensions(displayW, displayH);
        section->setPrintDimensions(displayW, displayH);
        section->setDisplayX((finishedW - displayW) / 2);
        section->setDisplayY((finishedH - displayH) / 2);
        // On the outside side the panel made first gets the highest index and each later one goes
        // in front of it. Either way a panel's place in the vector equals its index, which
        // isLastSection and fromXML rely on.
        if (isInisde_) {
            section->setIndex(static_cast<int32_t>(k));
            sections_.push_back(section);
        } else {
            section->setIndex(static_cast<int32_t>(folds.size() - k));
            sections_.insert(sections_.begin(), section);
        }
        start = end;
    }
}

// Once there are panels the answer comes from them, one being enough; the base page is not asked.
bool CardPageVO::isUsingTemplate() const {
    if (sections_.empty()) return PageVO::isUsingTemplate();
    for (const auto& s : sections_)
        if (s->isUsingTemplate()) return true;
    return false;
}

bool CardPageVO::hasContent() const {
    if (sections_.empty()) return PageVO::hasContent();
    for (const auto& s : sections_)
        if (s->hasContent()) return true;
    return false;
}

bool CardPageVO::isImageUsed(int32_t imageId) const {
    if (sections_.empty()) return PageVO::isImageUsed(imageId);
    for (const auto& s : sections_)
        if (s->isImageUsed(imageId)) return true;
    return false;
}

// Works in two passes: the first decides which panels take each element, the second moves the
// elements into panel coordinates and hands them over. Elements that are not cloned are changed in
// place, so the caller's objects end up in panel coordinates.
void CardPageVO::updateHolders(const ElementList& newHolders, TemplateVOPtr templateVO) {
    if (sections_.empty()) {
        PageVO::updateHolders(newHolders, std::move(templateVO));
        return;
    }
    const bool horizontal = card_->isHorizontal();
    const double m = axisMargin();
    const size_t n = newHolders.size();

    // Bounds on the side, computed once. An element without bounds (a fixed
    // background) covers the whole side.
    std::vector<std::optional<platform::Rectangle>> bounds(n);
    for (size_t i = 0; i < n; ++i) bounds[i] = TransformationUtil::getTransformedBounds(*newHolders[i]);

    std::vector<std::vector<bool>> member(n, std::vector<bool>(sections_.size(), false));
    std::vector<int> owner(n, -1);
    std::vector<double> ownerReach(n, 0);

    double start = 0;
    for (size_t p = 0; p < sections_.size(); ++p) {
        const auto& section = sections_[p];
        const bool endSection = p == 0 || p == sections_.size() - 1;
        const double axisSize = horizontal ? section->displayHeight() : section->displayWidth();
        // Display areas overlap at the folds, so an end panel is counted without its fold-side
        // margin. Two panels of 106 with margin 3 cover 0 to 103 and 103 to 206 on the side.
        const double farBoundary = start + axisSize - (endSection ? m : 0);
        for (size_t i = 0; i < n; ++i) {
            const bool spread = isCopiedIntoEverySection(newHolders[i]);
            // Without bounds, an element that is not spread keeps owner -1, like one lying off the
            // side, and reaches no panel in the second pass.
            if (!bounds[i]) {
                if (spread) member[i][p] = true;
                continue;
            }
            const double nearEdge = horizontal ? bounds[i]->top() : bounds[i]->left();
            const double farEdge = horizontal ? bounds[i]->bottom() : bounds[i]->right();
            const double reach = farBoundary - nearEdge;
            // A far edge lying exactly on the section's start is a touch of
            // zero width: the element belongs to the panel before.
            const bool touches = farEdge > start && reach > 0;
            if (!touches) continue;
            if (spread) {
                if (reach > 0.01) member[i][p] = true;
            } else if (owner[i] < 0 || ownerReach[i] < reach) {
                // Reach is measured to the panel's far boundary, so it grows from panel to panel
                // and the last panel touched wins. With panels 0 to 103 and 103 to 206, an element
                // from 90 to 110 reaches 13, then 116, and goes to the second.
                owner[i] = static_cast<int>(p);
                ownerReach[i] = reach;
            }
        }
        start = farBoundary;
    }

    for (size_t p = 0; p < sections_.size(); ++p) {
        const auto& section = sections_[p];
        const auto correction = section->getCorrectionMatrix(horizontal, true);
        ElementList list;
        for (size_t i = 0; i < n; ++i) {
            const bool spread = isCopiedIntoEverySection(newHolders[i]);
            if (spread ? !member[i][p] : owner[i] != static_cast<int>(p)) continue;
            // Each panel needs its own clone, because the correction differs from panel to panel
            // and changes the element itself.
            model::IElementVOPtr element = spread ? newHolders[i]->clone() : newHolders[i];
            TransformationUtil::transformElement(*element, correction);
            list.push_back(element);
        }
        if (!list.empty()) {
            if (auto movable = std::dynamic_pointer_cast<BackgroundMovableVO>(list.front())) movable->resetFitting();
        }
        // Called with an empty list too, so a panel that receives nothing is still updated and
        // given the template.
        section->updateHolders(list, templateVO);
    }
}

utils::XMLNode CardPageVO::toXML(utils::XMLNode parent) const {
    if (sections_.empty()) return PageVO::toXML(parent);
    if (!parent.isText()) return buildSectionedXML(parent.dom());
    // The sections' templates go before the page's own children and their
    // elements into lists already written, so the page is built as a tree
    // first and then written out whole.
    pugi::xml_document scratch;
    parent.appendCopy(buildSectionedXML(scratch));
    return {};
}

pugi::xml_node CardPageVO::buildSectionedXML(pugi::xml_node parent) const {
    pugi::xml_node node = parent.append_child("page");
    writePageXML(node);

    bool anyTemplate = false;
    for (const auto& s : sections_) anyTemplate = anyTemplate || s->isUsingTemplate();
    // As soon as one panel uses a template, all panels are asked to write theirs, since fromXML
    // matches templates to panels by position.
    if (anyTemplate) {
        pugi::xml_node templates = node.prepend_child(NODE_TAG_TEMPLATES);
        for (const auto& s : sections_) s->getTemplateXML(templates, true);
    }

    struct Gathered {
        model::IElementVOPtr element;
        std::vector<int> sections;
    };
    // An element held by several panels, such as an embellishment with id 7 in panels 0 and 1, is
    // kept once, as the first panel's copy, with both panel numbers. Ids of 0 or less are not
    // merged.
    std::vector<Gathered> gathered;
    for (const auto& s : sections_) {
        for (const auto& element : s->getCorrectedHolders()) {
            const int32_t id = elementId(*element);
            if (id > 0) {
                bool merged = false;
                for (auto& g : gathered) {
                    if (elementId(*g.element) == id) {
                        g.sections.push_back(s->index());
                        merged = true;
                        break;
                    }
                }
                if (merged) continue;
            }
            Gathered entry{element, {s->index()}};
            const std::optional<int32_t> depth = elementDepth(*element);
            if (!depth) {
                gathered.push_back(entry);
                continue;
            }
            // After the last gathered element (from the end) of smaller depth;
            // before the first one with a depth when none is smaller.
            std::optional<size_t> insertAt;
            std::optional<size_t> firstWithDepth;
            // With depths 1, 3, 5 gathered and 4 arriving, insertAt is set at the 3, so the new
            // element goes between 3 and 5. An arriving 3 goes before the existing 3, as the test
            // is strict. The scan still runs to the front to find the first element with a depth.
            for (size_t j = gathered.size(); j-- > 0;) {
                const auto d = elementDepth(*gathered[j].element);
                if (!d) continue;
                firstWithDepth = j;
                if (!insertAt && *d < *depth) insertAt = j + 1;
            }
            if (insertAt)
                gathered.insert(gathered.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
            else if (firstWithDepth)
                gathered.insert(gathered.begin() + static_cast<std::ptrdiff_t>(*firstWithDepth), entry);
            else
                gathered.push_back(entry);
        }
    }

    const double scale = originalScale();
    pugi::xml_node holders = node.child(NODE_TAG_HOLDERS);
    if (!holders) holders = node.append_child(NODE_TAG_HOLDERS);
    for (const auto& g : gathered) {
        std::string pageSection;
        for (size_t k = 0; k < g.sections.size(); ++k) {
            if (k) pageSection += ",";
            pageSection += std::to_string(g.sections[k]);
        }
        pugi::xml_node written;
        if (auto movable = std::dynamic_pointer_cast<BackgroundMovableVO>(g.element)) {
            model::IElementVOPtr toWrite = movable;
            // A background shared by several panels is written once, fitted to the whole side. The
            // clone matters: the gathered element may be the first panel's own object, which
            // refitting would alter.
            if (g.sections.size() > 1) {
                auto whole = std::dynamic_pointer_cast<BackgroundMovableVO>(movable->clone());
                whole->resetFitting();
                whole->fitPage(*this);
                toWrite = whole;
            }
            written = toWrite->getDataXML(holders, scale);
            holders.prepend_move(written);
        } else if (auto holder = std::dynamic_pointer_cast<HolderVO>(g.element)) {
            written = holder->getXMLPreventingFullPageTag(holders, scale);
        } else if (std::dynamic_pointer_cast<SVGTextVO>(g.element)) {
            pugi::xml_node texts = node.child(NODE_TAG_SVG_TEXTS);
            if (!texts) texts = node.append_child(NODE_TAG_SVG_TEXTS);
            written = g.element->getDataXML(texts, scale);
        } else {
            written = g.element->getDataXML(holders, scale);
        }
        if (written) XMLUtil::setAttribute(written, "pageSection", pageSection);
    }
    return node;
}

void CardPageVO::fromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    // The card's fold list must be in place before its sides are read, since it decides between a
    // plain page and panels.
    if (!card_ || !card_->folds()) {
        PageVO::fromXML(xml);
        centre();
        return;
    }
    setOriginalScale(1);
    setEditable(XMLUtil::readProperty(xml, "enabled") != "false");
    setIsPreviewed(true);
    const double w = XMLUtil::readNumberAttribute(xml, "displayWidth", 0);
    const double h = XMLUtil::readNumberAttribute(xml, "displayHeight", 0);
    // The stored display size is used just when both values are still NaN; otherwise the present
    // size stays.
    if (std::isnan(displayWidth()) && std::isnan(displayHeight())) setDislpayDimensions(w, h);
    centre();
    createSections();

    // An entry is filed under each panel it names, so one stored background or embellishment is
    // parsed afresh for each of them. A number with no matching panel is filed but not looked up.
    std::map<int, std::vector<utils::XMLElement>> holderEntries;
    std::map<int, std::vector<utils::XMLElement>> textEntries;
    if (auto list = XMLUtil::getList(xml, NODE_TAG_HOLDERS)) {
        for (const auto& child : *list)
            for (int p : sectionsOf(child)) holderEntries[p].push_back(child);
    }
    if (auto list = XMLUtil::getList(xml, NODE_TAG_SVG_TEXTS)) {
        for (const auto& child : *list)
            for (int p : sectionsOf(child)) textEntries[p].push_back(child);
    }
    const auto templates = XMLUtil::getList(xml, NODE_TAG_TEMPLATES);
    for (size_t p = 0; p < sections_.size(); ++p) {
        TemplateVOPtr templateVO;
        if (templates && p < templates->size()) templateVO = TemplateVO::fromXML((*templates)[p]);
        const int key = static_cast<int>(p);
        // Indexing the maps yields an empty list for a panel without entries, so that panel is
        // restored as well, with no elements.
        sections_[p]->restoreFromCorrectedHoldersXML(holderEntries[key], textEntries[key], templateVO);
    }
}

void CardPageVO::rescalePage(double scale) {
    PageVO::rescalePage(scale);
    for (const auto& s : sections_) s->rescalePage(scale);
}

PageVOPtr CardPageVO::createInstance() const {
    return std::make_shared<CardPageVO>(width_, height_, card_, isInisde_);
}

void CardPageVO::copyData(PageVO& clone, bool cloneHolders) const {
    PageVO::copyData(clone, cloneHolders);
    auto& side = static_cast<CardPageVO&>(clone);
    side.sections_.clear();
    for (const auto& s : sections_) {
        auto copy = std::static_pointer_cast<CardSectionPageVO>(s->clone(cloneHolders));
        // A cloned section still points at the original side, as its createInstance passes parent_
        // on. Without the new parent its corrections would be worked out from the original's
        // panels.
        copy->setParent(&side);
        side.sections_.push_back(copy);
    }
}

}  // namespace project_designer::views::containers
