/*
 * Adjusts a stored holder in up to three steps, each starting from the values the one before it
 * left: the photo size is scaled to the sent file, the placement is restated for pixels that are
 * already turned, and the crop is worked out again. A HolderVO read from the node carries the
 * numbers between the steps. The size and placement steps set their results on that holder and in
 * the node's data element alike, so the two stay in step.
 */
#include "project_designer/utils/HolderCorrectionUtil.h"

#include <pugixml.hpp>
#include <cmath>
#include <string>

#include "project_designer/utils/ItemRotation.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/FilterVO.h"

namespace project_designer::utils {

using views::containers::HolderVO;
using views::containers::filters::CropVO;
using views::containers::filters::FilterVO;

namespace {

// A photo's top-left corner and size in frame units, and its turn in degrees.
struct Placement {
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
};

// True when a turn of `degrees` lies across the axes (a quarter or three
// quarters of a turn, in either direction and after any number of full turns).
bool swapsAxes(double degrees) {
    double n = std::fmod(degrees, 360.0);
    if (n < 0) n += 360;
    return n == 90 || n == 270;
}

// The photo covering the frame w x h, turned by trunc(turn + startUp) about
// its centre, scaled by sx and sy and centred on the frame.
Placement defaultFill(double w, double h, double iw, double ih, double startUp, double turn,
                      double sx, double sy) {
    const double t = std::trunc(turn + startUp);
    double boxW = w, boxH = h;
    // A photo turned by a quarter has its width along the frame's height, so it is fitted to a box
    // with the sides exchanged. For a 100 x 50 frame at 90 degrees the box is 50 x 100, and a 200
    // x 100 photo first gets 50 x 25, which is too low, and then 200 x 100.
    if (swapsAxes(t)) std::swap(boxW, boxH);
    const double aspect = iw / ih;
    double fw = boxW;
    double fh = fw / aspect;
    if (fh < boxH) {
        fh = boxH;
        fw = fh * aspect;
    }
    // Scaling comes before the corner is computed, so a zoomed photo stays centred on the frame.
    fw *= sx;
    fh *= sy;
    const platform::Point corner = ItemRotation::getPositionByCenter(w / 2, h / 2, fw, fh, t);
    return Placement{corner.x, corner.y, fw, fh, t};
}

// Removes the child's whole content before adding the number, so that exactly one text node
// remains, and creates the child where it is absent.
void setChildText(pugi::xml_node parent, const char* name, double value) {
    pugi::xml_node child = XMLUtil::getChild(parent, name);
    if (!child) child = parent.append_child(name);
    while (child.first_child()) child.remove_child(child.first_child());
    child.append_child(pugi::node_pcdata).set_value(XMLUtil::formatNumber(value).c_str());
}

// Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

}  // namespace

void HolderCorrectionUtil::updateHolderXML(pugi::xml_node holderNode, int32_t rotation,
                                           double transferWidth) {
    const bool hasCrop =
        FilterVO::listHasFilterType(XMLUtil::getChild(holderNode, "filters"), CropVO::TYPE);
    // The negated comparison makes a NaN width count as unchanged. A holder with a crop goes on
    // even when nothing else changes.
    if (!hasCrop && rotation == 0 && !(transferWidth > 0)) return;

    HolderVO holder;
    holder.restoreFromXML(holderNode);
    pugi::xml_node data = XMLUtil::getChild(holderNode, "data");
    // pugixml silently ignores writes to a null node, so without this element the new values would
    // be lost.
    if (!data) data = holderNode.append_child("data");

    if (transferWidth > 0) {
        // A turned file's width lies along the designed photo's height.
        const double designedWidth = swapsAxes(rotation) ? holder.imageHeight() : holder.imageWidth();
        // Without a stored pixel size there is nothing to scale against.
        if (designedWidth > 0) {
            // A photo stored as 4000 x 3000 and sent 1000 pixels wide gives k = 0.25 and a size of
            // 1000 x 750. The placement inside the frame is in frame units and is not rescaled
            // here.
            const double k = transferWidth / designedWidth;
            if (k != 1) {
                holder.setImageHeight(holder.imageHeight() * k);
                holder.setImageWidth(holder.imageWidth() * k);
                setChildText(data, "height", holder.imageHeight());
                setChildText(data, "width", holder.imageWidth());
            }
        }
    }

    if (rotation != 0) {
        const double r = rotation;
        const double w = holder.width(), h = holder.height();
        const double iw = holder.imageWidth(), ih = holder.imageHeight();
        // The turn still left to apply once the file's own turn is taken off: a stored 90 with
        // pixels already turned by 90 leaves 0.
        const double d = std::trunc(holder.internalRotation() - r);

        // The stored photo is first laid out at its full turn, d + r, without any zoom. Dividing
        // the stored size by that default yields the zoom, and a second layout with the zoom
        // applied shows how far the photo was moved off centre.
        const Placement a1 = defaultFill(w, h, iw, ih, r, d, 1, 1);
        const double sx = holder.internalWidth() / a1.width;
        const double sy = holder.internalHeight() / a1.height;
        const Placement a2 = defaultFill(w, h, iw, ih, r, d, sx, sy);
        const double dx = holder.internalX() - a2.x;
        const double dy = holder.internalY() - a2.y;

        const bool swap = swapsAxes(r);
        const double bw = swap ? ih : iw;
        const double bh = swap ? iw : ih;
        // The turned file gets the same scales and offset over its own default fill, with no
        // start-up turn because its pixels carry it. In a 100 x 100 frame, a 200 x 100 photo at 90
        // degrees becomes a 100 x 200 file at 0 degrees that covers the same area.
        Placement b = defaultFill(w, h, bw, bh, 0, d, sx, sy);
        b.x += dx;
        b.y += dy;

        // The holder must take the new placement as well as the node, because the crop below is
        // computed from the holder.
        holder.setImageWidth(bw);
        holder.setImageHeight(bh);
        holder.setInternalX(b.x);
        holder.setInternalY(b.y);
        holder.setInternalWidth(b.width);
        holder.setInternalHeight(b.height);
        holder.setInternalRotation(d);

        setChildText(data, "height", bh);
        setChildText(data, "width", bw);
        setChildText(data, "inside_x", b.x);
        setChildText(data, "inside_y", b.y);
        setChildText(data, "inside_width", b.width);
        setChildText(data, "inside_height", b.height);
        setChildText(data, "inside_rotation", d);
    }

    if (hasCrop) {
        // The last argument converts frame units to photo pixels: a photo 2000 pixels wide shown
        // 500 units wide has 4 pixels to the unit.
        auto crop = HolderVO::getCrop(holder.internalX(), holder.internalY(),
                                      holder.internalRotation(), holder.width(), holder.height(),
                                      holder.imageWidth() / holder.internalWidth());
        holder.applyFilter(crop);

        const double x0 = crop->x < 0 ? 0 : roundHalfUp(crop->x);
        double w0 = roundHalfUp(x0 - crop->x + crop->w);
        // A crop that runs past the right edge is cut at the last whole pixel: from 10 with a
        // width of 995 in a 1000 pixel photo, 990 remain. The truncation matters because scaling
        // can leave a fractional photo size.
        if (x0 + w0 > holder.imageWidth()) w0 = std::trunc(holder.imageWidth()) - x0;
        const double y0 = crop->y < 0 ? 0 : roundHalfUp(crop->y);
        double h0 = roundHalfUp(y0 - crop->y + crop->h);
        if (y0 + h0 > holder.imageHeight()) h0 = std::trunc(holder.imageHeight()) - y0;
        crop->x = x0;
        crop->y = y0;
        crop->w = w0;
        crop->h = h0;

        HolderVO::appendFiltersXML(holderNode, holder.filters());
    }
}

}  // namespace project_designer::utils
