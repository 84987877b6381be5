/*
 * Lays out a photo book in two stages: layoutBook fills the front cover synchronously, collects
 * the pages still to fill and plans their photo counts, then a scheduled task runs layNextPage
 * once per page. The plan, the photos and three cursors live in members because the work outlasts
 * the call. Nothing resets them, so one object serves one layoutBook call. An exception in either
 * stage ends in fail(), which replaces the completion event. layoutImagesToPage leaves this state
 * alone and can be used on its own.
 */
#include "mobile/module/product/util/layout/BookAutoLayout.h"

#include <algorithm>
#include <cmath>

#include "common/util/logging/Log.h"
#include "layout/util/RandomSource.h"
#include "project_designer/utils/GridLayout.h"
#include "project_designer/utils/HoleLayout.h"
#include "project_designer/utils/HolderUtils.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "util/concurrency/AsyncTask.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::module::product::util::layout {

namespace c = project_designer::views::containers;
using project_designer::utils::HolderList;
using project_designer::utils::HolderUtils;
using project_designer::utils::LayoutTranslator;

namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
int32_t roundHalfUp(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

// Rounds towards minus infinity, while plain division truncates: -3 / 2 gives -1 with a remainder,
// corrected here to -2. pageCounts needs this because its photo balance can drop below zero. `b`
// must not be zero.
int32_t floorDiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool isCoverData(const c::BookPageVO& page) { return dynamic_cast<const c::CoverDataVO*>(&page) != nullptr; }

// A holder at a grid or hole placement: the photo's reference holder moved
// there, or a new one with the photo laid out inside.
std::shared_ptr<c::HolderVO> holderAt(const c::HolderLayout& placement, const std::shared_ptr<c::SelectionVO>& photo) {
    // The reference holder is moved and handed out itself, not copied, so laying the same photo
    // out again moves that same object.
    if (const auto& reference = photo->referenceHolder()) {
        HolderUtils::updateLayout(*reference, placement);
        return reference;
    }
    auto holder = std::make_shared<c::HolderVO>();
    holder->copyFromSelectionVO(*photo);
    HolderUtils::assignLayout(*holder, placement);
    holder->layoutInternalHolder();
    return holder;
}

HolderList gridHolders(const c::PageVO& page, const project_designer::utils::SelectionList& photos) {
    HolderList holders;
    const auto placements = project_designer::utils::GridLayout().getLayout(page, photos);
    for (size_t i = 0; i < placements.size() && i < photos.size(); ++i) holders.push_back(holderAt(placements[i], photos[i]));
    return holders;
}

}  // namespace

BookAutoLayout::BookAutoLayout(::layout::pageLayout::IPageLayoutGroupPtr layout,
                               ::layout::pageLayout::IPageLayoutGroupPtr coverLayout)
    : layout_(std::move(layout)), coverLayout_(std::move(coverLayout)) {}

BookAutoLayout::SelectionList BookAutoLayout::pickCoverImages(const SelectionList& images, int n) {
    SelectionList picked;
    const auto count = static_cast<int32_t>(images.size());
    if (count == 0) return picked;
    // With 12 photos and n = 6 the step is 2: the first pick is index 0 or 1, the second 2 or 3.
    // With fewer photos than n the step stays 1 and picks repeat near the end: 3 photos and n = 6
    // give 0, 1 and then four times 1 or 2.
    const double step = std::max(1.0, static_cast<double>(count) / n);
    int32_t start = 1;
    double acc = 0;
    for (int k = 1; k <= n; ++k) {
        acc += step;
        const int32_t end = std::min(roundHalfUp(acc), count - 1);
        // A boundary that was rounded up or capped becomes the new running sum, so the next range
        // is measured from the real end: 2.5 turns into 3. A sum rounded down, such as 3.3, keeps
        // its fraction.
        if (end != std::floor(acc)) acc = end;
        const double u = ::layout::util::RandomSource::next();
        const int32_t index = start - 1 + roundHalfUp(u * (end - start));
        picked.push_back(images[std::clamp(index, 0, count - 1)]);
        start = end + 1;
    }
    return picked;
}

std::vector<int32_t> BookAutoLayout::pageCounts(const ::layout::pageLayout::IPageLayoutGroup& group, int32_t pages,
                                                int32_t photos, int32_t maxHolders) {
    std::vector<int32_t> counts;
    for (int32_t p = pages; p >= 1; --p) {
        const int32_t avg = std::min(floorDiv(photos, p), maxHolders);
        // Counts only photos the remaining pages can hold. For 20 photos, 2 pages and at most 4
        // holders the average is 4 and the surplus 8 - 8 = 0, so no coin is drawn and the wish
        // stays at the maximum. The product is 64-bit so that it cannot overflow.
        const int64_t surplus = std::min<int64_t>(photos, int64_t{maxHolders} * p) - int64_t{avg} * p;
        int32_t wish = avg;
        // 10 photos on 4 pages give an average of 2 and a surplus of 2, so the coin makes the wish
        // 2 or 3.
        if (surplus > 0) wish = std::max(1, avg + roundHalfUp(::layout::util::RandomSource::next()));
        const auto bucket = group.getBestLayoutOrganiserByNumImages(wish);
        const int32_t entry = bucket ? bucket->numHolders() : std::max(1, wish);
        counts.push_back(entry);
        // The bucket's size is deducted, not the wish, so later pages absorb the difference. The
        // balance may go negative; takePhotos copes by handing out what is left.
        photos -= entry;
    }
    return counts;
}

