/*
 * Keeps one page's elements, background and sizes consistent while they are replaced, scaled,
 * copied, checked for printing and moved to and from XML. Element positions live in display units,
 * which rescalePage may change at any time; originalScale_ records the way back, so the XML is
 * written in the original units. setBackground and updateHolders announce their changes through
 * events, while fromXML and replaceElement write the members silently. Many methods sort the mixed
 * element list by casting each entry to its kind.
 */
#include "project_designer/views/containers/PageVO.h"

#include <pugixml.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "project_designer/events/PageVOEvent.h"
#include "project_designer/utils/ExactCast.h"
#include "project_designer/utils/XMLChildren.h"
#include "project_designer/utils/LowResolutionValidator.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundConstant.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/PageStatusVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/parseIMovableElementXML.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

namespace {

// Not-a-number marks a size as unset because zero is an accepted size. It also survives
// multiplication, so rescalePage leaves an unset size unset.
const double NOT_SET = std::nan("");

// The explicit not-a-number test is needed because comparing such a value with 0 is false. Zero
// passes.
bool invalidDimension(double v) { return std::isnan(v) || v < 0; }

std::string dimensionsText(double w, double h) {
    return "Invalid dimensions: " + XMLUtil::formatNumber(w) + "x" + XMLUtil::formatNumber(h);
}

}  // namespace

// Only the page size is checked here. The display offsets stay not-a-number until their setters
// run, and until then viewableArea has no usable origin.
PageVO::PageVO(double width, double height)
    : width_(width),
      height_(height),
      displayWidth_(NOT_SET),
      displayHeight_(NOT_SET),
      displayX_(NOT_SET),
      displayY_(NOT_SET),
      printWidth_(NOT_SET),
      printHeight_(NOT_SET),
      background_(BackgroundConstant::DEFAULT_PAGE_BG()) {
    if (invalidDimension(width) || invalidDimension(height))
        throw std::invalid_argument(dimensionsText(width, height));
}

PageVO::~PageVO() = default;

void PageVO::dispatchPageEvent(const char* type) {
    dispatchEvent(std::make_shared<events::PageVOEvent>(type));
}

void PageVO::setBackground(BackgroundHolderVOPtr value) {
    if (!value) throw std::invalid_argument("A page background cannot be null");
    // Compares pointers, so an equal but separate background still replaces the current one and
    // dispatches the event.
    if (value == background_) return;
    if (requireFittedBackground()) {
        // A plain background is converted into a new movable one, so the page then holds a
        // different object from the one passed in. One that is already movable is fitted in place,
        // which changes the caller's object.
        auto movable = std::dynamic_pointer_cast<BackgroundMovableVO>(value);
        if (!movable) {
            movable = std::make_shared<BackgroundMovableVO>();
            movable->copyFrom(*value);
            value = movable;
        }
        movable->fitPage(*this);
    }
    // Stored before the event goes out, so listeners already read the new background.
    background_ = std::move(value);
    dispatchPageEvent(events::PageVOEvent::BACKGROUND_CHANGE);
}

bool PageVO::hasFullPage() const {
    for (const auto& e : holders_) {
        if (auto h = std::dynamic_pointer_cast<HolderVO>(e); h && h->isFullPage()) return true;
    }
    return false;
}

int PageVO::numImageHolders() const {
    int n = 0;
    for (const auto& e : holders_)
        if (std::dynamic_pointer_cast<HolderVO>(e)) ++n;
    return n;
}

int PageVO::numEmptyImageHolders() const {
    int n = 0;
    for (const auto& e : holders_) {
        if (auto h = std::dynamic_pointer_cast<HolderVO>(e); h && h->isEmpty()) ++n;
    }
    return n;
}

std::vector<std::shared_ptr<HolderVO>> PageVO::nonEmptyImageHolders() const {
    std::vector<std::shared_ptr<HolderVO>> result;
    for (const auto& e : holders_) {
        if (auto h = std::dynamic_pointer_cast<HolderVO>(e); h && !h->isEmpty()) result.push_back(h);
    }
    return result;
}

