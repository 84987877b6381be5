/*
 * Splits a template's address into the parts from which thumbnail and SVG addresses are put
 * together again, and keeps a category's children in order. The address parts are set together by
 * setTemplateUrl, and getImageUrl only joins them around a size folder.
 */
#include "mobile/model/transient/DesignTemplate.h"

#include <algorithm>

namespace mobile::model::transient {

void DesignTemplate::setTemplateUrl(std::string_view url) {
    // The query is cut off first so that a slash or dot inside it can't be taken for part of the
    // path. "a/b/c.svg?v=1" gives "a/b", "?v=1", "c.svg" and "c.jpg".
    const size_t query = url.rfind('?');
    queryParams = query == std::string_view::npos ? "" : std::string(url.substr(query));
    const std::string_view path = url.substr(0, query);
    const size_t slash = path.rfind('/');
    baseUrl = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash));
    svgFileName = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const size_t dot = svgFileName.rfind('.');
    thumbFileName = (dot == std::string::npos ? svgFileName : svgFileName.substr(0, dot)) + ".jpg";
}

std::string DesignTemplate::getImageUrl(int32_t w, int32_t h) const {
    // A 1000 x 500 template in a 500 x 500 box has scale min(0.5, 1) = 0.5 and size 0.8 x 0.5 x
    // 1000 = 400, which is still "small".
    const double scale = std::min(double(w) / width, double(h) / height);
    const double size = 0.8 * scale * std::max(width, height);
    const char* bucket = size <= 400 ? "small" : size <= 800 ? "medium" : "large";
    return baseUrl + "/" + bucket + "/" + thumbFileName + queryParams;
}

std::shared_ptr<const project_designer::views::containers::TemplateVO> DesignTemplate::toTemplateVO() const {
    return std::make_shared<project_designer::views::containers::TemplateVO>(templateId, name, supplierId);
}

void DesignTemplateCategory::addChildCategory(DesignTemplateCategoryPtr child) {
    // Starts at the end of the sub-categories, so a child with the highest sequence lands just
    // before the first template.
    size_t at = subCategories_;
    for (size_t i = 0; i < subCategories_ && i < children_.size(); ++i) {
        const auto* category = std::get_if<DesignTemplateCategoryPtr>(&children_[i]);
        if (category && (*category)->sequence >= child->sequence) {
            at = i;
            break;
        }
    }
    // setChildren can leave the count larger than the list, and an insert position past the end
    // would be undefined behaviour.
    at = std::min(at, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    ++subCategories_;
}

}  // namespace mobile::model::transient
