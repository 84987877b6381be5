/*
 * Checks the book's size on construction, then passes scaling and XML writing on to the pages in
 * their stored order; each entry in pages must be non-null.
 */
#include "project_designer/views/containers/BookDataVO.h"

#include <pugixml.hpp>
#include <cmath>
#include <stdexcept>

#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

BookDataVO::BookDataVO(double width, double height) : width_(width), height_(height) {
    // NaN needs its own test because NaN < 0 is false. Zero is accepted.
    if (std::isnan(width) || std::isnan(height) || width < 0 || height < 0) {
        throw std::invalid_argument("Invalid dimensions: " + XMLUtil::formatNumber(width) + "x" +
                                    XMLUtil::formatNumber(height));
    }
}

void BookDataVO::rescale(double scale) {
    width_ *= scale;
    height_ *= scale;
    for (const auto& page : pages) page->rescalePage(scale);
}

utils::XMLNode BookDataVO::getDataXML(utils::XMLNode parent) const {
    utils::XMLNode module = parent.appendChild("module");
    utils::XMLNode list = module.appendChild("pages");
    for (const auto& page : pages) page->toXML(list);
    // The book's size, indices and flags are not written.
    return module;
}

}  // namespace project_designer::views::containers
