/*
 * Writes the texts of an SVG template to XML and reads them back, as a tree in which a text holds
 * a style and its runs, and a run may hold a style of its own. SVGTextVO::getDataXML appends the
 * text's node and hands it to the style and the runs, which append themselves below it;
 * restoreFromXML walks the same tree and builds new style and run objects. Writer and reader share
 * the tag names, the attribute names and the order of the matrix entries, so a change on one side
 * needs the same change on the other.
 */
#include "project_designer/views/containers/SVGTextVO.h"

#include <cmath>
#include <pugixml.hpp>
#include <string_view>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

// --- SVGStyle ------------------------------------------------------------------

utils::XMLNode SVGStyle::toXML(utils::XMLNode parent) const {
    utils::XMLNode node = parent.appendChild("style");
    XMLUtil::appendInt(node, "fill", fill < 0 ? 0 : fill);
    XMLUtil::appendNumber(node, "fontSize", fontSize < 1 ? DEFAULT_FONT_SIZE : fontSize);
    XMLUtil::appendText(node, "fontUrl", fontFamily);
    return node;
}

void SVGStyle::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    fill = XMLUtil::readInt(xml, "fill");
    fontSize = XMLUtil::readNumber(xml, "fontSize");
    fontFamily = XMLUtil::readTextNode(xml, "fontUrl");
}

// --- SVGTSpan ------------------------------------------------------------------

utils::XMLNode SVGTSpan::toXML(utils::XMLNode parent) const {
    utils::XMLNode node = parent.appendChild("tspan");
    // NaN means the run has no start of its own on this axis. The attribute is then left out, and
    // its absence tells the reader to let the run continue from the previous one.
    if (!std::isnan(x)) XMLUtil::setNumberAttribute(node, "x", x);
    if (!std::isnan(y)) XMLUtil::setNumberAttribute(node, "y", y);
    XMLUtil::setNumberAttribute(node, "dx", dx);
    XMLUtil::setNumberAttribute(node, "dy", dy);
    XMLUtil::createTextNode(node, "text", text);
    if (style) style->toXML(node);
    return node;
}

void SVGTSpan::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    // A missing x or y leaves the field as it was, NaN in a new run, so "not set" survives writing
    // and reading. A 0 here would pin the run to the origin.
    if (XMLUtil::hasAttribute(xml, "x")) x = XMLUtil::readNumberAttribute(xml, "x");
    if (XMLUtil::hasAttribute(xml, "y")) y = XMLUtil::readNumberAttribute(xml, "y");
    dx = XMLUtil::readNumberAttribute(xml, "dx");
    dy = XMLUtil::readNumberAttribute(xml, "dy");
    text = XMLUtil::readTextNode(xml, "text");
    // Without a style element the pointer stays as it is, null in a new run, and the run keeps the
    // style of its text.
    if (const utils::XMLElement styleNode = xml.child("style")) {
        style = std::make_shared<SVGStyle>();
        style->restoreFromXML(styleNode);
    }
}

// --- SVGTextVO -----------------------------------------------------------------

SVGTextVO::SVGTextVO(bool isEditable) : BasicVO(NAN, NAN), isEditable_(isEditable) {}

std::string SVGTextVO::type() const { return model::ElementType::SVG_TEXT; }

bool SVGTextVO::isEmpty() const { return isEditable_ && text.empty(); }

// A NaN height compares false, so a text without a box height counts as single-line.
bool SVGTextVO::isMultiline() const {
    // The size the text is drawn at: a style without one (a class that sets
    // only a fill) draws at the default, as the renderer does.
    const double fontSize = !style || style->fontSize < 1 ? SVGStyle::DEFAULT_FONT_SIZE : style->fontSize;
    // Compared in thousandths of a unit, so that a box exactly 1.9 times the
    // size as the template writes it (22.8 for 12) is not above it by the
    // rounding of 1.9 * 12.
    return isEditable_ && std::round(height_ * 1000) > std::round(fontSize * 1900);
}

// Changes the stored matrix for good, while the scale given to getDataXML affects the written
// numbers alone. The shift is scaled with the rest: 1 0 0 1 30 40 at scale 2 becomes 2 0 0 2 60
// 80. A text without a matrix is left alone.
void SVGTextVO::rescale(double scale) {
    if (!matrix_) return;
    matrix_->a *= scale;
    matrix_->b *= scale;
    matrix_->c *= scale;
    matrix_->d *= scale;
    matrix_->tx *= scale;
    matrix_->ty *= scale;
}

