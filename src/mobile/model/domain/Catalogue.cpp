#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

namespace {

struct Family {
    std::string_view code;
    const char* className;
    const char* projectName;
};

constexpr Family FAMILIES[] = {
    {"C", "CanvasOrder", "Canvases"},   {"D", "DigitalPrintsOrder", "Digital Prints"},
    {"G", "GiftOrder", "Gifts"},        {"Y", "PosterOrder", "Posters"},
    {"F", "PhotoBookOrder", "Photo Book"}, {"L", "FairyOrder", "Fairy"},
    {"Q", "CardOrder", "Cards"},        {"S", "CalendarOrder", "Calendar"},
};

const Family* family(std::string_view code) {
    for (const auto& f : FAMILIES)
        if (f.code == code) return &f;
    return nullptr;
}

}  // namespace

std::string Maincat::getClassName() const {
    const Family* f = family(code);
    return f ? f->className : "";
}

std::string Maincat::getProjectMaincatName() const {
    const Family* f = family(code);
    return f ? f->projectName : "";
}

bool Product::isViewsValid() const { return views_.size() == 1 && views_.front()->getHolders().size() == 1; }

std::vector<platform::orm::RecordPtr> Product::satellites() const {
    std::vector<platform::orm::RecordPtr> records;
    if (obj_) records.push_back(obj_);
    for (const auto& view : views_) {
        records.push_back(view);
        records.insert(records.end(), view->getHolders().begin(), view->getHolders().end());
    }
    if (additionalObjs_)
        for (const auto& obj : *additionalObjs_) {
            if (auto record = std::dynamic_pointer_cast<platform::orm::Record>(obj)) records.push_back(record);
            records.push_back(
                std::make_shared<AdditionalObjProdLk>(obj->getAdditionalObjRemoteId(), getRemoteId(), maincatCode));
        }
    return records;
}

int32_t Product::getImageRemoteId() const { return maincatCode == "D" ? 0 : imageRemoteId; }

std::optional<std::string> Product::getDefaultImage() const {
    if (maincatCode == "D") return std::string("PrintsStock.jpg");
    return std::nullopt;
}

const Table<Maincat>& Maincat::table() {
    using M = Maincat;
    static const auto& t = *new auto(Table<M>("Maincat")
                              .column("code", &M::code)
                              .column("description", &M::description)
                              .column("brisolaIdDescription", &M::brisolaIdDescription)
                              .key("id", &M::id)
                              .column("outputDpi", &M::outputDpi)
                              .column("deliveryPrice", &M::deliveryPrice)
                              .column("maximumTurnaroundDays", &M::maximumTurnaroundDays)
                              .column("sequenceNumber", &M::sequenceNumber)
                              .column("imageRemoteId", &M::imageRemoteId)
                              .column("imageUrl", &M::imageUrl)
                              .column("imageExtension", &M::imageExtension)
                              .column("imageUpdatedRemotelyAt", &M::imageUpdatedRemotelyAt)
                              .column("tabletImageRemoteId", &M::tabletImageRemoteId)
                              .column("tabletImageExtension", &M::tabletImageExtension)
                              .column("directToInstantPrinter", &M::directToInstantPrinter)
                              .column("printJobSeparatorFirst", &M::printJobSeparatorFirst));
    return t;
}

const Table<GroupLevel>& GroupLevel::table() {
    using G = GroupLevel;
    static const auto& t = *new auto([] {
        Table<G> t("GroupLevel");
        columns::withImage(t)
            .column("parentRemoteId", &G::parentRemoteId)
            .column("orphanGroup", &G::orphanGroup)
            .column("description", &G::description)
            .column("brisolaIdDescription", &G::brisolaIdDescription)
            .column("sequence", &G::sequence)
            .column("maincatCode", &G::maincatCode);
        return t;
    }());
    return t;
}

const Table<GroupLevelProductLk>& GroupLevelProductLk::table() {
    using L = GroupLevelProductLk;
    static const auto& t = *new auto(Table<L>("GroupLevelProductLk")
                              .key("id", &L::id)
                              .column("productRemoteId", &L::productRemoteId)
                              .column("groupLevelRemoteId", &L::groupLevelRemoteId)
                              .column("maincatCode", &L::maincatCode)
                              .column("sequence", &L::sequence));
    return t;
}

const Table<AdditionalObjProdLk>& AdditionalObjProdLk::table() {
    using L = AdditionalObjProdLk;
    static const auto& t = *new auto(Table<L>("AdditionalObjProdLk")
                              .column("objRemoteId", &L::objRemoteId)
                              .column("productRemoteId", &L::productRemoteId)
                              .column("maincatCode", &L::maincatCode)
                              .key("id", &L::id));
    return t;
}

const Table<Product>& Product::table() {
    using P = Product;
    static const auto& t = *new auto([] {
        Table<P> t("Product");
        columns::withImageInfo(t)
            .column("title", &P::title)
            .column("description", &P::description)
            .column("brisolaIdTitle", &P::brisolaIdTitle)
            .column("brisolaIdDescription", &P::brisolaIdDescription)
            .column("maincatCode", &P::maincatCode)
            .column("outstoreUserGroupId", &P::outstoreUserGroupId)
            .column("taxRate", &P::taxRate)
            .column("sequenceNumber", &P::sequenceNumber)
            .column("height", &P::height)
            .column("width", &P::width)
            .property("printOutput", &P::getPrintOutput, &P::setPrintOutput)
            .column("prodNum", &P::prodNum)
            .column("subcatDescription", &P::subcatDescription)
            .column("retailPrice", &P::retailPrice)
            .column("barcode", &P::barcode)
            .column("directToInstantPrinter", &P::directToInstantPrinter)
            .column("objId", &P::objId)
            .column("turnaroundMinutes", &P::turnaroundMinutes)
            .column("deliveryTurnaroundMinutes", &P::deliveryTurnaroundMinutes)
            .column("allowDelivery", &P::allowDelivery)
            .column("allowPickup", &P::allowPickup)
            .column("deliveryPrice", &P::deliveryPrice)
            .column("prodIdAddOn", &P::prodIdAddOn)
            .column("minImagesPerPage", &P::minImagesPerPage)
            .column("maxImagesPerPage", &P::maxImagesPerPage)
            .column("layoutDictionaryId", &P::layoutDictionaryId)
            .column("pageLayoutsGroupId", &P::pageLayoutsGroupId)
            .column("hasJobSeparator", &P::hasJobSeparator)
            .column("jobSeparatorWidth", &P::jobSeparatorWidth)
            .column("jobSeparatorHeight", &P::jobSeparatorHeight)
            .column("jobSeparatorProductId", &P::jobSeparatorProductId);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain
