/*
 * Turns one response of a main category into a finished product list in small steps. The
 * constructor plans a conversion group for each non-empty object list of use to the category and
 * sorts the products. runIteration works through the groups first and joins products afterwards,
 * because a join looks its objects up among the converted records. Add-ons and products both run
 * in ascending product id, so a single cursor over the add-ons merges them in as the products
 * pass. finish and runSync both move the list out, so a task gives its result to one of them.
 */
#include "mobile/service/stock/translator/ProductAndObjectsToProductsTask.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/util/types/Lax.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/domain/DomainPrintableObject.h"
#include "mobile/service/stock/converters/FieldReading.h"

namespace mobile::service::stock::translator {

namespace d = mobile::model::domain;
namespace cv = converters;
using common::util::types::Lax;
using platform::Value;

namespace {

// Each key does two jobs: it is the field by which that object list is sorted, and its presence
// tells plan and joinObjects that the category uses such objects at all.
struct Family {
    const char* printableKey;   // nullptr: no printable object
    const char* additionalKey;  // nullptr: no additional objects
};

// F uses both kinds, Q and S a printable object alone, L additional objects alone. Every other
// code, the empty one included, uses neither, so joinObjects keeps such products unchanged.
Family familyOf(const std::string& maincat) {
    if (maincat == "F") return {"obj_book_id", "obj_cover_id"};
    if (maincat == "Q") return {"obj_card_id", nullptr};
    if (maincat == "S") return {"obj_cal_id", nullptr};
    if (maincat == "L") return {nullptr, "obj_style_id"};
    return {nullptr, nullptr};
}

// Absent and empty lists count alike: no group is planned and the matching result list stays
// unset.
bool hasItems(const Value& list) { return list.isArray() && !list.empty(); }

// Each item's key is read once: a main category's twenty thousand products
// are sorted within a frame. The comparisons are those of the items' keys,
// so the stable order is the same as comparing the items themselves.
void sortBy(Value& list, const char* key) {
    if (!list.isArray()) return;
    auto& items = list.asArray();
    std::vector<std::pair<double, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(Lax::toNumber(items[i].get(key), true), i);
    // Only the key is compared, so equal keys stay in received order, which lastWithId relies on
    // when it picks the last of several. Keys 7, 3, 7 at positions 0, 1, 2 come out as positions
    // 1, 0, 2.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Value::Array sorted;
    sorted.reserve(items.size());
    for (const auto& [value, index] : keys) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

// The last converted object of that remote id.
platform::orm::RecordPtr lastWithId(const std::vector<platform::orm::RecordPtr>& list, int32_t remoteId) {
    // A scan from the back, so with duplicate ids the later record wins. Records that aren't
    // domain objects are passed over.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto base = std::dynamic_pointer_cast<d::DomainObjectBase>(*it); base && base->getRemoteId() == remoteId)
            return *it;
    return nullptr;
}

}  // namespace

ProductAndObjects ProductAndObjects::fromReceived(const Value& received) {
    const Value& code = received["maincatCode"];
    // The values follow the order of the struct's fields, since the braces fill them by position.
    // A missing code becomes empty text, which familyOf maps to no objects.
    return {code.isNullish() ? std::string() : code.toString(), received["products"], received["objs"],
            received["additionalObjs"], received["prodAddOns"]};
}

ProductAndObjectsToProductsTask::ProductAndObjectsToProductsTask(ProductAndObjects response,
                                                                 std::function<void(ProductList)> onComplete)
    : response_(std::move(response)), onComplete_(std::move(onComplete)) {
    // Runs in the body because it needs the response and the product converter already in place.
    // The groups it plans point into this object's own result lists, so the task must stay at its
    // address while groups remain.
    plan();
}

void ProductAndObjectsToProductsTask::plan() {
    const Family family = familyOf(response_.maincat);
    if (hasItems(response_.objs) && family.printableKey) {
        // Set before its address is taken. It stays set even if no record converts, so a look-up
        // then finds an empty list.
        printables_.emplace();
        planned_.push_back({response_.objs, std::make_shared<cv::ObjectToPrintableObject>(), family.printableKey,
                            &*printables_});
    }
    if (hasItems(response_.additionalObjs) && family.additionalKey) {
        additionals_.emplace();
        planned_.push_back({response_.additionalObjs, std::make_shared<cv::ObjectToAdditionalObject>(),
                            family.additionalKey, &*additionals_});
    }
    if (hasItems(response_.prodAddOns)) {
        addOns_.emplace();
        // Add-ons are products themselves and share the converter of the main list. Sorting them
        // by product_id gives the order that placeAddOnsBelow counts on.
        planned_.push_back({response_.prodAddOns, toProduct_, "product_id", &*addOns_});
    }
    sortBy(response_.products, "product_id");
}

bool ProductAndObjectsToProductsTask::runIteration() {
    // Groups are taken from the back, so add-ons come first and printable objects last. Taking and
    // sorting a group is a step of its own: a group of two objects needs three calls, one to sort
    // and two to convert, the last of which also closes the group.
    if (!current_ && !planned_.empty()) {
        current_ = planned_.back();
        planned_.pop_back();
        sortBy(current_->source, current_->sortKey);
        return true;
    }
    if (current_) {
        if (objectCursor_ < current_->source.size()) {
            Value& row = current_->source.asArray()[objectCursor_];
            // A row that yields no record is skipped, so the results can be shorter than the
            // source.
            if (auto record = current_->converter->convert(row)) current_->results->push_back(std::move(record));
            row = Value();  // converted: the answer's value goes as the record comes
            ++objectCursor_;
        }
        if (objectCursor_ >= current_->source.size()) {
            current_.reset();
            objectCursor_ = 0;
        }
        return true;
    }
    // Reached once no group is current or planned, so all look-up lists are complete.
    return productStep();
}

// Returns false in the very call that takes the last product: with three products the calls give
// true, true, false. With no products the first call still puts out the add-ons.
bool ProductAndObjectsToProductsTask::productStep() {
    const std::size_t count = response_.products.isArray() ? response_.products.size() : 0;
    if (productCursor_ < count) {
        // Taken out of the answer: converted, the answer's value goes.
        const Value source = std::move(response_.products.asArray()[productCursor_++]);
        auto product = std::dynamic_pointer_cast<d::Product>(toProduct_->convert(source));
        // A dropped product places no add-ons; they wait for the next kept one. With add-ons 4 and
        // 9, and products 5 (dropped) and 10, both add-ons go in front of 10.
        if (product && joinObjects(*product, source)) {
            placeAddOnsBelow(product->getRemoteId());
            // An id of zero or less names no add-on, and an id not found sets null. The record
            // found is the same one that stands in the list in its own right.
            if (product->prodIdAddOn > 0 && addOns_)
                product->setProdAddOn(std::dynamic_pointer_cast<d::Product>(lastWithId(*addOns_, product->prodIdAddOn)));
            product->flagPopulated();
            output_.push_back(std::move(product));
        }
    }
    if (productCursor_ < count) return true;
    // Whatever became of the last product, the add-ons above it end the list.
    if (addOns_)
        for (; addOnCursor_ < addOns_->size(); ++addOnCursor_)
            output_.push_back(std::dynamic_pointer_cast<d::Product>((*addOns_)[addOnCursor_]));
    return false;
}

void ProductAndObjectsToProductsTask::placeAddOnsBelow(int32_t remoteId) {
    if (!addOns_) return;
    for (; addOnCursor_ < addOns_->size(); ++addOnCursor_) {
        auto addOn = std::dynamic_pointer_cast<d::Product>((*addOns_)[addOnCursor_]);
        // With add-ons 4, 8, 12 and product 8, add-on 4 goes in now, while 8 and 12 wait for a
        // later product or the end of the list.
        if (addOn->getRemoteId() >= remoteId) break;
        output_.push_back(std::move(addOn));
    }
}

// False drops the product: its family needs a printable object it lacks.
bool ProductAndObjectsToProductsTask::joinObjects(d::Product& product, const Value& source) {
    // The product's own category decides here, whereas plan went by that of the response. If plan
    // made no printable list, a product that needs one is dropped.
    const Family family = familyOf(product.maincatCode);
    if (family.printableKey) {
        auto obj = printables_ ? std::dynamic_pointer_cast<d::DomainPrintableObject>(
                                     lastWithId(*printables_, Lax::toInt(source.get("obj_id"))))
                               : nullptr;
        if (!obj) return false;
        product.setObj(std::move(obj));
    }
    if (family.additionalKey) {
        std::vector<d::IAdditionalObjPtr> named;
        const Value ids = source.get("additional_obj_id");
        // Objects keep the order of the ids, and ids without a converted object are left out.
        if (additionals_ && ids.isArray())
            for (const auto& id : ids.asArray())
                if (auto obj = std::dynamic_pointer_cast<d::IAdditionalObj>(
                        lastWithId(*additionals_, cv::readInt(id, cv::Read::AsIs))))
                    named.push_back(std::move(obj));
        product.setAdditionalObjs(std::move(named));
    }
    return true;
}

void ProductAndObjectsToProductsTask::finish() {
    if (onComplete_) onComplete_(std::move(output_));
}

ProductList ProductAndObjectsToProductsTask::runSync() {
    while (runIteration()) {
    }
    // output_ is a member, so without the move the whole list would be copied.
    return std::move(output_);
}

}  // namespace mobile::service::stock::translator