// The scale goes into the transform only. Width, height and offset are in the text's own
// coordinates, which the matrix already enlarges, so scaling them too would count the factor
// twice.
utils::XMLNode SVGTextVO::getDataXML(utils::XMLNode parent, double scale) const {
    utils::XMLNode node = parent.appendChild(NODE_SVG_TEXT);
    XMLUtil::setIntAttribute(node, "id", id_);
    XMLUtil::setIntAttribute(node, "depth", depth_);
    XMLUtil::setBoolAttribute(node, "editable", isEditable_);
    XMLUtil::setNumberAttribute(node, "offset", baselineOffset);
    XMLUtil::setBoolAttribute(node, "ignoreAlign", ignoreAlign);
    if (!std::isnan(width_)) XMLUtil::setNumberAttribute(node, "width", width_);
    if (!std::isnan(height_)) XMLUtil::setNumberAttribute(node, "height", height_);
    XMLUtil::setAttribute(node, "align", align);
    // A text always has a matrix once parsed or read; a bare one counts as unmoved.
    const platform::Matrix m = matrix_.value_or(platform::Matrix());
    const double entries[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    std::string transform;
    // Exactly one space goes between entries, because restoreFromXML cuts the string at single
    // spaces. The order a b c d tx ty is the one it hands back to the matrix.
    for (int i = 0; i < 6; ++i) {
        if (i) transform += ' ';
        transform += XMLUtil::formatNumber(entries[i] * scale);
    }
    XMLUtil::setAttribute(node, "transform", transform);

    if (isEditable_) {
        XMLUtil::createTextNode(node, "label", label);
        XMLUtil::createTextNode(node, "default_text", defaultText);
        // Left out while the user has entered nothing; the template's default text is stored
        // separately above.
        if (!text.empty()) XMLUtil::createTextNode(node, "text", text);
    }
    if (style) style->toXML(node);
    utils::XMLNode spans = node.appendChild("tspans");
    for (const auto& span : tspans_) {
        if (span) span->toXML(spans);
    }
    return node;
}

void SVGTextVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    if (XMLUtil::hasAttribute(xml, "id")) id_ = XMLUtil::readIntAttribute(xml, "id");
    if (XMLUtil::hasAttribute(xml, "depth")) depth_ = XMLUtil::readIntAttribute(xml, "depth");
    if (XMLUtil::hasAttribute(xml, "width")) width_ = XMLUtil::readNumberAttribute(xml, "width");
    if (XMLUtil::hasAttribute(xml, "height")) height_ = XMLUtil::readNumberAttribute(xml, "height");

    if (XMLUtil::hasAttribute(xml, "transform")) {
        const std::string transform = XMLUtil::readProperty(xml, "transform");
        double entries[6] = {NAN, NAN, NAN, NAN, NAN, NAN};
        size_t start = 0;
        // Cuts out up to six pieces; further ones are ignored and missing ones stay NaN. For "2 0"
        // the second piece ends at 3, the string's length, so start becomes 4 and the loop stops
        // with four entries still NaN. Two spaces in a row would yield an empty piece that uses up
        // an entry.
        for (int i = 0; i < 6 && start <= transform.size(); ++i) {
            size_t end = transform.find(' ', start);
            if (end == std::string::npos) end = transform.size();
            entries[i] = XMLUtil::parseXMLNumber(std::string_view(transform).substr(start, end - start));
            start = end + 1;
        }
        matrix_ = platform::Matrix(entries[0], entries[1], entries[2], entries[3], entries[4], entries[5]);
    }

    // Must be read before the label and texts below, which are taken over for an editable text
    // only. Any value but the exact word "true" gives false.
    isEditable_ = XMLUtil::readProperty(xml, "editable") == "true";
    ignoreAlign = XMLUtil::readProperty(xml, "ignoreAlign") == "true";
    align = XMLUtil::readProperty(xml, "align");
    baselineOffset = XMLUtil::readNumberAttribute(xml, "offset");

    if (isEditable_) {
        label = XMLUtil::readTextNode(xml, "label");
        defaultText = XMLUtil::readTextNode(xml, "default_text");
        text = XMLUtil::readTextNode(xml, "text");
    }
    if (const utils::XMLElement styleNode = xml.child("style")) {
        // A new object instead of a change to the old one, since clones may hold the same style.
        style = std::make_shared<SVGStyle>();
        style->restoreFromXML(styleNode);
    }
    if (const utils::XMLElement spans = xml.child("tspans")) {
        // Each child is read as a run whatever its tag, and is appended to the runs already held,
        // so call this on a text without runs.
        for (const utils::XMLElement child : spans.children()) {
            auto span = std::make_shared<SVGTSpan>();
            span->restoreFromXML(child);
            tspans_.push_back(span);
        }
    }
}

// The matrix and strings are copied by value, but style and runs are shared pointers: a change
// made inside one of them shows in both texts. Replacing the pointer, or adding and clearing runs,
// affects one text alone.
model::IElementVOPtr SVGTextVO::clone() const {
    auto copy = std::make_shared<SVGTextVO>(isEditable_);
    copy->align = align;
    copy->text = text;
    copy->defaultText = defaultText;
    copy->label = label;
    copy->ignoreAlign = ignoreAlign;
    copy->baselineOffset = baselineOffset;
    copy->tspans_ = tspans_;
    copy->style = style;
    copy->cutByBox = cutByBox;
    copy->matrix_ = matrix_;
    copyProperties(*copy);
    return copy;
}

}  // namespace project_designer::views::containers
