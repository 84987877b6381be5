/*
 * Works out page limits, photo counts and prices of a book from its product, its cover and the
 * chosen page count. Page limits come from the book record and feed the photo limits, while the
 * pages chosen beyond the minimum feed the extra-page line and the paper quantities. The book and
 * cover are looked up anew on each call, and an absent one yields zero, false or null instead of
 * an error.
 */
#include "mobile/model/transient/CartItemPhotoBook.h"

#include <algorithm>
#include <string>

#include "layout/util/PagesUtil.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "promotion/JobDetailPromotionLks.h"

namespace mobile::model::transient {

using layout::util::PagesUtil;
using transient::JobDetail;
using transient::JobDetailExtraPage;

// The pointer is borrowed from the product and must not be kept. It is null when there is no
// product or its object is not a book.
const domain::Book* CartItemPhotoBook::book() const {
    auto first = getFirstProduct();
    if (!first || !first->getProduct()) return nullptr;
    return dynamic_cast<const domain::Book*>(first->getProduct()->getObj().get());
}

const domain::Cover* CartItemPhotoBook::cover() const { return dynamic_cast<const domain::Cover*>(additionalObj.get()); }
bool CartItemPhotoBook::holeCover() const { return cover() && cover()->hasHole(); }
bool CartItemPhotoBook::windowCover() const { return cover() && cover()->isWindowCover(); }
bool CartItemPhotoBook::singleSide() const { return book() && book()->singleSide(); }
bool CartItemPhotoBook::layFlat() const { return book() && book()->layFlat(); }

int32_t CartItemPhotoBook::minChargablePages() const {
    const auto* b = book();
    if (!b) return 0;
    // A single-sided book charges half its page count: a minimum of 20 pages gives 10 chargeable
    // ones.
    return b->singleSide() ? b->minPages / 2 : b->minPages;
}

int32_t CartItemPhotoBook::maxChargablePages() const {
    const auto* b = book();
    if (!b) return 0;
    // Without an extra-page product the book cannot grow, so the maximum equals the minimum.
    if (!getFirstProduct()->getProduct()->getProdAddOn()) return minChargablePages();
    return b->singleSide() ? b->maxPages / 2 : b->maxPages;
}

std::shared_ptr<domain::PageLayoutGroup> CartItemPhotoBook::layout() const {
    auto first = getFirstProduct();
    if (!productLayoutOrganiser || !first || !first->getProduct() || !first->getProduct()->getObj()) return nullptr;
    const auto& obj = first->getProduct()->getObj();
    return productLayoutOrganiser->getBestLayoutGroup(obj->width(), obj->height());
}

std::shared_ptr<domain::PageLayoutGroup> CartItemPhotoBook::coverLayout() const {
    // Only a personalised cover has a layout to choose; other covers give null.
    if (!productLayoutOrganiser || !cover() || !cover()->personalised()) return nullptr;
    return productLayoutOrganiser->getBestLayoutGroup(cover()->width(), cover()->height());
}

int32_t CartItemPhotoBook::maxImagesPerPage() const {
    auto group = layout();
    if (!group) return 1;
    const int holders = group->getMaxHolders();
    // At most 6 photos go on a page: 4 holders give 4 and 9 give 6. A group reporting no holders
    // also gives 6, while having no layout group at all gives 1 above.
    return std::max(1, holders > 0 ? std::min(6, holders) : 6);
}

int32_t CartItemPhotoBook::minImagesRequired() const {
    if (!book()) return 0;
    return PagesUtil::getNumOfImages(minChargablePages(), getFirstProduct()->getProduct()->minImagesPerPage,
                                     holeCover(), windowCover());
}

int32_t CartItemPhotoBook::maxImagesRequired() const {
    if (!book()) return 0;
    const int pages = getFirstProduct()->getProduct()->prodIdAddOn > 0 ? maxChargablePages() : minChargablePages();
    return PagesUtil::getNumOfImages(pages, maxImagesPerPage(), holeCover(), windowCover());
}

int32_t CartItemPhotoBook::getNumPagesByImagesSelected(double imagesPerPage) const {
    return PagesUtil::getNumOfPages(static_cast<int>(projectImages.source()->size()), imagesPerPage, singleSide(),
                                    holeCover(), windowCover());
}

int32_t CartItemPhotoBook::minPagesRequired() const {
    // Assumes the fullest pages allowed, which gives the fewest pages that hold the selected
    // photos, but never fewer than the book's minimum.
    return std::max(minChargablePages(), getNumPagesByImagesSelected(maxImagesPerPage()));
}

// The first product must exist and have extra-page price breaks; callers check this beforehand.
// For 4 extra pages at 0.50 and 3 copies, the line has quantity 12, a price per item of 2.00 and a
// total of 6.00.
std::shared_ptr<JobDetailExtraPage> CartItemPhotoBook::makeExtraPageLine(int32_t extraPages) const {
    const auto& pages = getFirstProduct()->getProdAddOnPriceBreakLks();
    auto line = std::make_shared<JobDetailExtraPage>(pages);
    line->type = JobDetail::EXTRA_PAGE_TYPE;
    line->numOfPages = extraPages;
    line->setQuantity(extraPages * getQuantity());
    line->intPricePerPage = line->salePricePerPage = pages->getRetailPrice();
    line->setIntPricePerItem(line->intPricePerPage * extraPages);
    line->setSalePrice(line->getIntPricePerItem());
    line->setIntTotalPrice(line->getIntPricePerItem() * getQuantity());
    line->setDisabled(disabled);
    return line;
}

std::shared_ptr<JobDetailExtraPage> CartItemPhotoBook::getExtraPageJobDetail(int32_t extraPages) {
    if (!getFirstProduct() || !getFirstProduct()->hasAddOnPriceBreaks()) return nullptr;
    // A negative argument, the default, means the pages now selected: 26 selected with a minimum
    // of 20 gives 6. Zero is taken literally.
    return makeExtraPageLine(extraPages >= 0 ? extraPages : numChargablePagesSelected_ - minChargablePages());
}

void CartItemPhotoBook::applyAutomaticPromotion(JobDetail& master) {
    // Unrounded, as the catalogue shows the price.
    ::promotion::JobDetailPromotionLks trial(master, -1);
    trial.calculatePromotion(master.productLks().getPromotion());
    trial.applyPromotion();
}

std::vector<transient::JobDetailPtr> CartItemPhotoBook::getJobDetails() const {
    std::vector<transient::JobDetailPtr> lines;
    auto master = getFirstProductJobDetail();
    if (!master) return lines;
    lines.push_back(master);
    if (getFirstProduct()->hasAddOnPriceBreaks() && useExtraPage()) {
        auto extra = makeExtraPageLine(numChargablePagesSelected_ - minChargablePages());
        // The extra-page line is attached to the master line before the promotion is calculated at
        // the end; getPriceByPage() keeps the same order, so both price the book alike.
        master->setJobDetailExtraPage(extra);
        lines.push_back(extra);
    }
    getAddOnOptionJobDetails(lines);
    applyAutomaticPromotion(*master);
    return lines;
}

// Prices a page count that need not be the selected one, and changes nothing in the item.
// Paper-type lines are left out of the sum.
double CartItemPhotoBook::getPriceByPage(int32_t pages) {
    auto first = getFirstProduct();
    if (!first) return 0;
    // With a minimum of 20, 24 pages give 4 extra ones to price; 20 or fewer give none and take
    // the fallback price below.
    const int32_t extra = pages - minChargablePages();
    // Without a priced extra-page product only the minimum can be bought;
    // its price is the single-copy sale price.
    if (first->getProduct()->prodIdAddOn > 0 && extra > 0 && first->hasAddOnPriceBreaks()) {
        auto master = getFirstProductJobDetail();
        auto extraLine = makeExtraPageLine(extra);
        master->setJobDetailExtraPage(extraLine);
        applyAutomaticPromotion(*master);
        return calculateCost({master, extraLine});
    }
    return first->getSalePricePerItem(1);
}

void CartItemPhotoBook::prepareForSaving(ModuleXml xml) {
    // A missing or empty document is passed on as it is, without the page count.
    if (xml && xml->document_element()) {
        pugi::xml_node root = xml->document_element();
        pugi::xml_node pages = root.child("pages");
        if (!pages) pages = root.append_child("pages");
        // Removing the old attribute first keeps a single value when the same document is saved
        // again.
        pages.remove_attribute("numChargablePages");
        pages.append_attribute("numChargablePages").set_value(numChargablePagesSelected_);
    }
    CartItem::prepareForSaving(std::move(xml));
}

void CartItemPhotoBook::updateAfterModuleXMLChanged() {
    // Without module XML the current page count stays, whereas XML that lacks the attribute resets
    // it to 0.
    if (!moduleXml_) return;
    const std::string text = moduleXml_->document_element().child("pages").attribute("numChargablePages").value();
    numChargablePagesSelected_ = text.empty() ? 0 : std::atoi(text.c_str());
}

void CartItemPhotoBook::updateAddOnsQuantity() {
    for (const auto& link : paperTypeLks_) {
        const int32_t pages = numChargablePagesSelected_ * getQuantity();
        // A lay-flat book needs half as many. The copies are multiplied in before halving, so 5
        // pages in 2 copies give 10 / 2 = 5, where halving first would round down to 4.
        link->setQuantity(layFlat() ? pages / 2 : pages);
    }
}

}  // namespace mobile::model::transient