// Image holders count whether or not they are filled, texts only when editable. Two image holders,
// one editable text and one locked text give 3.
int PageVO::numEditableHolders() const {
    int n = 0;
    for (const auto& e : holders_) {
        if (std::dynamic_pointer_cast<HolderVO>(e)) {
            ++n;
        } else if (auto t = std::dynamic_pointer_cast<SVGTextVO>(e); t && t->isEditable()) {
            ++n;
        }
    }
    return n;
}

bool PageVO::isImageUsed(int32_t imageId) const {
    for (const auto& e : holders_) {
        if (auto h = std::dynamic_pointer_cast<HolderVO>(e); h && h->imageID() == imageId) return true;
    }
    return false;
}

bool PageVO::isUsingTemplate() const { return template_ != nullptr; }

// A template alone counts as content, even with an empty element list; the background is not
// considered.
bool PageVO::hasContent() const { return isUsingTemplate() || !holders_.empty(); }

// The offset changes sign because elements are measured from the corner of the display area. With
// displayX_ at -10 the page begins at x = 10 in element coordinates.
platform::Rectangle PageVO::viewableArea() const {
    return platform::Rectangle(-displayX_, -displayY_, width_, height_);
}

platform::Rectangle PageVO::printViewableArea() const {
    // Needs display and print sizes to be set. The larger ratio serves both axes: a 400x300
    // display area printed at 200x180 gives 0.5 and 0.6, so 0.6 is used and a 300 wide page
    // becomes 180.
    const double f = std::max(printWidth_ / displayWidth_, printHeight_ / displayHeight_);
    platform::Rectangle area = viewableArea();
    area.x = area.x < 0 ? 0 : area.x * f;
    area.y = area.y < 0 ? 0 : area.y * f;
    area.width *= f;
    area.height *= f;
    return area;
}

platform::Rectangle PageVO::backgroundArea() const {
    return platform::Rectangle(0, 0, displayWidth_, displayHeight_);
}

void PageVO::setDislpayDimensions(double displayWidth, double displayHeight) {
    // One side already set is enough to refuse the call. Nothing is stored until both values have
    // passed the check, so a call refused for bad values can be repeated with good ones.
    if (!std::isnan(displayWidth_) || !std::isnan(displayHeight_))
        throw std::logic_error("Dimensions already set, they cannot be set again directly");
    if (invalidDimension(displayWidth) || invalidDimension(displayHeight))
        throw std::invalid_argument(dimensionsText(displayWidth, displayHeight));
    displayWidth_ = displayWidth;
    displayHeight_ = displayHeight;
}

void PageVO::setPrintDimensions(double printW, double printH) {
    if (!std::isnan(printWidth_) || !std::isnan(printHeight_))
        throw std::logic_error("Dimensions already set, they cannot be set again directly");
    if (invalidDimension(printW) || invalidDimension(printH))
        throw std::invalid_argument(dimensionsText(printW, printH));
    printWidth_ = printW;
    printHeight_ = printH;
}

void PageVO::updateHolders(const ElementList& newHolders, TemplateVOPtr templateVO) {
    template_ = std::move(templateVO);
    // The caller may pass the list returned by holders(). It is recognised by address and edited
    // in place; any other list is copied, so that removing its leading background leaves the
    // caller's list intact.
    const bool ownList = &newHolders == &holders_;
    ElementList list;
    if (!ownList) list = newHolders;
    ElementList& target = ownList ? holders_ : list;

    BackgroundHolderVOPtr leading;
    // Only the first entry is examined; a background further down stays in the list as an element.
    if (!target.empty()) leading = std::dynamic_pointer_cast<BackgroundHolderVO>(target.front());
    if (leading) {
        target.erase(target.begin());
        // With a separate list, this dispatches the background event before holders_ is replaced,
        // so a listener sees the new template and background but still the old elements.
        setBackground(leading);
    } else if (!background_->isSolidColor() || template_) {
        setBackground(BackgroundConstant::DEFAULT_PAGE_BG());
    }
    if (!ownList) {
        holders_ = std::move(list);
        dispatchPageEvent(events::PageVOEvent::HOLDERS_CHANGE);
    }
}

