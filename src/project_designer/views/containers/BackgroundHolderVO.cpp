/*
 * Keeps a background as one of two kinds, with isSolidColor_ telling whether hexColor_ or url_ is
 * in use. The colour stays as text, and color() parses it anew on each call. In the XML a "files"
 * child marks a picture and its absence a colour, which is how restoreFromXML picks the kind.
 * alpha_ travels with copies but is not written, so restoring leaves it as it was.
 */
#include "project_designer/views/containers/BackgroundHolderVO.h"

#include <pugixml.hpp>
#include <cmath>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

namespace {
constexpr const char* DEFAULT_PAGE_COLOUR = "0xFFFFFF";
}

BackgroundHolderVO::BackgroundHolderVO(const std::string& background, bool isSolidColor)
    : isSolidColor_(isSolidColor) {
    if (isSolidColor)
        hexColor_ = background;
    else
        url_ = background;
}

// Blanks around the text are ignored. After the prefix a single bad digit makes the whole result
// 0; without the prefix the text is read as an ordinary number, so "0x0000FF" and " 255 " both
// give 255.
uint32_t BackgroundHolderVO::parseColor(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\n' ||
                     text[e - 1] == '\r'))
        --e;
    std::string s = text.substr(b, e - b);
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        uint64_t value = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return 0;
            value = (value << 4) | static_cast<uint64_t>(d);
            // With more than eight digits the low 32 bits remain: "0x1000000FF" gives 255.
            value &= 0xFFFFFFFFull;
        }
        return static_cast<uint32_t>(value);
    }
    const double n = XMLUtil::parseXMLNumber(s, std::nan(""));
    if (std::isnan(n) || std::isinf(n) || n < 0) return 0;
    // The remainder is taken before the cast because converting a double beyond the range of
    // uint32_t is undefined; 4294967297 gives 1.
    return static_cast<uint32_t>(std::fmod(std::trunc(n), 4294967296.0));
}

uint32_t BackgroundHolderVO::color() const { return parseColor(hexColor_); }

std::string BackgroundHolderVO::type() const { return model::ElementType::BACKGROUND; }

void BackgroundHolderVO::setUrl(const std::string& value) { url_ = value; }

void BackgroundHolderVO::copyFrom(const BackgroundHolderVO& bg) {
    url_ = bg.url_;
    hexColor_ = bg.hexColor_;
    isSolidColor_ = bg.isSolidColor_;
    alpha_ = bg.alpha_;
}

utils::XMLNode BackgroundHolderVO::getDataXML(utils::XMLNode parent, double /*scale*/) const {
    utils::XMLNode node = parent.appendChild("background");
    if (isSolidColor_) {
        if (!hexColor_.empty()) {
            XMLUtil::setAttribute(node, "colour", hexColor_);
        } else {
            // No colour attribute is written here, so reading this node back yields the default
            // page colour.
            XMLUtil::appendText(node, "id", "-1");
            XMLUtil::appendText(node, "behavetype", "NaN");
        }
    } else {
        utils::XMLNode files = node.appendChild("files");
        XMLUtil::createTextNode(files, "L", url_);
        XMLUtil::createTextNode(files, "S", url_);
        XMLUtil::createTextNode(files, "P", url_);
        XMLUtil::appendText(node, "id", "0");
        XMLUtil::appendText(node, "behavetype", "1");
    }
    return node;
}

void BackgroundHolderVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    const utils::XMLElement files = xml.child("files");
    if (files) {
        isSolidColor_ = false;
        // The first child is taken whatever its tag; getDataXML writes the same address into all
        // three entries.
        const utils::XMLElement first = files.firstChild();
        url_ = first ? XMLUtil::textOf(first) : std::string();
        hexColor_.clear();
    } else {
        isSolidColor_ = true;
        hexColor_ = XMLUtil::readProperty(xml, "colour", DEFAULT_PAGE_COLOUR);
        url_.clear();
    }
}

model::IElementVOPtr BackgroundHolderVO::clone() const {
    auto copy = std::make_shared<BackgroundHolderVO>();
    copy->copyFrom(*this);
    return copy;
}

}  // namespace project_designer::views::containers
