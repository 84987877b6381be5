/*
 * Carries filter values between their XML form, their fields and the platform's bitmap filters.
 * Reading starts at xmlToFilter(), which picks the class from the type text and lets fromXML()
 * hand each named number to the class's setNamedValue(); toXML() goes the other way through
 * namedValues(). Auto-fit, greyscale and sepia are function-local shared objects, so reading or
 * cloning them gives back the same object, while the other kinds are made anew. Colour kinds reach
 * the screen through applyFilter() on a matrix builder, sharpness through a convolution.
 */
#include "project_designer/views/containers/filters/FilterVO.h"

#include <pugixml.hpp>
#include <cmath>
#include <stdexcept>
#include <string>

#include "project_designer/utils/ImageFilters.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"

namespace project_designer::views::containers::filters {

using utils::XMLUtil;

namespace {

// Halves go up for negative numbers too: -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double value) { return std::floor(value + 0.5); }

}  // namespace

// --- FilterVO ---------------------------------------------------------------

utils::XMLNode FilterVO::toXML(utils::XMLNode parent) const {
    utils::XMLNode node = parent.appendChild(NODE_FILTER);
    XMLUtil::setAttribute(node, ATTR_TYPE, type_);
    for (const auto& [name, text] : namedValues()) {
        const utils::XMLNode value = node.appendChild(NODE_VALUE);
        XMLUtil::setAttribute(value, ATTR_NAME, name);
        value.appendText(text);
    }
    return node;
}

// Fields without a "value" child keep what they had, and when a name occurs twice the last one
// wins. The result of setNamedValue() is ignored, so names the kind does not know are passed over
// without an error.
void FilterVO::fromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    for (const utils::XMLElement child : xml.children()) {
        if (child.name() != NODE_VALUE) continue;
        const std::string name = XMLUtil::readProperty(child, ATTR_NAME);
        setNamedValue(name, XMLUtil::parseXMLNumber(XMLUtil::textOf(child), 0));
    }
}

bool FilterVO::setNamedValue(const std::string&, double) { return false; }

// A single value must be owned by a shared_ptr, or shared_from_this() throws. The cast only drops
// the const that this method adds; the caller gets the very object that other holders use, so a
// change to it would show in all of them.
FilterVOPtr FilterVO::clone() const {
    if (singleValue_) return std::const_pointer_cast<FilterVO>(shared_from_this());
    return copy();
}

// clone() comes here only for a kind that is not a single value and has no copy() of its own, so a
// new kind with fields must override it.
FilterVOPtr FilterVO::copy() const {
    throw std::logic_error("Filter of type \"" + type_ + "\" cannot be copied");
}

FilterVOPtr FilterVO::xmlToFilter(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    if (!xml) return nullptr;
    const std::string type = XMLUtil::readProperty(xml, ATTR_TYPE);
    // The shared values return before fromXML() runs: their type says everything, and their
    // "value" children are not read.
    if (type == AutoFitVO::TYPE) return AutoFitVO::FILTER();
    if (type == ImageFilterVO::TYPE_GREYSCALE) return ImageFilterVO::GREYSCALE();
    if (type == ImageFilterVO::TYPE_SEPIA) return ImageFilterVO::SEPIA();

    FilterVOPtr filter;
    if (type == BrightnessVO::TYPE) {
        filter = std::make_shared<BrightnessVO>();
    } else if (type == ContrastVO::TYPE) {
        filter = std::make_shared<ContrastVO>();
    } else if (type == CropVO::TYPE) {
        filter = std::make_shared<CropVO>();
    } else if (type == SharpnessVO::TYPE) {
        filter = std::make_shared<SharpnessVO>();
    } else {
        // An unknown type gives null instead of an exception, so callers have to check the result
        // before using it.
        return nullptr;
    }
    filter->fromXML(xml);
    return filter;
}

// Looks at direct children only and builds no filter objects. The type is compared as plain text,
// so a type that xmlToFilter() does not know can still be found.
bool FilterVO::listHasFilterType(const pugi::xml_node& list, std::string_view type) {
    if (!list) return false;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        // The string_view makes this a comparison of text; two bare char pointers would be
        // compared by address.
        if (child.type() != pugi::node_element || std::string_view(child.name()) != NODE_FILTER) continue;
        if (XMLUtil::readProperty(child, ATTR_TYPE) == type) return true;
    }
    return false;
}

// --- colour matrix values ----------------------------------------------------

bool ColorMatrixFilterVO::applyFilter(utils::ImageFilters&) const { return false; }

// A new builder for each call keeps the matrix to this value alone. To combine several values,
// call applyFilter() of each on one builder.
platform::BitmapFilterPtr ColorMatrixFilterVO::getFilter() const {
    utils::ImageFilters builder;
    applyFilter(builder);
    return builder.filter();
}

// --- AutoFitVO ---------------------------------------------------------------

const std::shared_ptr<AutoFitVO>& AutoFitVO::FILTER() {
    // Made at the first call, with initialisation that C++ guarantees to run once even across
    // threads. Plain new is used because std::make_shared cannot reach the private constructor.
    static const std::shared_ptr<AutoFitVO> instance(new AutoFitVO(Token{}));
    return instance;
}

AutoFitVO::AutoFitVO() : FilterVO(TYPE, true) {
    throw std::logic_error("It's not possible to create another AutoFitVO. Use AutoFitVO.FILTER");
}

