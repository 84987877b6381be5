/*
 * Keeps a cart item's list of photo prints in step with its project photos, its module XML and its
 * order lines. Each listed print has one signal connection held in a map under its address, so a
 * print that leaves the list must be disconnected too. A quantity change in a print comes back
 * through that connection, refreshes the add-on quantities and is passed on to the item's own
 * listeners. Prints are built either by populate() for a new item or from the module XML for a
 * saved one, and counts, used sizes and order lines are worked out from the prints on demand.
 */
#include "mobile/model/transient/CartItemDigitalPrint.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/model/transient/ShoppingCartError.h"
#include "project_designer/utils/XMLUtil.h"

namespace mobile::model::transient {

using domain::AlbumImagePtr;
using transient::ProductPriceBreaksLksPtr;

CartItemDigitalPrint::~CartItemDigitalPrint() { dropPrints(); }

void CartItemDigitalPrint::listenTo(const DigitalPrintPtr& print) {
    // The callback captures the raw item pointer, so the connection must be cut before the item
    // dies. The map key is the print's address, which takes no ownership of the print.
    connections_[print.get()] = print->quantitiesChanged().connect([this] { onPrintQuantitiesChanged(); });
}

void CartItemDigitalPrint::stopListening(const DigitalPrint& print) {
    auto found = connections_.find(&print);
    // A print that was never listened to is ignored, so callers need not check first.
    if (found == connections_.end()) return;
    found->second.disconnect();
    connections_.erase(found);
}

// Prints are shared pointers and may outlive this list, so clearing it alone would not stop their
// signals; the connections are cut first. The destructor relies on this to keep a surviving print
// from calling a destroyed item.
void CartItemDigitalPrint::dropPrints() {
    for (auto& [print, connection] : connections_) connection.disconnect();
    connections_.clear();
    prints_.clear();
}

void CartItemDigitalPrint::onPrintQuantitiesChanged() {
    raiseCostChanged();
    // Add-on quantities are derived from the print counts, so they are brought up to date before
    // listeners hear that quantities changed.
    updateAddOnsQuantity();
    raiseQuantitiesChanged();
}

// Puts the first product in front and keeps the others in the order given. getProduct() does a
// binary search on that tail, so the caller must pass the products in ascending remote id.
void CartItemDigitalPrint::populateProducts(const std::vector<ProductPriceBreaksLksPtr>& products,
                                            const ProductPriceBreaksLksPtr& firstProduct) {
    auto& own = getProductsLks();
    // The list is emptied before the arguments are read, so neither of them may refer into the
    // item's own list.
    own.clear();
    own.push_back(firstProduct);
    for (const auto& product : products)
        if (product != firstProduct) own.push_back(product);
}

void CartItemDigitalPrint::populate(const std::vector<ProductPriceBreaksLksPtr>& products,
                                    const ProductPriceBreaksLksPtr& firstProduct) {
    if (!isNewProject())
        throw std::logic_error("This cart item has been previously saved. It needs to restored from its XML");
    // Makes a repeated call start afresh instead of adding a second set of prints.
    dropPrints();
    populateProducts(products, firstProduct);
    for (const auto& image : *projectImages.source()) {
        const DigitalPrint* reference = nullptr;
        // Searches backwards, so the reference handed to the new print is the latest one already
        // built for the same photo id, or null for the photo's first print.
        for (auto it = prints_.rbegin(); it != prints_.rend() && !reference; ++it)
            if ((*it)->albumImage->id == image->id) reference = it->get();
        auto print = std::make_shared<DigitalPrint>(image, *translator_, reference);
        print->cartItem = this;
        print->addProduct(firstProduct, getDefaultQuantity());
        // Connected only after the default quantity is set, so filling the list does not run the
        // change handler once per photo; the add-ons are updated and listeners told once, after
        // the loop.
        listenTo(print);
        prints_.push_back(print);
    }
    updateAddOnsQuantity();
    raiseQuantitiesChanged();
}

void CartItemDigitalPrint::prepareForSaving(ModuleXml) {
    throw std::logic_error("Unsupported method. Call preparePrintsForSaving() instead");
}

void CartItemDigitalPrint::preparePrintsForSaving() {
    ModuleXml xml;
    try {
        xml = std::make_shared<pugi::xml_document>();
        pugi::xml_node prints = xml->append_child("module").append_child("prints");
        for (const auto& print : prints_) print->appendData(prints);
    } catch (const std::exception&) {
        // Project XML then fails for want of module XML.
        xml.reset();
    }
    // The base version is named explicitly because this class's override throws. After a failed
    // build it receives a null document.
    CartItem::prepareForSaving(std::move(xml));
    // A paper type tied to a size without prints is dropped here, so later add-on updates and
    // order lines no longer include it.
    std::erase_if(paperTypeLks_, [&](const auto& link) { return printsOfSize(link->productRemoteId) == 0; });
}

bool CartItemDigitalPrint::isResolutionValid(const project_designer::views::containers::ResolutionInfo& info) const {
    // An item without prints counts as valid, since all_of is true for an empty range.
    return std::all_of(prints_.begin(), prints_.end(), [&](const auto& print) { return print->isResolutionValid(info); });
}

int32_t CartItemDigitalPrint::getQuantityByProduct(int32_t productRemoteId) const {
    int32_t total = 0;
    for (const auto& print : prints_) total += print->getQuantityByProduct(productRemoteId);
    return total;
}

int32_t CartItemDigitalPrint::totalQuantity() const {
    int32_t total = 0;
    for (const auto& print : prints_) total += print->getTotalQuantity();
    return total;
}

int32_t CartItemDigitalPrint::printsOfSize(int32_t productRemoteId) const { return getQuantityByProduct(productRemoteId); }

// Lists each size once, compared by remote id and not by pointer, in the order in which the prints
// first use it.
std::vector<ProductPriceBreaksLksPtr> CartItemDigitalPrint::getUsedProductsLks() const {
    std::vector<ProductPriceBreaksLksPtr> used;
    for (const auto& print : prints_)
        for (const auto& product : print->getUsedProductsLks())
            if (std::none_of(used.begin(), used.end(),
                             [&](const auto& u) { return u->getRemoteId() == product->getRemoteId(); }))
                used.push_back(product);
    return used;
}

std::vector<int32_t> CartItemDigitalPrint::getUsedProductsIds() const {
    std::vector<int32_t> ids;
    for (const auto& product : getUsedProductsLks()) ids.push_back(product->getRemoteId());
    return ids;
}

// The first product breaks the ascending order and is checked by itself. With ids 30, 10, 20, 40,
// a search for 20 skips 30 and bisects 10, 20, 40. An unknown id gives null.
ProductPriceBreaksLksPtr CartItemDigitalPrint::getProduct(int32_t remoteId) const {
    const auto& products = getProductsLks();
    if (products.empty()) return nullptr;
    if (products.front()->getRemoteId() == remoteId) return products.front();
    // The sizes after the first come in ascending remote id.
    auto found = std::lower_bound(products.begin() + 1, products.end(), remoteId,
                                  [](const auto& p, int32_t id) { return p->getRemoteId() < id; });
    return found != products.end() && (*found)->getRemoteId() == remoteId ? *found : nullptr;
}

// Reports sizes nobody ordered as well, with a count of 0, whereas getJobDetails() leaves those
// out.
std::vector<ProductQuantity> CartItemDigitalPrint::getQuantities() const {
    std::vector<ProductQuantity> quantities;
    for (const auto& product : getProductsLks())
        quantities.push_back(
            {product->getRemoteId(), getQuantityByProduct(product->getRemoteId()), getTotalJobs(product->getRemoteId())});
    return quantities;
}

// Judges by the discounts on the finished order lines, so a promotion on any one size is enough;
// the base class compares the prices of the first product only.
bool CartItemDigitalPrint::isPromoUsed() const {
    if (disabled) return false;
    const auto lines = getJobDetails();
    return std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l->getPromoDiscount() > 0; });
}

