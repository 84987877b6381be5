/*
 * Places a background frame on a page and keeps a picture positioned inside it. Sizes set before
 * fitting go to frame and picture alike; fitArea then moves the frame onto the page area, adjusts
 * the picture's offset and sets fitted_, which turns further fits into no-ops until resetFitting.
 * Reading from XML also sets fitted_, as stored placements are already final. The internal offsets
 * are relative to x_ and y_, so code that moves the frame but wants the picture to stay must
 * correct them too.
 */
#include "project_designer/views/containers/BackgroundMovableVO.h"

#include <pugixml.hpp>
#include <cmath>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::containers {

using platform::Point;
using platform::Rectangle;
using utils::RotationUtil;
using utils::XMLUtil;

BackgroundMovableVO::BackgroundMovableVO(const std::string& background, bool isSolidColor)
    : BackgroundHolderVO(background, isSolidColor) {}

void BackgroundMovableVO::setWidth(double value) {
    width_ = value;
    if (!fitted_) internalWidth_ = value;
    // NaN means no size recorded yet, so the first real width sticks and later calls leave it
    // alone.
    if (std::isnan(firstWidth_)) firstWidth_ = value;
}

void BackgroundMovableVO::setHeight(double value) {
    height_ = value;
    if (!fitted_) internalHeight_ = value;
    if (std::isnan(firstHeight_)) firstHeight_ = value;
}

void BackgroundMovableVO::copyFrom(const BackgroundHolderVO& bg) {
    BackgroundHolderVO::copyFrom(bg);
    const auto* movable = dynamic_cast<const BackgroundMovableVO*>(&bg);
    // A plain holder has no frame, so this object keeps its own placement and fitted flag.
    if (!movable) return;
    id_ = movable->id_;
    x_ = movable->x_;
    y_ = movable->y_;
    width_ = movable->width_;
    height_ = movable->height_;
    rotation_ = movable->rotation_;
    internalX_ = movable->internalX_;
    internalY_ = movable->internalY_;
    internalWidth_ = movable->internalWidth_;
    internalHeight_ = movable->internalHeight_;
    firstWidth_ = movable->firstWidth_;
    firstHeight_ = movable->firstHeight_;
    fitted_ = movable->fitted_;
}

void BackgroundMovableVO::fitPage(const PageVO& page) { fitArea(page.backgroundArea()); }

// Set x and y before fitting a picture: they start as NaN, and the offset computed from them would
// become NaN as well.
void BackgroundMovableVO::fitArea(const Rectangle& area) {
    if (fitted_) return;
    fitted_ = true;

    if (isSolidColor_) {
        x_ = area.x;
        y_ = area.y;
        width_ = area.width;
        height_ = area.height;
        internalX_ = 0;
        internalY_ = 0;
        return;
    }

    // A turn of up to one degree either way counts as none, and rotation_ keeps its value.
    if (rotation_ >= -1 && rotation_ <= 1) {
        // The picture keeps its place on the page while the frame moves.
        internalX_ -= area.x - x_;
        // The offset must change before x_ and y_ are overwritten. Along x, a frame at 10 with
        // offset 5 shows the picture at 15; moved to -3, the offset becomes 18 and the picture is
        // still at 15.
        internalY_ -= area.y - y_;
        x_ = area.x;
        y_ = area.y;
        width_ = area.width;
        height_ = area.height;
        return;
    }

    const Point corner(x_, y_);
    // Both boxes are turned about the frame's corner, which gives the upright bounds of frame and
    // picture as they lie on the page.
    const Rectangle frameBox = RotationUtil::getBounds({x_, y_, width_, height_}, rotation_, corner);
    const Rectangle pictureBox = RotationUtil::getBounds(
        {x_ + internalX_, y_ + internalY_, internalWidth_, internalHeight_}, rotation_, corner);
    // Finds which corner of the upright box the frame's own corner is nearest to, and anchors on
    // the same corner of the area. A 100x50 frame at (0, 0) turned 90 degrees clockwise spans x
    // -50 to 0 and y 0 to 100, so the anchor is the area's top right.
    const bool nearTop = std::abs(frameBox.top() - y_) < std::abs(frameBox.bottom() - y_);
    const bool nearLeft = std::abs(frameBox.left() - x_) < std::abs(frameBox.right() - x_);
    const Point anchor(nearLeft ? area.left() : area.right(), nearTop ? area.top() : area.bottom());

    // Turning the area back about the anchor and taking its bounds gives the frame in its unturned
    // axes. At 90 degrees a 200x100 area yields a frame 100 wide and 200 high.
    const Rectangle frame = RotationUtil::getBounds(area, -rotation_, anchor);
    x_ = frame.x;
    y_ = frame.y;
    width_ = frame.width;
    height_ = frame.height;
    const Rectangle picture = RotationUtil::getBounds(pictureBox, -rotation_, anchor);
    // Subtracts the new x_, so this must follow the frame assignment. The picture's drawn size
    // stays as it was.
    internalX_ = picture.x - x_;
    internalY_ = picture.y - y_;
}

