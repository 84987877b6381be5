/*
 * Picks a page layout by giving each candidate a penalty, where lower is better.
 * findBestPageLayout asks the group for the organiser that fits getNumImage, then scores its
 * layouts by photo shape or, without photos, by uncovered area. Both scores read the slots through
 * readableSlots, whose exceptions findBestPageLayout catches to drop that layout. Equal scores are
 * settled by a random draw, so repeated calls may differ.
 */
#include "project_designer/utils/PageLayoutUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>


#include "layout/util/RandomSource.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace project_designer::utils {

using ::layout::pageLayout::IPageLayout;
using ::layout::pageLayout::IPageLayoutPtr;
using views::containers::PageVO;

namespace {

constexpr const char* kPageLayoutUtilTag = "PageLayoutUtil";

bool usable(double aspect) { return std::isfinite(aspect) && aspect > 0; }

// |a - s| / s, kept finite for shapes that have no aspect.
double aspectTerm(double photoAspect, double slotAspect) {
    // The photo is checked first, so an unknown photo adds 0 even over an unusable slot. The slot
    // is the base of the ratio: photo 1.5 on slot 1.0 gives 0.5, but photo 1.0 on slot 1.5 gives
    // about 0.33.
    if (!usable(photoAspect)) return 0;
    if (!usable(slotAspect)) return 1;
    return std::abs(photoAspect - slotAspect) / slotAspect;
}

double photoAspect(const views::containers::SelectionVO& photo) {
    return static_cast<double>(photo.originalGraphicWidth()) / photo.originalGraphicHeight();
}

// The slots of a layout's XML; throws when it does not parse or a slot's
// transform cannot be read, so that such a layout is never chosen only to
// fail when its holders are made.
const std::vector<::layout::pageLayout::LayoutSlot>& readableSlots(const IPageLayout& layout) {
    const auto& parsed = layout.parsedSlots();
    parsed.requireReadable();
    return parsed.slots();
}

}  // namespace

// With 5 holders of which 3 are empty, 2 photos give 2 + 3 = 5, 4 photos give 4 + 1 = 5, and 6
// photos give 6. Without a page the count is at least 1.
int PageLayoutUtil::getNumImage(const PageVO* page, const SelectionList& photos) {
    const int n = static_cast<int>(photos.size());
    if (!page) return n == 0 ? 1 : n;
    const int empty = page->numEmptyImageHolders();
    const int filled = page->numImageHolders() - empty;
    const int extra = std::max(0, n - filled);
    return empty > extra ? n + (empty - extra) : n;
}

double PageLayoutUtil::getPageLayoutScore(const IPageLayout& layout, const SelectionList& photos) {
    const auto& slots = readableSlots(layout);
    double score = 0;
    for (size_t i = 0; i < slots.size() && i < photos.size(); ++i) {
        // A null photo adds nothing but still uses up its slot, so later photos keep their
        // pairing.
        if (!photos[i]) continue;
        const double slotAspect = slots[i].width / slots[i].height;
        score += aspectTerm(photoAspect(*photos[i]), slotAspect);
    }
    return score;
}

double PageLayoutUtil::getPageLayoutCoverageScore(const IPageLayout& layout, const PageVO& page) {
    const auto& slots = readableSlots(layout);
    const platform::Rectangle area = page.viewableArea();
    const double whole = area.width * area.height;
    // The largest scale at which the whole layout fits the area; slot areas grow by its square. A
    // 100 x 100 layout in a 200 x 100 area has scale 1, so a 50 x 100 slot leaves 20000 - 5000 =
    // 15000 uncovered.
    const double k = std::min(area.width / layout.width(), area.height / layout.height());
    if (!(layout.width() > 0) || !(layout.height() > 0) || !std::isfinite(k)) return whole;
    double covered = 0;
    for (const auto& slot : slots) {
        const double slotArea = k * k * slot.width * slot.height;
        if (std::isfinite(slotArea)) covered += slotArea;
    }
    return whole - covered;
}

bool PageLayoutUtil::equalScoreRandomChoose() { return ::layout::util::RandomSource::next() >= 0.5; }

IPageLayoutPtr PageLayoutUtil::findBestPageLayout(const ::layout::pageLayout::IPageLayoutGroupPtr& group,
                                                  const SelectionList& photos, const PageVO* page) {
    if (!group) return nullptr;
    const auto organiser = group->getBestLayoutOrganiserByNumImages(getNumImage(page, photos));
    if (!organiser) return nullptr;

    double bestScore = std::numeric_limits<double>::max();
    IPageLayoutPtr choice;
    for (const auto& layout : organiser->pageLayouts()) {
        if (!layout) continue;
        double score = 0;
        if (layout->isFullPageLayout()) {
            if (photos.empty()) {
                // Without photos a full-page layout is just a fallback: bestScore stays at its
                // maximum, so a later layout with a real score replaces it.
                if (!choice) choice = layout;
                continue;
            }
            double pageAspect = NAN;
            if (page) {
                const platform::Rectangle area = page->backgroundArea();
                pageAspect = area.width / area.height;
            }
            score = photos.front() ? aspectTerm(photoAspect(*photos.front()), pageAspect) : 0;
            // The page's own shape stands in for the slot: an unknown page shape tells nothing.
            if (!usable(pageAspect)) score = 0;
        } else {
            try {
                if (!photos.empty()) {
                    score = getPageLayoutScore(*layout, photos);
                } else {
                    score = page ? getPageLayoutCoverageScore(*layout, *page) : 0;
                }
            } catch (const std::exception& e) {
                Logger::warn(std::string("Skipping a page layout that cannot be read: ") + e.what(), kPageLayoutUtilTag);
                continue;
            }
        }
        // The draw happens on an exact tie and not otherwise. It is repeated along the list, so of
        // three tied layouts the last wins half the time and the first two a quarter each.
        if (score < bestScore || (score == bestScore && equalScoreRandomChoose())) {
            choice = layout;
            bestScore = score;
        }
    }
    return choice;
}

}  // namespace project_designer::utils
