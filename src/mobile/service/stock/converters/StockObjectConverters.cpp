/*
 * Turns received reference data, such as countries, stores, price breaks and page layouts, into
 * records by means of tables. Each converter supplies rules(), a table built once that pairs a
 * record member or setter with a source key and a way of reading it. Some add finish() for what
 * their table does not express: a default, a copied value, a nested object or a rejection.
 * finish() may use members that the table fills, so it depends on the rules having been applied
 * first. isTransferObject is the shared test of a source's class, used by the converters of
 * products and settings too.
 */
#include "mobile/service/stock/converters/StockObjectConverters.h"

#include <pugixml.hpp>

#include <sstream>

#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/util/MaincatUtil.h"

namespace mobile::service::stock::converters {

using platform::Value;
using R = Read;

// Unsuitable data only gives false, but an object tested against a class name that is not
// registered throws, as that is an error in the calling code.
bool isTransferObject(const Value& source, const char* transferClassName) {
    if (!source.isObject()) return false;
    const auto* cls = remote::vo::transferClass(transferClassName);
    if (!cls) throw std::logic_error(std::string("No transfer class ") + transferClassName);
    // A class without an alias matches nothing; otherwise it would match every object whose own
    // alias is empty.
    return !cls->alias.empty() && source.asObject().classAlias() == cls->alias;
}

// --- typed transfer objects ----------------------------------------------------

ObjectToCountry::ObjectToCountry() : TypedConverter("CountryVO") {}
const std::vector<FieldRule<d::Country>>& ObjectToCountry::rules() const {
    using T = d::Country;
    // Built at the first call and shared by all converters of this type, so the returned reference
    // outlives the converter. The remote id goes through the base class setter, the other members
    // are written directly. The keys are upper-case here, unlike those of the states.
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "COUNTRY_ID", R::Int),
        field<T>(&T::name, "COUNTRY_NAME", R::Text),
        field<T>(&T::code, "COUNTRY_CODE", R::Text),
        field<T>(&T::requireState, "REQUIRE_STATE", R::Bool),
        field<T>(&T::requirePostcode, "REQUIRE_POSTCODE", R::Bool),
    };
    return table;
}
bool ObjectToCountry::finish(d::Country&, const Value&) { return true; }

ObjectToState::ObjectToState() : TypedConverter("StateVO") {}
const std::vector<FieldRule<d::State>>& ObjectToState::rules() const {
    using T = d::State;
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "state_id", R::Int),
        field<T>(&T::name, "state_name", R::Text),
        field<T>(&T::code, "state_code", R::Text),
        field<T>(&T::countryId, "country_id", R::Int),
        field<T>(&T::countryCode, "country_code", R::Text),
    };
    return table;
}
bool ObjectToState::finish(d::State&, const Value&) { return true; }

ObjectToStore::ObjectToStore() : TypedConverter("StoreVO") {}
const std::vector<FieldRule<d::Store>>& ObjectToStore::rules() const {
    using T = d::Store;
    // The texts are read with AsIs, where the country and state tables use Text. The country code
    // comes under country_code, not under countryCode as in the contact on the settings object.
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::address, "address", R::AsIs),
        field<T>(&T::business, "business", R::AsIs),
        field<T>(&T::country, "country", R::AsIs),
        field<T>(&T::countryCode, "country_code", R::AsIs),
        field<T>(&T::fulfillmentUserRemoteId, "fulfill_user_id", R::Int),
        field<T>(&T::headOfficeUserRemoteId, "ho_user_id", R::Int),
        field<T>(&T::isPickupStore, "pickup_store", R::Bool),
        field<T>(&T::phone, "phone", R::AsIs),
        field<T>(&T::postCode, "postcode", R::AsIs),
        field<T>(&T::suburb, "suburb", R::AsIs),
        field<T>(&T::state, "state", R::AsIs),
        field<T>(&T::userGroupRemoteId, "user_group_id", R::Int),
        field<T>(&T::userTypeRemoteId, "user_type_id", R::Int),
        field<T>(&T::longitude, "longitude", R::Num),
        field<T>(&T::latitude, "latitude", R::Num),
    };
    return table;
}
bool ObjectToStore::finish(d::Store& store, const Value&) {
    // No key is read for the email; it is set to empty, while the contact store built from the
    // settings does take one.
    store.email = "";
    return true;
}