void BackgroundMovableVO::rescale(double scale) {
    x_ *= scale;
    y_ *= scale;
    if (isSolidColor_) {
        // The setters let the internal size follow while the background is not fitted.
        setWidth(width_ * scale);
        setHeight(height_ * scale);
    } else {
        // Fields are scaled directly because the setters would skip the picture size once fitted.
        // The first size is left unscaled.
        width_ *= scale;
        height_ *= scale;
        internalX_ *= scale;
        internalY_ *= scale;
        internalWidth_ *= scale;
        internalHeight_ *= scale;
    }
}

utils::XMLNode BackgroundMovableVO::getDataXML(utils::XMLNode parent, double scale) const {
    utils::XMLNode node = parent.appendChild("holder");
    XMLUtil::setIntAttribute(node, "id", id_);
    XMLUtil::appendNumber(node, "x", x_ * scale);
    XMLUtil::appendNumber(node, "y", y_ * scale);
    XMLUtil::appendNumber(node, "width", width_ * scale);
    XMLUtil::appendNumber(node, "height", height_ * scale);
    XMLUtil::appendNumber(node, "rotation", rotation_);
    if (isSolidColor_) {
        XMLUtil::appendNumber(node, "scaleX", 1);
        XMLUtil::appendNumber(node, "scaleY", 1);
        utils::XMLNode data = node.appendChild("data");
        XMLUtil::appendText(data, "type", model::ElementType::BACKGROUND_COLOR);
        XMLUtil::appendText(data, "colour", hexColor_);
    } else {
        utils::XMLNode data = node.appendChild("data");
        // The first size is written without the scale, unlike the placement: at scale 0.5, a frame
        // and first width of 200 give 100 on the holder and 200 here.
        XMLUtil::appendNumber(data, "width", firstWidth_);
        XMLUtil::appendNumber(data, "height", firstHeight_);
        XMLUtil::appendNumber(data, "inside_x", internalX_ * scale);
        XMLUtil::appendNumber(data, "inside_y", internalY_ * scale);
        XMLUtil::appendNumber(data, "inside_rotation", 0);
        XMLUtil::appendNumber(data, "inside_width", internalWidth_ * scale);
        XMLUtil::appendNumber(data, "inside_height", internalHeight_ * scale);
        XMLUtil::appendText(data, "path", url_);
        XMLUtil::appendText(data, "type", model::ElementType::BACKGROUND);
    }
    return node;
}

void BackgroundMovableVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    // Set ahead of the sizes so that setWidth and setHeight do not touch the internal size.
    fitted_ = true;
    setX(XMLUtil::readNumber(xml, "x"));
    setY(XMLUtil::readNumber(xml, "y"));
    setWidth(XMLUtil::readNumber(xml, "width"));
    setHeight(XMLUtil::readNumber(xml, "height"));
    setRotation(XMLUtil::readNumber(xml, "rotation"));
    if (XMLUtil::hasAttribute(xml, "id")) id_ = XMLUtil::readIntAttribute(xml, "id");

    const utils::XMLElement data = xml.child("data");
    if (XMLUtil::readTextNode(data, "type") == model::ElementType::BACKGROUND) {
        isSolidColor_ = false;
        url_ = XMLUtil::readTextNode(data, "path");
        internalX_ = XMLUtil::readNumber(data, "inside_x");
        internalY_ = XMLUtil::readNumber(data, "inside_y");
        internalWidth_ = XMLUtil::readNumber(data, "inside_width");
        internalHeight_ = XMLUtil::readNumber(data, "inside_height");
        // Replaces whatever first size the setters above may have recorded from the frame.
        firstWidth_ = XMLUtil::readNumber(data, "width");
        firstHeight_ = XMLUtil::readNumber(data, "height");
        hexColor_.clear();
    } else {
        isSolidColor_ = true;
        hexColor_ = XMLUtil::readTextNode(data, "colour");
        url_.clear();
    }
}

model::IElementVOPtr BackgroundMovableVO::clone() const {
    auto copy = std::make_shared<BackgroundMovableVO>();
    copy->copyFrom(*this);
    return copy;
}

}  // namespace project_designer::views::containers
