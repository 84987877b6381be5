/*
 * Places a photo inside a frame, measures what the frame hides, and writes, reads and copies the
 * result. placeSelection is the usual entry: it takes over the photo's data, then either carries a
 * reference holder's placement across or computes a default one. Both paths end in the same
 * internal position, size and rotation, which the crop, scaling and XML methods then work from.
 * The frame needs its size before any placement is computed.
 */
#include "project_designer/views/containers/HolderVO.h"

#include <pugixml.hpp>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/HolderUtils.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/utils/XMLChildren.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"

namespace project_designer::views::containers {

using utils::RotationUtil;
using utils::XMLUtil;

namespace {

constexpr const char* NODE_DATA = "data";
constexpr const char* NODE_FILTERS = "filters";
constexpr const char* ATTR_FULL_PAGE = "isFullPage";

// typeid on a reference to a polymorphic object gives its run-time class, so two filters match
// only when their concrete classes are identical.
bool sameClass(const filters::FilterVO& a, const filters::FilterVO& b) { return typeid(a) == typeid(b); }

}  // namespace

// The size of -1 by -1 marks a frame that is not set yet; layoutInternalHolder throws until both
// sides are above 0.
HolderVO::HolderVO(bool isFullPage) : BasicVO(-1, -1), isFullPage_(isFullPage) {}

std::string HolderVO::type() const {
    return isFullPage_ ? model::ElementType::FULL_PAGE_IMAGE : model::ElementType::IMAGE;
}

// The selection must have an image file, while its thumb file may be absent. Only the photo's data
// is taken; the placement is left to the layout methods.
void HolderVO::copyFromSelectionVO(const SelectionVO& selection) {
    imageID_ = selection.id();
    imageData_ = selection.imageFile()->content();
    if (selection.thumbFile()) imageDataThumb_ = selection.thumbFile()->content();
    imageWidth_ = selection.originalGraphicWidth();
    imageHeight_ = selection.originalGraphicHeight();
    startUpRotation_ = selection.rotation();
}

void HolderVO::layoutInternalHolder() {
    utils::Logger::verbose("[HolderVO] layoutInternalHolder()");
    if (width_ <= 0 || height_ <= 0) throw std::logic_error(ERROR_HOLDER_SIZE);
    // A placeholder has no pixel size of its own, so it borrows the frame's. This has to come
    // before the image size test, which would otherwise reject an empty holder still at its
    // initial -1.
    if (isEmpty()) {
        imageWidth_ = width_;
        imageHeight_ = height_;
    }
    if (imageWidth_ <= 0 || imageHeight_ <= 0) throw std::logic_error(ERROR_IMAGE_SIZE);
    const HolderLayout layout = utils::HolderUtils::getInternalLayout(*this);
    internalX_ = layout.x;
    internalY_ = layout.y;
    internalWidth_ = layout.width();
    internalHeight_ = layout.height();
    internalRotation_ = startUpRotation_;
}

// Works on the upright box around the turned photo, because cover and zoom are measured along the
// frame's axes. The reference needs a valid size, since its sides and those of the box are
// divisors here.
void HolderVO::fitInternalHolder(const HolderVO& reference) {
    double frameW = width_, frameH = height_;
    if (isFullPage_) {
        frameW *= FULL_PAGE_SCALE;
        frameH *= FULL_PAGE_SCALE;
    }
    const double turn = reference.internalRotation_;
    platform::Rectangle box = RotationUtil::getBounds(
        {reference.internalX_, reference.internalY_, reference.internalWidth_, reference.internalHeight_}, turn);
    // The zoom is how many times the photo's box exceeds the reference frame on its tighter side.
    // With a 200 by 150 box over a 100 by 100 frame it is min(2, 1.5) = 1.5.
    const double zoom = std::min(box.width / reference.width_, box.height / reference.height_);
    platform::Point corner(reference.internalX_, reference.internalY_);
    // The larger factor keeps at least that zoom on both sides. For a new 300 by 200 frame the
    // same box gives max(2.25, 2) = 2.25 and grows to 450 by 337.5, which is 1.5 times the width
    // and more than 1.5 times the height.
    const double s = std::max(zoom * frameW / box.width, zoom * frameH / box.height);

    box = {box.x * s, box.y * s, box.width * s, box.height * s};
    corner = {corner.x * s, corner.y * s};
    // Puts the centre of the scaled reference frame on the centre of this one. In the example the
    // scaled frame is 225 by 225, so dx is 37.5 and dy is -12.5.
    const double dx = (frameW - s * reference.width_) / 2;
    const double dy = (frameH - s * reference.height_) / 2;
    box.offset(dx, dy);
    corner.offset(dx, dy);

    // Keep the photo over the frame; the far edge has the last word.
    if (box.x > 0) {
        corner.x -= box.x;
        box.x = 0;
    }
    if (box.right() < frameW) {
        const double gap = frameW - box.right();
        box.x += gap;
        corner.x += gap;
    }
    if (box.y > 0) {
        corner.y -= box.y;
        box.y = 0;
    }
    if (box.bottom() < frameH) {
        const double gap = frameH - box.bottom();
        box.y += gap;
        corner.y += gap;
    }

    // The box is turned back about the photo's own corner, which is why corner went through each
    // scaling and shift together with the box.
    const platform::Rectangle placed = RotationUtil::getBounds(box, -turn, corner);
    internalX_ = placed.x;
    internalY_ = placed.y;
    internalWidth_ = placed.width;
    internalHeight_ = placed.height;
    internalRotation_ = turn;
}

void HolderVO::placeSelection(const std::shared_ptr<SelectionVO>& selection) {
    if (selection) copyFromSelectionVO(*selection);
    const HolderVOPtr& reference = selection ? selection->referenceHolder() : nullptr;
    if (reference && reference->isHolderSizeValid()) {
        // The new list holds the same filter objects as the reference. Adding or replacing a
        // filter here through applyFilter therefore leaves the reference's list as it was.
        filters_ = std::make_shared<filters::FilterList>(reference->filters());
        fitInternalHolder(*reference);
    } else {
        layoutInternalHolder();
    }
}

// Turns the frame back about the photo's corner, so that it lies in the photo's own axes; its
// distance from that corner is the crop offset. For a photo at (-10, -20) without rotation, a 100
// by 50 frame and scale 2, the crop is x 20, y 40, w 200, h 100.
filters::CropVOPtr HolderVO::getCrop(double internalX, double internalY, double internalRotation,
                                     double holderWidth, double holderHeight, double scale) {
    const platform::Rectangle box = RotationUtil::getBounds(
        {0, 0, holderWidth, holderHeight}, -internalRotation, platform::Point(internalX, internalY));
    return std::make_shared<filters::CropVO>(std::abs(box.x - internalX) * scale,
                                             std::abs(box.y - internalY) * scale, box.width * scale,
                                             box.height * scale);
}

bool HolderVO::isImageCropped() const {
    if (imageFailToLoad_ || hasFilter<filters::AutoFitVO>()) return false;
    // The scale is photo pixels per drawn unit. A photo 1000 pixels wide drawn 100 wide gives 10,
    // so an 80 wide frame at its left edge shows 800 pixels and leaves 200 hidden.
    const auto crop = getCrop(internalX_, internalY_, internalRotation_, width_, height_,
                              imageWidth_ / internalWidth_);
    constexpr double tolerance = 1.5;
    return crop->x > tolerance || crop->y > tolerance || std::abs(imageWidth_ - crop->w - crop->x) > tolerance ||
           std::abs(imageHeight_ - crop->h - crop->y) > tolerance;
}

void HolderVO::rescale(double scale) {
    BasicVO::rescale(scale);
    scaleInternalGraphic(scale);
}

// Rotation and the photo's pixel size stay as they are, because neither depends on the scale at
// which the page is drawn.
void HolderVO::scaleInternalGraphic(double scale) {
    internalX_ *= scale;
    internalY_ *= scale;
    internalWidth_ *= scale;
    internalHeight_ *= scale;
}

// Both sides use one factor, so the proportions hold. A 400 by 200 frame going into 200 by 50
// first tries 0.5, finds 100 too tall, and uses 0.25 to become 100 by 50.
void HolderVO::adjustToNewDisplayArea(double newWidth, double newHeight) {
    double factor = newWidth / width_;
    if (height_ * factor > newHeight) factor = newHeight / height_;
    rescale(factor);
}

void HolderVO::updateInternalGraphic(const GraphicVO& graphic) {
    internalX_ = graphic.x;
    internalY_ = graphic.y;
    internalWidth_ = graphic.width;
    internalHeight_ = graphic.height;
    internalRotation_ = graphic.rotation;
}

GraphicVO HolderVO::getInternalGraphic() const {
    return GraphicVO(internalX_, internalY_, internalWidth_, internalHeight_, internalRotation_);
}

void HolderVO::applyFilter(const filters::FilterVOPtr& filter) {
    if (!filter) return;
    // Filters are only ever made of their leaf classes, so one class test
    // covers "the same class or one derived from it".
    for (auto& existing : *filters_) {
        if (existing && sameClass(*existing, *filter)) {
            existing = filter;
            return;
        }
    }
    filters_->push_back(filter);
}

void HolderVO::resetFilters(FilterListPtr newFilters) {
    if (newFilters) {
        filters_ = std::move(newFilters);
    } else {
        // Clearing in place also empties the list for anyone who holds it through filterList().
        filters_->clear();
    }
}

// The child is looked up again after each removal; pugixml returns an empty node once none is
// left, which ends the loop.
void HolderVO::appendFiltersXML(pugi::xml_node holderXML, const filters::FilterList& filters) {
    while (pugi::xml_node old = holderXML.child(NODE_FILTERS)) holderXML.remove_child(old);
    writeFiltersXML(holderXML, filters);
}

void HolderVO::writeFiltersXML(utils::XMLNode holderXML, const filters::FilterList& filters) {
    if (filters.empty()) return;
    utils::XMLNode list = holderXML.appendChild(NODE_FILTERS);
    for (const auto& filter : filters) {
        if (filter) filter->toXML(list);
    }
}

utils::XMLNode HolderVO::getDataXML(utils::XMLNode parent, double scale) const {
    return writeXML(parent, scale, false);
}

utils::XMLNode HolderVO::getXMLPreventingFullPageTag(utils::XMLNode parent, double scale) const {
    return writeXML(parent, scale, true);
}

utils::XMLNode HolderVO::writeXML(utils::XMLNode parent, double scale, bool preventFullPageTag) const {
    const bool asFullImage = isFullPage_ && !preventFullPageTag;
    utils::XMLNode node = parent.appendChild(asFullImage ? NODE_FULL_IMAGE : NODE_HOLDER);
    XMLUtil::setIntAttribute(node, "id", id_);
    XMLUtil::setIntAttribute(node, "depth", depth_);
    // The plain holder tag no longer tells that this is a full-page photo; restoreFromXML gets
    // that from this attribute.
    if (isFullPage_ && preventFullPageTag) XMLUtil::setAttribute(node, ATTR_FULL_PAGE, "true");

    // Frame and inside geometry are multiplied by scale, while rotations and the photo's pixel
    // size are not. restoreFromXML does not divide again, so a holder read back has the written
    // scale.
    XMLUtil::appendNumber(node, "x", x_ * scale);
    XMLUtil::appendNumber(node, "y", y_ * scale);
    XMLUtil::appendNumber(node, "width", width_ * scale);
    XMLUtil::appendNumber(node, "height", height_ * scale);
    XMLUtil::appendNumber(node, "rotation", rotation_);

    utils::XMLNode data = node.appendChild(NODE_DATA);
    XMLUtil::appendInt(data, "border_index", -1);
    XMLUtil::appendText(data, "thumb_path", "path");
    XMLUtil::appendText(data, "copy_path", "path");
    XMLUtil::appendInt(data, "local_image_id", imageID_);
    // The type here is the plain image type for full-page holders as well; the tag or the
    // attribute above tells them apart.
    XMLUtil::appendText(data, "type", model::ElementType::IMAGE);
    XMLUtil::appendNumber(data, "height", imageHeight_);
    XMLUtil::appendNumber(data, "width", imageWidth_);
    XMLUtil::appendNumber(data, "inside_x", internalX_ * scale);
    XMLUtil::appendNumber(data, "inside_y", internalY_ * scale);
    XMLUtil::appendNumber(data, "inside_width", internalWidth_ * scale);
    XMLUtil::appendNumber(data, "inside_height", internalHeight_ * scale);
    XMLUtil::appendNumber(data, "inside_rotation", internalRotation_);
    XMLUtil::appendNumber(data, "startUpRotation", startUpRotation_);

    writeFiltersXML(node, *filters_);  // a new node has no filters to replace
    return node;
}

// The full-page flag can only be switched on here, so a holder already built as full-page stays
// one. Id and depth keep their present values when their attributes are absent.
void HolderVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    if (XMLUtil::readProperty(xml, ATTR_FULL_PAGE) == "true" || xml.name() == NODE_FULL_IMAGE) {
        isFullPage_ = true;
    }
    if (XMLUtil::hasAttribute(xml, "id")) id_ = XMLUtil::readIntAttribute(xml, "id");
    if (XMLUtil::hasAttribute(xml, "depth")) depth_ = XMLUtil::readIntAttribute(xml, "depth");