std::vector<transient::JobDetailPtr> CartItemDigitalPrint::getJobDetails() const {
    std::vector<transient::JobDetailPtr> lines;
    if (!prints_.empty())
        for (const auto& product : getProductsLks()) {
            const int32_t count = getQuantityByProduct(product->getRemoteId());
            if (count < 1) continue;
            // The item quantity acts as a switch and not as a multiplier: 12 prints give a line of
            // 12 in the cart and a line of 0 when saved for later. The unit price is still looked
            // up, so the line keeps its price.
            lines.push_back(makeMasterLine(product, getQuantity() > 0 ? count : 0, getPriceQty(product->getRemoteId()),
                                           nullptr));
        }
    getAddOnOptionJobDetails(lines);
    return lines;
}

void CartItemDigitalPrint::updateAddOnsQuantity() {
    for (const auto& link : paperTypeLks_) {
        const int32_t prints = printsOfSize(link->productRemoteId);
        // With 12 prints of the size, a "JOB" charge counts 1 and any other charge counts 12. Both
        // fall to 0 when the size has no prints or the item is saved for later.
        link->setQuantity(prints > 0 && getQuantity() > 0 ? (link->chargeBy() == "JOB" ? 1 : prints) : 0);
    }
}

// Works per print, so a photo that has several prints with quantities appears several times in the
// result.
std::vector<AlbumImagePtr> CartItemDigitalPrint::generateUsedImages(const std::optional<std::string>& source) {
    std::vector<AlbumImagePtr> used;
    for (const auto& print : prints_)
        if (print->getTotalQuantity() > 0 && (!source || print->albumImage->mediaSource == *source))
            used.push_back(print->albumImage);
    return used;
}