// Overwriting the entry keeps its place in the order. The replacement must not be null, since
// other methods call through the entries unchecked.
bool PageVO::replaceElement(const model::IElementVOPtr& previous, model::IElementVOPtr replacement) {
    for (auto& entry : holders_) {
        if (entry != previous) continue;
        entry = std::move(replacement);
        return true;
    }
    return false;
}

void PageVO::updateImageHolders(const std::vector<std::shared_ptr<SelectionVO>>& images) {
    size_t next = 0;
    bool replaced = false;
    for (auto& element : holders_) {
        auto old = std::dynamic_pointer_cast<HolderVO>(element);
        if (!old) continue;
        // Selections are dealt out in list order, and full-page holders take their turn too. With
        // three image holders and two selections the third receives null.
        std::shared_ptr<SelectionVO> selection = next < images.size() ? images[next] : nullptr;
        ++next;
        // Only the frame and kind carry over: id, depth and filters start afresh.
        auto fresh = std::make_shared<HolderVO>(old->isFullPage());
        fresh->setX(old->x());
        fresh->setY(old->y());
        fresh->setWidth(old->width());
        fresh->setHeight(old->height());
        fresh->setRotation(old->rotation());
        fresh->placeSelection(selection);
        // The new holder takes over the list position, but it is a different object: pointers to
        // the old holder no longer refer to anything on this page.
        element = fresh;
        replaced = true;
    }
    if (replaced) dispatchPageEvent(events::PageVOEvent::HOLDERS_CHANGE);
}

void PageVO::rescalePage(double scale) {
    // Keeps size times originalScale_ constant. Scaling a fresh 100 wide page by 2 gives width 200
    // and factor 0.5, and 200 * 0.5 is again 100. The scale must not be zero. Print sizes are left
    // alone because they are in millimetres.
    originalScale_ *= 1 / scale;
    width_ *= scale;
    height_ *= scale;
    displayWidth_ *= scale;
    displayHeight_ *= scale;
    displayX_ *= scale;
    displayY_ *= scale;
    for (const auto& e : holders_) {
        if (auto m = std::dynamic_pointer_cast<model::IMovableElementVO>(e)) m->rescale(scale);
    }
    if (auto m = std::dynamic_pointer_cast<BackgroundMovableVO>(background_)) m->rescale(scale);
}

// Problems are collected as bits, so several can be reported together: an empty image holder on a
// page not yet previewed gives 1 | 8 = 9.
PageStatusVO PageVO::isValid(const ResolutionInfo& resolutionInfo) const {
    int status = PageStatusVO::STATUS_VALID;
    bool anyHolder = false;
    for (const auto& e : holders_) {
        if (auto h = std::dynamic_pointer_cast<HolderVO>(e)) {
            anyHolder = true;
            // Tested before the resolution, so a holder without a usable image reports only the
            // missing image.
            if (h->isEmpty() || h->imageFailToLoad()) {
                status |= PageStatusVO::STATUS_MISSING_IMAGE;
            } else if (!utils::LowResolutionValidator::isResolutionValid(
                           h->imageWidth(), h->imageHeight(), h->internalWidth(), h->internalHeight(),
                           resolutionInfo, printWidth_, displayWidth_)) {
                status |= PageStatusVO::STATUS_LOW_RESOLUTION_IMAGES;
            }
        } else if (auto t = std::dynamic_pointer_cast<SVGTextVO>(e); t && t->isEmpty()) {
            status |= PageStatusVO::STATUS_MISSING_TEXT;
        }
    }
    // Only pages with image holders ask for a preview; a page of texts alone does not.
    if (anyHolder && !isPreviewed_) status |= PageStatusVO::STATUS_NOT_PREVIEWED;
    // Locking the weak pointer yields a null page, not an exception, when no shared pointer owns
    // this object. The cast is needed because the status holds a non-const page.
    return PageStatusVO(std::const_pointer_cast<PageVO>(weak_from_this().lock()), status);
}

