#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/BasePageLayoutGroup.h"
#include "mobile/model/domain/DomainObjectBase.h"

namespace mobile::model::domain {

// The page layouts of one page shape, for every product ("DEFAULT"), some
// main categories ("MAINCAT") or one product ("PRODUCT"). The organisers
// and codes are linked in memory after every read; the layout arithmetic is
// the base layout group's.
class PageLayoutGroup : public DomainObjectBase, public layout::pageLayout::IPageLayoutGroup {
public:
    explicit PageLayoutGroup(int32_t remoteId = -1) : DomainObjectBase(remoteId), base_(remoteId) {}

    std::string description;
    int32_t userGroupId = 0;

    const std::string& type() const override { return base_.type(); }
    std::string getType() const { return base_.type(); }
    void setType(const std::string& value) { base_.setType(value); }
    int remoteId() const override { return getRemoteId(); }

    void setLayoutOrganisers(layout::pageLayout::OrganiserList organisers,
                             std::optional<std::vector<std::string>> maincatCodes = std::nullopt) {
        base_.setLayoutOrganisers(std::move(organisers), std::move(maincatCodes));
    }
    double getAspect() const override { return base_.getAspect(); }
    bool isMaincatExist(const std::string& code) const override { return base_.isMaincatExist(code); }
    layout::pageLayout::OrganiserList getLayoutOrganisers(int maxNumHolders = 0) const override {
        return base_.getLayoutOrganisers(maxNumHolders);
    }
    layout::pageLayout::PageLayoutOrganiserPtr getBestLayoutOrganiserByNumImages(int numImages) const override {
        return base_.getBestLayoutOrganiserByNumImages(numImages);
    }
    bool isMaincatType() const override { return base_.isMaincatType(); }
    bool isProductType() const override { return base_.isProductType(); }
    bool isDefaultType() const override { return base_.isDefaultType(); }
    int getMaxHolders() const override { return base_.getMaxHolders(); }
    int getMinHolders() const override { return base_.getMinHolders(); }

    BRISOLA_RECORD_TABLE(PageLayoutGroup)

private:
    layout::pageLayout::BasePageLayoutGroup base_;
};

// One arrangement of photo slots (`numHolders` is a real column holding a
// whole number). getHolderPostions keeps its historical spelling.
class PageLayout : public DomainObjectBase, public layout::pageLayout::IPageLayout {
public:
    explicit PageLayout(int32_t remoteId = -1) : DomainObjectBase(remoteId), base_(NAN, NAN, 0, "") {}

    double width() const override { return base_.width(); }
    void setWidth(double v) { base_.setWidth(v); }
    double height() const override { return base_.height(); }
    void setHeight(double v) { base_.setHeight(v); }
    const std::string& pageLayout() const override { return base_.pageLayout(); }
    std::string getPageLayout() const { return base_.pageLayout(); }
    void setPageLayout(const std::string& v) { base_.setPageLayout(v); }
    int numHolders() const override { return base_.numHolders(); }
    double getNumHolders() const { return base_.numHolders(); }
    // A stored count that is no number or does not fit an int reads as 0.
    void setNumHolders(double v) {
        bool fits = v > static_cast<double>(INT32_MIN) - 1 && v < static_cast<double>(INT32_MAX) + 1;  // false for NaN
        base_.setNumHolders(fits ? static_cast<int>(v) : 0);
    }

    std::vector<layout::model::RectangleWithMatrix> getHolderPostions(
        const platform::Rectangle& viewableArea, const platform::Rectangle& fullPageArea) const override {
        return base_.getHolderPostions(viewableArea, fullPageArea);
    }

    BRISOLA_RECORD_TABLE(PageLayout)

private:
    layout::pageLayout::BasePageLayout base_;
};

// Lists a group ("MAINCAT") for one main category.
class PageLayoutsGroupMaincatLk : public DomainObjectBase {
public:
    explicit PageLayoutsGroupMaincatLk(int32_t remoteId = -1) : DomainObjectBase(remoteId) {}
    std::string maincatCode;
    int32_t pageLayoutsGroupId = 0;

    BRISOLA_RECORD_TABLE(PageLayoutsGroupMaincatLk)
};

// Puts one layout into one group.
class PageLayoutsGroupsPageLayoutLk : public DomainObjectBase {
public:
    explicit PageLayoutsGroupsPageLayoutLk(int32_t remoteId = -1) : DomainObjectBase(remoteId) {}
    int32_t pageLayoutId = 0;
    int32_t pageLayoutsGroupId = 0;

    BRISOLA_RECORD_TABLE(PageLayoutsGroupsPageLayoutLk)
};

}  // namespace mobile::model::domain
