#pragma once

#include <cmath>
#include <optional>

#include "layout/pageLayout/IPageLayoutGroup.h"

namespace layout::pageLayout {

// A layout group held in plain fields. The persisted group records pass their
// members through to one of these.
class BasePageLayoutGroup : public IPageLayoutGroup {
public:
    explicit BasePageLayoutGroup(int remoteId, std::string type = "") : remoteId_(remoteId), type_(std::move(type)) {}

    const std::string& type() const override { return type_; }
    void setType(std::string value) { type_ = std::move(value); }
    int remoteId() const override { return remoteId_; }

    // Stores the organisers sorted by slot count and the main-category codes;
    // derives the slot-count bounds and the aspect.
    void setLayoutOrganisers(OrganiserList organisers,
                             std::optional<std::vector<std::string>> maincatLks = std::nullopt);

    double getAspect() const override { return aspect_; }
    bool isMaincatExist(const std::string& code) const override;
    OrganiserList getLayoutOrganisers(int maxNumHolders = 0) const override;
    PageLayoutOrganiserPtr getBestLayoutOrganiserByNumImages(int numImages) const override;
    bool isMaincatType() const override;
    bool isProductType() const override;
    bool isDefaultType() const override;
    int getMaxHolders() const override { return maxHolders_; }
    int getMinHolders() const override { return minHolders_; }

private:
    int remoteId_;
    std::string type_;
    double aspect_ = NAN;
    std::optional<std::vector<std::string>> maincatLks_;
    OrganiserList organisers_;
    int minHolders_ = 1;
    int maxHolders_ = 1;
};

}  // namespace layout::pageLayout