    // Fields are asked in the order they were written: each lookup then
    // starts where the previous one ended.
    const utils::XMLChildren fields(xml);
    x_ = fields.number("x");
    y_ = fields.number("y");
    width_ = fields.number("width");
    height_ = fields.number("height");
    rotation_ = fields.number("rotation");
    // The data node has its own width and height, meaning the photo's pixels, so it needs a lookup
    // separate from the frame's fields.
    const utils::XMLChildren data(fields.get(NODE_DATA));
    imageID_ = data.integer("local_image_id");
    imageHeight_ = data.number("height");
    imageWidth_ = data.number("width");
    internalX_ = data.number("inside_x");
    internalY_ = data.number("inside_y");
    internalWidth_ = data.number("inside_width");
    internalHeight_ = data.number("inside_height");
    internalRotation_ = data.number("inside_rotation");
    startUpRotation_ = data.number("startUpRotation");

    filters_->clear();
    for (const utils::XMLElement child : fields.get(NODE_FILTERS).children()) {
        // A child that yields no filter is skipped, which keeps null entries out of the list.
        if (auto filter = filters::FilterVO::xmlToFilter(child)) filters_->push_back(filter);
    }
}

model::IElementVOPtr HolderVO::clone() const { return cloneHolder(); }

// Bitmaps, the thumbnail object and the load failure flag stay at their defaults in the copy.
// Filters are cloned one by one, so editing a filter of the copy does not change this holder.
HolderVOPtr HolderVO::cloneHolder() const {
    auto copy = std::make_shared<HolderVO>(isFullPage_);
    copy->loadThumbImage_ = loadThumbImage_;
    copy->imageID_ = imageID_;
    copy->startUpRotation_ = startUpRotation_;
    copy->imageWidth_ = imageWidth_;
    copy->imageHeight_ = imageHeight_;
    copy->internalX_ = internalX_;
    copy->internalY_ = internalY_;
    copy->internalWidth_ = internalWidth_;
    copy->internalHeight_ = internalHeight_;
    copy->internalRotation_ = internalRotation_;
    copyProperties(*copy);
    for (const auto& filter : *filters_) {
        if (filter) copy->filters_->push_back(filter->clone());
    }
    return copy;
}

}  // namespace project_designer::views::containers