// Every code is taken here; the maincat store drops unsupported ones.
ObjectToMaincat::ObjectToMaincat() : TypedConverter("MaincatVO") {}
const std::vector<FieldRule<d::Maincat>>& ObjectToMaincat::rules() const {
    using T = d::Maincat;
    // The extensions come under image_ext and tablet_image_ext, not image_extension as for paper
    // types and languages. max_turnaround counts days here, whereas logistics get hours under the
    // same key.
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::code, "maincat", R::Text),
        field<T>(&T::description, "description", R::Text),
        field<T>(&T::brisolaIdDescription, "brisola_id_description", R::Text),
        field<T>(&T::sequenceNumber, "sequence_no", R::Int),
        field<T>(&T::outputDpi, "output_dpi", R::Int),
        field<T>(&T::deliveryPrice, "delivery_price", R::Num0),
        field<T>(&T::maximumTurnaroundDays, "max_turnaround", R::Int),
        field<T>(&T::imageRemoteId, "image_id", R::Int),
        field<T>(&T::imageExtension, "image_ext", R::Text),
        field<T>(&T::imageUpdatedRemotelyAt, "image_updated", R::Date),
        field<T>(&T::tabletImageRemoteId, "tablet_image_id", R::Int),
        field<T>(&T::tabletImageExtension, "tablet_image_ext", R::Text),
        field<T>(&T::directToInstantPrinter, "direct_to_instant_printer", R::Text),
        field<T>(&T::printJobSeparatorFirst, "print_job_separator_first", R::Bool),
    };
    return table;
}
bool ObjectToMaincat::finish(d::Maincat&, const Value&) { return true; }

ObjectToGroupLevel::ObjectToGroupLevel() : TypedConverter("GroupLevelVO") {}
const std::vector<FieldRule<d::GroupLevel>>& ObjectToGroupLevel::rules() const {
    using T = d::GroupLevel;
    // The image is not in the table because its keys lie in a nested object, which finish() reads.
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::maincatCode, "maincat", R::Text),
        setter<T>(&d::DomainObjectBase::setRemoteId, "group_lvl_id", R::Int),
        field<T>(&T::parentRemoteId, "parent_lvl_id", R::Int),
        field<T>(&T::orphanGroup, "orphan_group", R::Bool),
        field<T>(&T::description, "description", R::Text),
        field<T>(&T::brisolaIdDescription, "brisola_id_description", R::Text),
        field<T>(&T::sequence, "sequence_no", R::Int),
    };
    return table;
}
bool ObjectToGroupLevel::finish(d::GroupLevel& level, const Value& source) {
    // Tests the code that the table has filled in, so the record exists already and is rejected by
    // the false result.
    if (!mobile::util::MaincatUtil::isSupported(level.maincatCode)) return false;
    // An absent or null `image` reads every key as absent: id 0, extension "".
    const Value image = source.get("image");
    level.imageExtension = readText(image.get("image_extension"), R::Text);
    level.imageRemoteId = readInt(image.get("image_id"), R::Int);
    return true;
}

ObjectToLogistic::ObjectToLogistic() : TypedConverter("LogisticVO") {}
const std::vector<FieldRule<d::Logistic>>& ObjectToLogistic::rules() const {
    using T = d::Logistic;
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::cost, "cost", R::Num),
        field<T>(&T::description, "description", R::AsIs),
        field<T>(&T::brisolaIdDescription, "brisola_id_description", R::Text),
        field<T>(&T::isInternationalDelivery, "is_international_delivery", R::Bool),
        field<T>(&T::logisticMethodRemoteId, "logistic_method_id", R::Int),
        field<T>(&T::logisticType, "logistic_type", R::AsIs),
        field<T>(&T::maincat, "maincat", R::AsIs),
        field<T>(&T::maincatRemoteId, "maincat_id", R::Int),
        field<T>(&T::qty, "qty", R::Int),
        // For logistics the backend sends hours.
        field<T>(&T::maximumTurnaroundHours, "max_turnaround", R::Int),
    };
    return table;
}
bool ObjectToLogistic::finish(d::Logistic&, const Value&) { return true; }