void CartItemDigitalPrint::updateAfterModuleXMLChanged() {
    dropPrints();
    if (!moduleXml_) return raiseQuantitiesChanged();
    const auto& images = *projectImages.source();
    // Prints are gathered in a local list and connected only once it is complete. If a product is
    // missing and the function throws, the item is left with no prints and no connections.
    std::vector<DigitalPrintPtr> restored;
    for (pugi::xml_node element : moduleXml_->document_element().child("prints").children("print")) {
        const std::string localId = element.select_node(".//local_image_id").node().text().get();
        auto image = std::find_if(images.rbegin(), images.rend(),
                                  [&](const AlbumImagePtr& i) { return std::to_string(i->id) == localId; });
        // An element whose photo has left the project, or that has no photo id, is skipped, and
        // its quantity goes with it.
        if (image == images.rend()) continue;
        const DigitalPrint* reference = nullptr;
        for (auto it = restored.rbegin(); it != restored.rend() && !reference; ++it)
            if ((*it)->albumImage->id == (*image)->id) reference = it->get();
        auto print = std::make_shared<DigitalPrint>(*image, *translator_, reference);
        print->cartItem = this;
        const int32_t productId = project_designer::utils::XMLUtil::readInt(element, "productId");
        auto product = getProduct(productId);
        if (!product)
            throw ShoppingCartError(ShoppingCartError::INCORRECT_PRODUCT_PRICE_BREAKS_LKS,
                                    "No print product " + std::to_string(productId));
        print->addProduct(product, project_designer::utils::XMLUtil::readInt(element, "quantity"));
        auto holder = std::make_shared<project_designer::views::containers::HolderVO>();
        holder->restoreFromXML(element.child("holders").child("holder"));
        print->setDataByProductRemoteId(productId, holder);
        restored.push_back(print);
    }
    for (const auto& image : images) {
        // Compares photo objects, not ids. If two project photos share an id, the XML element goes
        // to the later one and the earlier one still gets its own print with quantity 0, so every
        // project photo stays selectable.
        if (std::any_of(restored.begin(), restored.end(), [&](const auto& p) { return p->albumImage == image; }))
            continue;
        auto print = std::make_shared<DigitalPrint>(image, *translator_);
        print->cartItem = this;
        print->addProduct(getFirstProduct(), 0);
        restored.push_back(print);
    }
    prints_ = std::move(restored);
    for (const auto& print : prints_) listenTo(print);
    // Runs after listening starts, because merging disconnects the prints it removes.
    if (collationEnabled_) collate();
    updateAddOnsQuantity();
    raiseQuantitiesChanged();
}

// Keeps the first print of each photo id and moves the valid, non-zero sizes of later ones onto
// it, together with their crop data. For example, a photo restored as one print per size, 2 of one
// size and 3 of another, ends as a single print holding both.
void CartItemDigitalPrint::collate() {
    std::map<int32_t, DigitalPrint*> firsts;
    std::vector<DigitalPrintPtr> kept;
    for (const auto& print : prints_) {
        auto [first, isNew] = firsts.emplace(print->albumImage->id, print.get());
        if (isNew) {
            kept.push_back(print);
            continue;
        }
        for (const auto& link : print->links()) {
            if (!link.isValid() || link.quantity <= 0) continue;
            first->second->addProduct(link.productPriceBreakLks, link.quantity);
            first->second->setDataByProductRemoteId(link.productPriceBreakLks->getRemoteId(), link.data);
        }
        stopListening(*print);
    }
    prints_ = std::move(kept);
}

bool CartItemDigitalPrint::replaceProjectImage(const AlbumImagePtr& image) {
    // The base class decides whether the photo belongs to this item; if not, the prints are left
    // alone. Otherwise prints with the same local id are pointed at the new object.
    if (!CartItem::replaceProjectImage(image)) return false;
    for (const auto& print : prints_)
        if (print->albumImage != image && print->albumImage->id == image->id) print->albumImage = image;
    return true;
}

bool CartItemDigitalPrint::removeMissingImages(const std::vector<int32_t>& remoteIds) {
    const bool removed = CartItem::removeMissingImages(remoteIds);
    if (!removed) return false;
    // Goes from the back so that an erase does not shift the indices still to be visited.
    for (auto i = static_cast<int64_t>(prints_.size()) - 1; i >= 0; --i) {
        const auto& print = prints_[static_cast<std::size_t>(i)];
        if (std::find(remoteIds.begin(), remoteIds.end(), print->albumImage->getRemoteId()) == remoteIds.end())
            continue;
        // Must come before the erase, because the reference points into the vector and is invalid
        // afterwards.
        stopListening(*print);
        prints_.erase(prints_.begin() + i);
    }
    raiseCostChanged();
    raiseQuantitiesChanged();
    // Refreshes the saved XML so that it no longer names the removed photos; with no prints left
    // this step is skipped.
    if (!prints_.empty()) preparePrintsForSaving();
    return true;
}

}  // namespace mobile::model::transient