void BookAutoLayout::layoutBook(PageList pages, SelectionList images, int numImageForCover) {
    images_ = std::move(images);
    try {
        maxHolders_ = layout_ ? layout_->getMaxHolders() : 1;
        if (!pages.empty() && pages[0] && pages[0]->editable() && !pages[0]->holePos()) {
            // The sample does not advance nextImage_, so cover photos can appear again on inner
            // pages.
            const SelectionList cover = pickCoverImages(images_, numImageForCover);
            if (!cover.empty()) {
                // Without a cover group the cover is a grid, not the book group's layout.
                const HolderList holders =
                    coverLayout_ ? LayoutTranslator::convertBestPageLayoutToHolders(*pages[0], coverLayout_, cover, false)
                                 : gridHolders(*pages[0], cover);
                pages[0]->updateHolders(c::ElementList(holders.begin(), holders.end()));
            }
        }
        int32_t holes = 0;
        for (const auto& page : pages) {
            if (!page || isCoverData(*page) || (!page->holePos() && !page->editable())) continue;
            toLay_.push_back(page);
            if (page->holePos()) ++holes;
        }
        // Each hole page takes one photo, so holes leave both sides of the sum: 10 pages with 3
        // holes and 27 photos are planned as 7 pages and 24 photos. Without a group there is no
        // plan and each page takes one photo.
        if (layout_) {
            counts_ = pageCounts(*layout_, static_cast<int32_t>(toLay_.size()) - holes,
                                 static_cast<int32_t>(images_.size()) - holes, maxHolders_);
        }
    } catch (const std::exception& e) {
        return fail(e.what(), 0, static_cast<int>(toLay_.size()));
    }
    // layNextPage reads toLay_ without a bounds check, so an empty list must end here.
    if (toLay_.empty()) {
        dispatch(platform::Event::COMPLETE);
        return;
    }
    ::util::concurrency::AsyncTaskExecutor::schedule(std::make_shared<::util::concurrency::AsyncTask>(
        [keep = shared_from_this()] { return keep->layNextPage(); }));
}

BookAutoLayout::SelectionList BookAutoLayout::takePhotos(size_t count) {
    SelectionList taken;
    for (; count > 0 && nextImage_ < images_.size(); --count) taken.push_back(images_[nextImage_++]);
    return taken;
}

bool BookAutoLayout::layNextPage() {
    auto& page = *toLay_[nextPage_++];
    size_t count = 1;
    // The plan has no entries for hole pages, so its cursor moves only on the others: a hole page
    // followed by two plain ones with counts 3 and 2 take 1, 3 and 2 photos.
    if (!page.holePos() && counts_ && nextCount_ < counts_->size())
        count = static_cast<size_t>(std::max(0, (*counts_)[nextCount_++]));
    const SelectionList photos = takePhotos(count);
    const int total = static_cast<int>(toLay_.size());
    try {
        // Once the photos run out, the remaining pages keep their holders but still count as
        // progress.
        if (!photos.empty()) layoutImagesToPage(page, photos);
    } catch (const std::exception& e) {
        // nextPage_ has already moved past the failing page, so one is taken off to report only
        // finished pages.
        fail(e.what(), static_cast<int>(nextPage_) - 1, total);
        return false;
    }
    if (nextPage_ < toLay_.size()) {
        dispatch<BookAutoLayoutEvent>(BookAutoLayoutEvent::PROGRESS, static_cast<int>(nextPage_), total);
        return true;
    }
    dispatch(platform::Event::COMPLETE);
    return false;
}

void BookAutoLayout::fail(const std::string& reason, int done, int total) {
    common::util::logging::Log::e("The book could not be laid out: " + reason, "BookAutoLayout");
    dispatch<BookAutoLayoutEvent>(BookAutoLayoutEvent::FAILED, done, total, reason);
}

void BookAutoLayout::layoutImagesToPage(c::BookPageVO& page, const SelectionList& images) const {
    if (images.empty()) return;
    const bool coverData = isCoverData(page);
    // A cover without a group of its own falls back to the book's group here, unlike in
    // layoutBook, where it becomes a grid.
    const auto& group = coverData && coverLayout_ ? coverLayout_ : layout_;
    if (page.isUsingTemplate()) {
        page.updateImageHolders(images);
        return;
    }
    HolderList holders;
    if (coverData && page.index() == 0) {
        holders = group ? LayoutTranslator::convertBestPageLayoutToHolders(page, group, images, false)
                        : gridHolders(page, images);
    } else if (page.holeAspect() == c::BookPageVO::HOLE_ASPECT_FIT && page.holePos()) {
        holders = {holderAt(project_designer::utils::HoleLayout().getLayout(images.front(), page), images.front())};
    } else {
        holders = LayoutTranslator::convertBestPageLayoutToHolders(page, group, images, false);
    }
    page.updateHolders(c::ElementList(holders.begin(), holders.end()));
}

}  // namespace mobile::module::product::util::layout