// The product links of a paper type are built by the object translator.
ObjectToPaperType::ObjectToPaperType() : TypedConverter("PaperTypeVO") {}
const std::vector<FieldRule<d::PaperType>>& ObjectToPaperType::rules() const {
    using T = d::PaperType;
    using I = d::DomainObjectWithImageInfo;
    // The image members are named through the base class they come from, and their keys are flat
    // here, not in a nested image object as for a group level. The tax rate and both prices use
    // Num, where the maincat table reads its delivery price with Num0.
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "paper_type_id", R::Int),
        field<T>(&I::imageRemoteId, "image_id", R::Int),
        field<T>(&I::imageExtension, "image_extension", R::Text),
        field<T>(&I::imageUpdatedRemotelyAt, "image_updated", R::Date),
        field<T>(&T::sequenceNo, "sequence_no", R::Int),
        field<T>(&T::externalPaperTypeAlias, "external_paper_type_alias", R::Int),
        field<T>(&T::chargeBy, "charge_by", R::Text),
        field<T>(&T::description1, "description_1", R::Text),
        field<T>(&T::description2, "description_2", R::Text),
        field<T>(&T::brisolaIdDescription1, "brisola_id_description_1", R::Text),
        field<T>(&T::brisolaIdDescription2, "brisola_id_description_2", R::Text),
        field<T>(&T::price, "price", R::Num),
        field<T>(&T::costPrice, "cost_price", R::Num),
        field<T>(&T::taxRate, "tax_rate", R::Num),
        field<T>(&T::outstoreUserGroupId, "outstore_user_group_id", R::Int),
        field<T>(&T::paperTypeProductRemoteId, "paper_type_product_id", R::Int),
        field<T>(&T::barcode, "barcode", R::Text),
    };
    return table;
}
bool ObjectToPaperType::finish(d::PaperType&, const Value&) { return true; }

// --- keyed objects ---------------------------------------------------------------

const std::vector<FieldRule<d::ProductPriceBreak>>& ObjectToProductPriceBreak::rules() const {
    using T = d::ProductPriceBreak;
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::price, "break_price", R::Num),
        field<T>(&T::qty, "qty", R::Int),
        field<T>(&T::productRemoteId, "product_id", R::Int),
    };
    return table;
}
bool ObjectToProductPriceBreak::finish(d::ProductPriceBreak& record, const Value&) {
    // Starts the sale price at the value read from break_price, so it must follow the table.
    record.setSalePrice(record.price);
    // The code comes from the converter, not from the source, so it has to be set before
    // conversion starts.
    record.maincatCode = maincatCode_;
    return true;
}

const std::vector<FieldRule<d::GroupLevelProductLk>>& ObjectToGroupLevelProductLk::rules() const {
    using T = d::GroupLevelProductLk;
    // A link record: it names a group level and a product by remote id, and no id of its own is
    // read.
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::groupLevelRemoteId, "group_lvl_id", R::Int),
        field<T>(&T::productRemoteId, "product_id", R::Int),
        field<T>(&T::maincatCode, "maincat", R::Text),
        field<T>(&T::sequence, "sequence_no", R::Int),
    };
    return table;
}

const std::vector<FieldRule<d::PageLayout>>& ObjectToPageLayout::rules() const {
    using T = d::PageLayout;
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "page_layout_id", R::Int),
        // Whole numbers, although the fields are real.
        setter<T>(&T::setWidth, "width", R::Int),
        setter<T>(&T::setHeight, "height", R::Int),
        setter<T>(&T::setNumHolders, "num_of_holders", R::Int),
    };
    return table;
}
bool ObjectToPageLayout::finish(d::PageLayout& record, const Value& source) {
    pugi::xml_document document;
    // Malformed markup rejects the layout. So does an absent one: it reads as an empty text, which
    // pugixml does not accept as a document.
    if (!document.load_string(readText(source.get("page_layout_xml"), R::Text).c_str())) return false;
    std::ostringstream markup;
    // The parsed tree is written back instead of the received text, so the stored form is uniform:
    // no indentation, no declaration, and none of the comments that pugixml's default parsing
    // leaves out.
    document.save(markup, "", pugi::format_raw | pugi::format_no_declaration);
    record.setPageLayout(markup.str());
    return true;
}

