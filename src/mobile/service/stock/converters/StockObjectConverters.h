#pragma once

#include <string>

#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/model/domain/Store.h"
#include "common/util/xml/PugiFwd.h"
#include "mobile/service/stock/converters/TableConverter.h"

// The converters of the stock entities. Typed ones take only their transfer
// class (CountryVO, ...); keyed ones read any object by key. Every field a
// converter sets is in its table in StockObjectConverters.cpp; the others
// keep the record's defaults.
namespace mobile::service::stock::converters {

namespace d = mobile::model::domain;

#define BRISOLA_TYPED_CONVERTER(Name, Record)                             \
    class Name : public TypedConverter<d::Record> {                       \
    public:                                                               \
        Name();                                                           \
                                                                          \
    protected:                                                            \
        const std::vector<FieldRule<d::Record>>& rules() const override; \
        bool finish(d::Record& record, const platform::Value& source) override; \
    };

#define BRISOLA_KEYED_CONVERTER(Name, Record)                             \
    class Name : public TableConverter<d::Record> {                       \
    protected:                                                            \
        const std::vector<FieldRule<d::Record>>& rules() const override; \
    };

BRISOLA_TYPED_CONVERTER(ObjectToCountry, Country)
BRISOLA_TYPED_CONVERTER(ObjectToState, State)
BRISOLA_TYPED_CONVERTER(ObjectToStore, Store)
BRISOLA_TYPED_CONVERTER(ObjectToMaincat, Maincat)
BRISOLA_TYPED_CONVERTER(ObjectToLogistic, Logistic)
BRISOLA_TYPED_CONVERTER(ObjectToPaperType, PaperType)

// Skips group levels of an unsupported main category (MaincatUtil).
BRISOLA_TYPED_CONVERTER(ObjectToGroupLevel, GroupLevel)

BRISOLA_KEYED_CONVERTER(ObjectToGroupLevelProductLk, GroupLevelProductLk)
BRISOLA_KEYED_CONVERTER(ObjectToPageLayoutGroup, PageLayoutGroup)
BRISOLA_KEYED_CONVERTER(ObjectToPageLayoutsGroupsPageLayoutLk, PageLayoutsGroupsPageLayoutLk)
BRISOLA_KEYED_CONVERTER(ObjectToPageLayoutsGroupMaincatLk, PageLayoutsGroupMaincatLk)
BRISOLA_KEYED_CONVERTER(ObjectToRetailerAsset, RetailerAsset)

#undef BRISOLA_TYPED_CONVERTER
#undef BRISOLA_KEYED_CONVERTER

// Stamps the main-category code it was made with on every price break.
class ObjectToProductPriceBreak : public TableConverter<d::ProductPriceBreak> {
public:
    explicit ObjectToProductPriceBreak(std::string maincatCode = "") : maincatCode_(std::move(maincatCode)) {}

protected:
    const std::vector<FieldRule<d::ProductPriceBreak>>& rules() const override;
    bool finish(d::ProductPriceBreak& record, const platform::Value& source) override;

private:
    std::string maincatCode_;
};

// Keeps the layout's XML as the markup of its parsed document; a layout whose
// XML does not parse is skipped.
class ObjectToPageLayout : public TableConverter<d::PageLayout> {
protected:
    const std::vector<FieldRule<d::PageLayout>>& rules() const override;
    bool finish(d::PageLayout& record, const platform::Value& source) override;
};

// A keyed language object, or an element of the XML language list whose
// children are read as their texts (its picture id is `mobile_image_id`).
class ObjectToLanguage : public TableConverter<d::Language> {
public:
    using TableConverter::convert;
    platform::orm::RecordPtr convert(const pugi::xml_node& element);

protected:
    const std::vector<FieldRule<d::Language>>& rules() const override;
};

}  // namespace mobile::service::stock::converters
