#pragma once

#include <memory>
#include <vector>

#include "layout/pageLayout/IPageLayout.h"

namespace layout::pageLayout {

// The layouts of one group that have the same number of slots.
class PageLayoutOrganiser {
public:
    explicit PageLayoutOrganiser(int numHolders, std::vector<IPageLayoutPtr> pageLayouts = {})
        : numHolders_(numHolders), pageLayouts_(std::move(pageLayouts)) {}

    int numHolders() const { return numHolders_; }
    // The list itself; the linking code appends to it.
    std::vector<IPageLayoutPtr>& pageLayouts() { return pageLayouts_; }
    const std::vector<IPageLayoutPtr>& pageLayouts() const { return pageLayouts_; }

    // The same count and a shallow copy of the list.
    std::shared_ptr<PageLayoutOrganiser> clone() const {
        return std::make_shared<PageLayoutOrganiser>(numHolders_, pageLayouts_);
    }

private:
    int numHolders_;
    std::vector<IPageLayoutPtr> pageLayouts_;
};

using PageLayoutOrganiserPtr = std::shared_ptr<PageLayoutOrganiser>;
using OrganiserList = std::vector<PageLayoutOrganiserPtr>;

}  // namespace layout::pageLayout
