/*
 * Two commands that carry a picture arrangement from page entries to a book. The sort command
 * pools the pictures of the entries, orders them and deals them back; the arrangement command
 * compares entries with the book's pages and lays out those that differ. They share no state and
 * communicate through events, each ending with a completion event that carries its result.
 */
#include "mobile/module/product/controller/designers/ArrangementCommands.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/vo/AlbumImageSortOption.h"
#include "mobile/module/product/util/layout/BookAutoLayout.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace mobile::module::product::controller::designers {

namespace c = project_designer::views::containers;

void ArrangePictureSortCommand::execute() {
    auto& request = eventAs<ArrangePictureSortEvent>();
    vo::PageHolderList taken;
    vo::PageHolderAlbumImage::PictureList pictures;
    // Null and cover entries are skipped in both lists, so covers keep their pictures and are
    // absent from the answer.
    for (const auto& entry : request.pagesList) {
        if (!entry || entry->isCoverEntry()) continue;
        taken.push_back(entry);
        pictures.insert(pictures.end(), entry->holdersAlbumImage().begin(), entry->holdersAlbumImage().end());
    }
    // Without a sort option the pool stays in gathering order, and every entry gets its own
    // pictures back.
    if (request.sortOption) request.sortOption->sort(pictures);
    auto next = pictures.begin();
    // Entries holding 2, 1 and 3 pictures take pool positions 0-1, 2 and 3-5. The counts add up to
    // the pool's size, so next ends exactly at its end as long as the sort only reorders. Each
    // count is read before its entry is updated.
    for (const auto& entry : taken) {
        const auto count = entry->holdersAlbumImage().size();
        vo::PageHolderAlbumImage::PictureList dealt(next, next + static_cast<std::ptrdiff_t>(count));
        next += static_cast<std::ptrdiff_t>(count);
        entry->updateHoldersAlbumImage(std::move(dealt));
    }
    dispatch<ArrangePictureSortEvent>(ArrangePictureSortEvent::SORT_PICTURES_COMPLETE, std::move(taken));
}

// Compares holders by identity and position. For a page showing h1, h2, an entry with h2, h1 has
// changed, and so has one with h1 alone. The size test comes first and keeps the index valid for
// both lists.
bool UpdatePageArrangementCommand::changed(const vo::PageHolderAlbumImage& entry, const c::BookPageVO& page) {
    const auto shown = page.nonEmptyImageHolders();
    const auto& pictures = entry.holdersAlbumImage();
    if (shown.size() != pictures.size()) return true;
    for (size_t i = 0; i < shown.size(); ++i)
        if (pictures[i]->holderVO() != shown[i]) return true;
    return false;
}

void UpdatePageArrangementCommand::execute() {
    auto& request = eventAs<UpdateBookPagesEvent>();
    if (!request.bookVO) return;
    auto cart = injector().tryGet<model::ShoppingCart>();
    auto book = std::dynamic_pointer_cast<model::transient::CartItemPhotoBook>(cart ? cart->currentCartItem() : nullptr);
    auto translator = injector().tryGet<model::transient::ObjectTranslator>();
    // Without a photo-book item or a translator no page is laid out, yet the completion below is
    // still dispatched. Only a request without a book ends with no answer.
    if (book && translator) {
        const util::layout::BookAutoLayout layout(book->layout(), book->coverLayout());
        for (const auto& page : request.bookVO->pages) {
            vo::PageHolderAlbumImagePtr entry;
            // The first entry for a page wins. A page without an entry is left as it is, and
            // entries for pages outside this book are ignored.
            for (const auto& candidate : request.newPages)
                if (candidate && candidate->pageVO() == page) {
                    entry = candidate;
                    break;
                }
            if (!entry || !changed(*entry, *page)) continue;
            util::layout::BookAutoLayout::SelectionList selections;
            for (const auto& picture : entry->holdersAlbumImage()) {
                // A picture that gives no selection is dropped, and the page is laid out with the
                // rest. The reference holder ties each selection to the holder its picture came
                // from.
                auto selection = translator->convertImageToProjectDesignSelection(*picture->albumImage());
                if (!selection) continue;
                selection->setReferenceHolder(picture->holderVO());
                selections.push_back(std::move(selection));
            }
            layout.layoutImagesToPage(*page, selections);
        }
    }
    dispatch<UpdateBookPagesEvent>(UpdateBookPagesEvent::PAGE_ARRANGEMENT_CHANGE_COMPLETE, request.bookVO);
}

}  // namespace mobile::module::product::controller::designers
