/*
 * Recognises which layout a page is showing and picks the next one to offer. Recognition reduces
 * the page's holders to plain geometry and tests a bucket's layouts slot by slot against it; it is
 * static and leaves the shuffle untouched. Shuffling keeps state between calls: a new holder count
 * refills the layouts and draws a random order, and a running position then walks that order in a
 * circle.
 */
#include "mobile/module/product/util/layout/ShufflePageLayout.h"

#include <cmath>
#include <numeric>
#include <stdexcept>

#include "layout/util/RandomSource.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/holders/IHolders.h"

namespace mobile::module::product::util::layout {

namespace c = project_designer::views::containers;
using ::layout::pageLayout::IPageLayoutPtr;
using ::layout::pageLayout::OrganiserList;

namespace {

bool near(double a, double b) { return std::abs(a - b) < ShufflePageLayout::MATCH_TOLERANCE; }

bool slotMatches(const ::layout::model::RectangleWithMatrix& slot, const std::vector<HolderGeometry>& holders) {
    if (slot.isFullImage()) {
        for (auto h = holders.rbegin(); h != holders.rend(); ++h)
            if (h->type == project_designer::model::ElementType::FULL_PAGE_IMAGE) return true;
        return false;
    }
    // The slot's rectangle is laid on a scratch holder so that its matrix, if it has one, yields
    // the position, size and rotation to compare; without a matrix the slot counts as unrotated.
    c::HolderVO placed;
    placed.setX(slot.rect().x);
    placed.setY(slot.rect().y);
    placed.setWidth(slot.rect().width);
    placed.setHeight(slot.rect().height);
    placed.setRotation(0);
    if (slot.matrix()) project_designer::utils::TransformationUtil::transformElement(placed, *slot.matrix());
    for (auto h = holders.rbegin(); h != holders.rend(); ++h) {
        if (near(h->x, placed.x()) && near(h->y, placed.y()) && near(h->width, placed.width()) &&
            near(h->height, placed.height()) && near(h->rotation, placed.rotation()))
            return true;
    }
    return false;
}

bool inUse(const ::layout::pageLayout::IPageLayout& layout, const c::PageVO& page,
           const std::vector<HolderGeometry>& holders) {
    try {
        for (const auto& slot : layout.getHolderPostions(page.viewableArea(), page.backgroundArea()))
            if (!slotMatches(slot, holders)) return false;
        return true;
    } catch (const std::exception&) {
        return false;  // a layout that cannot be read is on no page
    }
}

}  // namespace

std::vector<size_t> shuffledOrder(size_t n) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // The test reads i before lowering it, so the body sees n-1 down to 1, and an n of 0 or 1
    // skips the loop. With n = 4 and a draw of 0.6 the first step has i = 3 and j = floor(2.4) =
    // 2, and swaps places 3 and 2. There, j < n also keeps a draw of 1 from reaching past the end.
    for (size_t i = n; i-- > 1;) {
        const auto j = static_cast<size_t>(std::floor(static_cast<double>(i + 1) * ::layout::util::RandomSource::next()));
        if (j != i && j < n) std::swap(order[i], order[j]);
    }
    return order;
}

IPageLayoutPtr ShufflePageLayout::getCurrentPageLayoutUsed(const project_designer::views::components::Page& page,
                                                           const OrganiserList& organisers) {
    std::vector<HolderGeometry> holders;
    for (const auto& holder : page.getAllImageHolders()) {
        HolderGeometry g{holder->type(), holder->holderX(), holder->holderY(), holder->holderWidth(),
                         holder->holderHeight(), 0};
        if (auto border = std::dynamic_pointer_cast<c::holders::IBorderHolder>(holder)) g.rotation = border->holderRotation();
        holders.push_back(g);
    }
    return getCurrentPageLayoutUsed(*page.pageData(), holders, organisers);
}

IPageLayoutPtr ShufflePageLayout::getCurrentPageLayoutUsed(const c::PageVO& page,
                                                           const std::vector<HolderGeometry>& holders,
                                                           const OrganiserList& organisers) {
    for (const auto& bucket : organisers) {
        if (!bucket || bucket->numHolders() != static_cast<int>(holders.size())) continue;
        for (const auto& layout : bucket->pageLayouts())
            if (layout && inUse(*layout, page, holders)) return layout;
        // The first bucket with the right count settles the answer, the same choice rebuild()
        // makes.
        return nullptr;
    }
    return nullptr;
}

ShufflePageLayout::ShufflePageLayout(OrganiserList pageLayoutOrganisers) : organisers_(std::move(pageLayoutOrganisers)) {}

// A count without a bucket leaves the order empty but is still remembered, so shuffle() answers
// none without searching again.
void ShufflePageLayout::rebuild(int numHolders) {
    position_ = 0;
    layouts_.clear();
    order_.clear();
    for (const auto& bucket : organisers_) {
        if (bucket && bucket->numHolders() == numHolders) {
            layouts_ = bucket->pageLayouts();
            break;
        }
    }
    if (!layouts_.empty()) order_ = shuffledOrder(layouts_.size());
    numHolders_ = numHolders;
}

// numHolders_ starts without a value, so the first call rebuilds. Layouts are compared by pointer,
// so the current one must come from the same organisers to be skipped. With order {2, 0, 1},
// position 0 and layout 2 on the page, the call passes over layout 2, answers layout 0 and leaves
// position 2.
IPageLayoutPtr ShufflePageLayout::shuffle(int numHolders, const IPageLayoutPtr& currentPageLayout) {
    if (numHolders_ != numHolders) rebuild(numHolders);
    if (order_.empty()) return nullptr;
    for (size_t tried = 0; tried < order_.size(); ++tried) {
        const IPageLayoutPtr& layout = layouts_[order_[position_]];
        position_ = (position_ + 1) % order_.size();
        if (layout != currentPageLayout) return layout;
    }
    return nullptr;
}

}  // namespace mobile::module::product::util::layout