const std::vector<FieldRule<d::PageLayoutGroup>>& ObjectToPageLayoutGroup::rules() const {
    using T = d::PageLayoutGroup;
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "page_layouts_group_id", R::Int),
        field<T>(&T::description, "description", R::Text),
        setter<T>(&T::setType, "type", R::Text),
        field<T>(&T::userGroupId, "user_group_id", R::Int),
    };
    return table;
}

const std::vector<FieldRule<d::PageLayoutsGroupsPageLayoutLk>>& ObjectToPageLayoutsGroupsPageLayoutLk::rules()
    const {
    using T = d::PageLayoutsGroupsPageLayoutLk;
    // Unlike the link between group level and product, this one has a remote id of its own besides
    // the two ids that it joins.
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "page_layouts_group_page_layout_lk_id", R::Int),
        field<T>(&T::pageLayoutId, "page_layout_id", R::Int),
        field<T>(&T::pageLayoutsGroupId, "page_layouts_group_id", R::Int),
    };
    return table;
}

const std::vector<FieldRule<d::PageLayoutsGroupMaincatLk>>& ObjectToPageLayoutsGroupMaincatLk::rules() const {
    using T = d::PageLayoutsGroupMaincatLk;
    // The maincat side of this link is a code, not an id.
    static const std::vector<FieldRule<T>> table = {
        setter<T>(&d::DomainObjectBase::setRemoteId, "page_layouts_group_maincat_lk_id", R::Int),
        field<T>(&T::pageLayoutsGroupId, "page_layouts_group_id", R::Int),
        field<T>(&T::maincatCode, "maincat", R::Text),
    };
    return table;
}

const std::vector<FieldRule<d::RetailerAsset>>& ObjectToRetailerAsset::rules() const {
    using T = d::RetailerAsset;
    // No remote id is set for an asset; the id read is that of its language.
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::name, "name", R::Text),
        field<T>(&T::remoteUrl, "url", R::Text),
        field<T>(&T::languageId, "language_id", R::Int),
    };
    return table;
}

const std::vector<FieldRule<d::Language>>& ObjectToLanguage::rules() const {
    using T = d::Language;
    using I = d::DomainObjectWithImageInfo;
    // A language carries two pictures, its own and one for the native text, each with id,
    // extension and update date. Both forms of source, keyed object and XML element, end up in
    // this table.
    static const std::vector<FieldRule<T>> table = {
        field<T>(&T::description, "language", R::Text),
        field<T>(&T::isDefault, "default_lang", R::Bool),
        setter<T>(&d::DomainObjectBase::setRemoteId, "language_id", R::Int),
        field<T>(&T::nativeText, "native_text", R::Text),
        field<T>(&T::languageCode, "language_code", R::Text),
        field<T>(&I::imageRemoteId, "image_id", R::Int),
        field<T>(&I::imageExtension, "image_extension", R::Text),
        field<T>(&I::imageUpdatedRemotelyAt, "image_updated", R::Date),
        field<T>(&T::nativeTextImageId, "native_text_image_id", R::Int),
        field<T>(&T::nativeTextImageExtension, "native_text_image_extension", R::Text),
        field<T>(&T::nativeTextImageUpdatedRemotelyAt, "native_text_image_updated", R::Date),
    };
    return table;
}

// The element's children as a keyed object of texts; the keyed form's
// `image_id` is the element's `mobile_image_id`.
platform::orm::RecordPtr ObjectToLanguage::convert(const pugi::xml_node& element) {
    // An empty node handle, as pugixml returns for a missing element, gives null.
    if (!element) return nullptr;
    Value keyed = Value::object();
    for (const auto& child : element.children()) {
        const std::string name = child.name();
        // Text and comment nodes are passed over. image_id is skipped so that it cannot take the
        // place of mobile_image_id, whichever comes first: with image_id 10 and mobile_image_id 22
        // the keyed object holds image_id 22, and with image_id alone it holds none.
        if (child.type() != pugi::node_element || name == "image_id") continue;
        // Every value is a text, even ids and flags, and it is left to the table's readers to
        // convert them. A child without text gives an empty one.
        keyed.set(name == "mobile_image_id" ? "image_id" : name, Value(std::string(child.text().get())));
    }
    // Named with its class to reach the overload for keyed objects, so the XML form obeys the same
    // rules as the object form.
    return TableConverter::convert(keyed);
}

}  // namespace mobile::service::stock::converters