// A subclass overrides this so that clone produces its own class. The size passed is the current,
// possibly rescaled one, which matches the originalScale_ that clone copies.
PageVOPtr PageVO::createInstance() const { return std::make_shared<PageVO>(width_, height_); }

void PageVO::copyData(PageVO& /*clone*/, bool /*cloneHolders*/) const {}

PageVOPtr PageVO::clone(bool cloneHolders) const {
    PageVOPtr copy = createInstance();
    copy->displayX_ = displayX_;
    copy->displayY_ = displayY_;
    // Copied as they are: a size that was never set stays unset in the clone.
    copy->displayWidth_ = displayWidth_;
    copy->displayHeight_ = displayHeight_;
    copy->printWidth_ = printWidth_;
    copy->printHeight_ = printHeight_;
    copy->index_ = index_;
    copy->originalScale_ = originalScale_;
    copy->template_ = template_;
    copy->isPreviewed_ = isPreviewed_;
    copy->editable_ = editable_;
    // Subclass fields go in before the elements and background, so they are in place if the copy's
    // setBackground has to fit the background to the page.
    copyData(*copy, cloneHolders);
    // Without cloneHolders the copy has no elements and keeps the background from its
    // construction, but still shares the template.
    if (cloneHolders) {
        for (const auto& e : holders_) copy->holders_.push_back(e->clone());
        copy->setBackground(std::dynamic_pointer_cast<BackgroundHolderVO>(background_->clone()));
    }
    return copy;
}

utils::XMLNode PageVO::getTemplateXML(utils::XMLNode parent, bool forceData) const {
    if (!template_ && !forceData) return {};
    return TemplateVO::toXML(parent, template_);
}

utils::XMLNode PageVO::toXML(utils::XMLNode parent) const {
    utils::XMLNode node = parent.appendChild("page");
    writePageXML(node);
    return node;
}

void PageVO::writePageXML(utils::XMLNode node) const {
    writePageAttributes(node);
    writePageChildren(node);
}

void PageVO::writePageAttributes(utils::XMLNode node) const {
    // Multiplying by originalScale_ undoes earlier rescaling, so saving a zoomed page writes the
    // same sizes as before the zoom, apart from rounding.
    const double scale = originalScale_;
    XMLUtil::setBoolAttribute(node, "enabled", editable_);
    XMLUtil::setNumberAttribute(node, "displayWidth", displayWidth_ * scale);
    XMLUtil::setNumberAttribute(node, "displayHeight", displayHeight_ * scale);
}

void PageVO::writePageChildren(utils::XMLNode node) const {
    const double scale = originalScale_;

    if (template_) getTemplateXML(node.appendChild(NODE_TAG_TEMPLATES), false);
    node.appendChild("embellishments");
    node.appendChild("texts");
    node.appendChild("advanced_texts");

    // Raw casts: a page is written on every save, and shared-pointer casts
    // count references for nothing here.
    const auto* movable = utils::exactCast<BackgroundMovableVO>(background_.get());
    // A plain background becomes a child of the page element, a movable one the first entry among
    // the holders. fromXML looks in both places.
    if (!movable) background_->getDataXML(node, scale);

    utils::XMLNode holders = node.appendChild(NODE_TAG_HOLDERS);
    if (movable) movable->getDataXML(holders, scale);
    const HolderVO* fullPage = nullptr;
    bool anyText = false;
    for (const auto& e : holders_) {
        const model::IElementVO& element = *e;
        // Types are matched exactly here, so an instance of a class derived from the embellishment
        // or text class is not written by these branches.
        const std::type_info& type = typeid(element);
        if (const auto* h = utils::exactCast<HolderVO>(e.get())) {
            if (h->isFullPage())
                fullPage = h;
            else
                h->getDataXML(holders, scale);
        } else if (type == typeid(EmbellishmentVO)) {
            e->getDataXML(holders, scale);
        } else if (type == typeid(SVGTextVO)) {
            anyText = true;
        }
    }
    // Texts need a second pass because their element follows the holders and is created only when
    // there is one.
    if (anyText) {
        utils::XMLNode texts = node.appendChild(NODE_TAG_SVG_TEXTS);
        for (const auto& e : holders_) {
            if (utils::exactCast<SVGTextVO>(e.get())) e->getDataXML(texts, scale);
        }
    }
    utils::XMLNode fullImages = node.appendChild(NODE_TAG_FULL_IMAGES);
    if (fullPage) fullPage->getDataXML(fullImages, scale);
}

