#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "project_designer/views/containers/TemplateVO.h"
#include "ui/localization/IReadable.h"

namespace mobile::model::transient {

// A ready-made SVG design of a product from the backend; never stored. Its
// thumbnails come in "small", "medium" and "large" folders beside the SVG.
class DesignTemplate : public ::ui::localization::IReadable, public domain::IDomainObjectWithImageUrl {
public:
    std::string templateId = "testTemplateId";
    std::string name;
    std::string baseUrl;
    std::string queryParams;
    std::string svgFileName;
    std::string thumbFileName;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t extendedWidth = 0;
    int32_t extendedHeight = 0;
    std::string supplierId;

    // Splits the template's address into baseUrl (up to its last "/"),
    // queryParams (from its last "?", or ""), svgFileName and thumbFileName
    // (the SVG's name with ".jpg" for its extension).
    void setTemplateUrl(std::string_view url);

    std::optional<std::string> getStringValue() const override { return name; }
    // The thumbnail folder for a w x h box: 0.8 x the scale that fits the
    // template into the box x its longer side; up to 400 "small", up to 800
    // "medium", else "large".
    std::string getImageUrl(int32_t w, int32_t h) const override;
    std::optional<std::string> getSubdirectory() const override { return std::string("svg-thumbs"); }
    std::string getSVGUrl() const { return baseUrl + "/" + svgFileName + queryParams; }
    std::shared_ptr<const project_designer::views::containers::TemplateVO> toTemplateVO() const;
};

using DesignTemplatePtr = std::shared_ptr<DesignTemplate>;

class DesignTemplateCategory;
using DesignTemplateCategoryPtr = std::shared_ptr<DesignTemplateCategory>;

// A category of design templates: its sub-categories first, in ascending
// sequence (a new one before an equal one), then its templates in arrival
// order.
class DesignTemplateCategory : public ::ui::localization::IReadable, public domain::IDomainObjectWithImageUrl {
public:
    using Child = std::variant<DesignTemplateCategoryPtr, DesignTemplatePtr>;

    int32_t categoryId = 0;
    int32_t parentId = 0;
    std::string name;
    std::string thumbnailUrl;
    int32_t sequence = 0;

    std::optional<std::string> getStringValue() const override { return name; }
    std::string getImageUrl(int32_t, int32_t) const override { return thumbnailUrl; }
    std::optional<std::string> getSubdirectory() const override { return std::string("svg-thumbs"); }

    const std::vector<Child>& getChildren() const { return children_; }
    // Replacing the list keeps the sub-category count as it was.
    void setChildren(std::vector<Child> children) { children_ = std::move(children); }
    size_t subCategoryCount() const { return subCategories_; }
    void addChildTemplate(DesignTemplatePtr child) { children_.emplace_back(std::move(child)); }
    void addChildCategory(DesignTemplateCategoryPtr child);

private:
    std::vector<Child> children_;
    size_t subCategories_ = 0;
};

}  // namespace mobile::model::transient