// --- ImageFilterVO -----------------------------------------------------------

const std::shared_ptr<ImageFilterVO>& ImageFilterVO::GREYSCALE() {
    // The type text given here is all that tells this object from the sepia one; applyFilter()
    // decides by it.
    static const std::shared_ptr<ImageFilterVO> instance(new ImageFilterVO(Token{}, TYPE_GREYSCALE));
    return instance;
}

const std::shared_ptr<ImageFilterVO>& ImageFilterVO::SEPIA() {
    static const std::shared_ptr<ImageFilterVO> instance(new ImageFilterVO(Token{}, TYPE_SEPIA));
    return instance;
}

ImageFilterVO::ImageFilterVO(const std::string& type) : ColorMatrixFilterVO(type, true) {
    throw std::logic_error(
        "It's not possible to create another ImageFilterVO. Use ImageFilterVO.GREYSCALE or "
        "ImageFilterVO.SEPIA");
}

// The else branch can only mean sepia, since the public constructor throws and the private one is
// called with just these two types.
bool ImageFilterVO::applyFilter(utils::ImageFilters& builder) const {
    if (type() == TYPE_GREYSCALE) {
        builder.setGreyscale();
    } else {
        builder.setSepia();
    }
    return true;
}

// Written for the stored form only; reading picks the effect by the type and ignores this entry.
std::vector<std::pair<std::string, std::string>> ImageFilterVO::namedValues() const {
    return {{"on", "true"}};
}

// --- CropVO ------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> CropVO::namedValues() const {
    // Only the text is rounded; the fields keep their fractions until the crop is read back. Each
    // number is rounded by itself, so the far edge can move: x = 0.5 and w = 1.5 end at 2, but are
    // written as 1 and 2, which end at 3.
    return {{"x", XMLUtil::formatNumber(roundHalfUp(x))},
            {"y", XMLUtil::formatNumber(roundHalfUp(y))},
            {"w", XMLUtil::formatNumber(roundHalfUp(w))},
            {"h", XMLUtil::formatNumber(roundHalfUp(h))}};
}

bool CropVO::setNamedValue(const std::string& name, double value) {
    // The comma operator assigns first and then returns true, here and in the other
    // setNamedValue() methods.
    if (name == "x") return x = value, true;
    if (name == "y") return y = value, true;
    if (name == "w") return w = value, true;
    if (name == "h") return h = value, true;
    return false;
}

// Copies the exact fields, so a clone keeps the fractions that a trip through XML would lose.
FilterVOPtr CropVO::copy() const { return std::make_shared<CropVO>(x, y, w, h); }

// --- colour filters ----------------------------------------------------------

std::vector<std::pair<std::string, std::string>> ColorFilterVO::namedValues() const {
    return {{"red", XMLUtil::formatNumber(red)},
            {"green", XMLUtil::formatNumber(green)},
            {"blue", XMLUtil::formatNumber(blue)}};
}

bool ColorFilterVO::setNamedValue(const std::string& name, double value) {
    if (name == "red") return red = value, true;
    if (name == "green") return green = value, true;
    if (name == "blue") return blue = value, true;
    return false;
}

void ColorFilterVO::copyChannels(ColorFilterVO& target) const {
    target.red = red;
    target.green = green;
    target.blue = blue;
}

bool BrightnessVO::applyFilter(utils::ImageFilters& builder) const {
    builder.adjustBrightness(red, green, blue);
    return true;
}

FilterVOPtr BrightnessVO::copy() const { return std::make_shared<BrightnessVO>(red, green, blue); }

bool ContrastVO::applyFilter(utils::ImageFilters& builder) const {
    builder.adjustContrast(red, green, blue);
    return true;
}

FilterVOPtr ContrastVO::copy() const { return std::make_shared<ContrastVO>(red, green, blue); }

// --- SharpnessVO -------------------------------------------------------------

std::array<double, 9> SharpnessVO::kernel() const {
    // With sharpness 2 the centre is 8 and the divisor 4, which equals 8 - 4. Centre and divisor
    // must round the same way to stay 4 apart: 7.5 gives 3 and -1, while rounding halves away from
    // zero would give 3 and -2.
    const double centre = roundHalfUp(10 - sharpness);
    return {0, -1, 0, -1, centre, -1, 0, -1, 0};
}

double SharpnessVO::divisor() const { return roundHalfUp(6 - sharpness); }

platform::BitmapFilterPtr SharpnessVO::getFilter() const {
    const auto k = kernel();
    return std::make_shared<platform::ConvolutionFilter>(3, 3, std::vector<double>(k.begin(), k.end()),
                                                         divisor(), 0, true, true);
}

// The same number goes out under two names, but setNamedValue() takes back only "sharpness".
std::vector<std::pair<std::string, std::string>> SharpnessVO::namedValues() const {
    const std::string text = XMLUtil::formatNumber(sharpness);
    return {{"sharpness", text}, {"actualValue", text}};
}

bool SharpnessVO::setNamedValue(const std::string& name, double value) {
    if (name == "sharpness") return sharpness = value, true;
    return false;
}

FilterVOPtr SharpnessVO::copy() const { return std::make_shared<SharpnessVO>(sharpness); }

}  // namespace project_designer::views::containers::filters