namespace {

template <class Read>
void forEachElement(const utils::XMLElement& list, Read read) {
    for (const utils::XMLElement child : list.children()) read(child);
}

}  // namespace

// Meant for a page with an empty element list, as elements are appended and nothing is cleared. No
// events are dispatched.
void PageVO::fromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    originalScale_ = 1;
    const utils::XMLChildren fields(xml);

    if (const utils::XMLElement templates = fields.get(NODE_TAG_TEMPLATES)) {
        const utils::XMLElement first = templates.firstChild();
        template_ = first ? TemplateVO::fromXML(first) : nullptr;
    } else {
        const std::string id = fields.text(TemplateVO::NODE_TAG_TEMPLATE_ID);
        template_ = id.empty() ? nullptr : std::make_shared<const TemplateVO>(id, id, "");
    }

    const double storedWidth = XMLUtil::readNumberAttribute(xml, "displayWidth", 0);
    const double storedHeight = XMLUtil::readNumberAttribute(xml, "displayHeight", 0);
    double factor = 1;
    bool rescale = false;
    // A page without a display size adopts the stored one. Otherwise the width alone sets the
    // factor: 300 against a stored 200 scales elements by 1.5, while 302 against 300 is within one
    // percent and leaves them as stored.
    if (std::isnan(displayWidth_)) {
        setDislpayDimensions(storedWidth, storedHeight);
    } else if (storedWidth != 0) {
        factor = displayWidth_ / storedWidth;
        rescale = 100 * std::abs(factor - 1) > 1;
    }

    // A loaded page counts as previewed, so isValid does not ask for a preview until the flag is
    // cleared.
    isPreviewed_ = true;
    editable_ = XMLUtil::readProperty(xml, "enabled", "true") == "true";

    auto readMovable = [&](const utils::XMLElement& child) {
        model::IMovableElementVOPtr element = parseIMovableElementXML(child);
        if (!element) return;
        if (rescale) element->rescale(factor);
        // Assigned directly, so the stored placement is kept and not fitted again.
        if (auto bg = utils::exactPointerCast<BackgroundMovableVO>(element)) {
            background_ = std::move(bg);
        } else {
            holders_.push_back(std::move(element));
        }
    };
    // The reading order fixes the list order: holders, full-page images, then texts. An
    // interleaving of texts with other elements is therefore not restored.
    forEachElement(fields.get(NODE_TAG_HOLDERS), readMovable);
    forEachElement(fields.get(NODE_TAG_FULL_IMAGES), readMovable);
    forEachElement(fields.get(NODE_TAG_SVG_TEXTS), [&](const utils::XMLElement& child) {
        auto text = std::make_shared<SVGTextVO>();
        text->restoreFromXML(child);
        if (rescale) text->rescale(factor);
        holders_.push_back(std::move(text));
    });
    // Read last, so a plain background wins over a movable one found among the holders.
    if (const utils::XMLElement bgNode = fields.get("background")) {
        auto bg = std::make_shared<BackgroundHolderVO>();
        bg->restoreFromXML(bgNode);
        background_ = bg;
    }
}

}  // namespace project_designer::views::containers
