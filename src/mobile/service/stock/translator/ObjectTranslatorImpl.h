/*
 * Declares the translator that picks a converter by type name and applies it to single values or
 * lists. It has no data members, so a call's result rests on its arguments, and work that outlasts
 * the call is carried by the scheduled task.
 */
#pragma once

#include "mobile/service/stock/translator/ObjectTranslator.h"

namespace mobile::service::stock::translator {

// The translator over the stock converters. Holds nothing between calls.
class ObjectTranslatorImpl : public ObjectTranslator {
public:
    // Recognised by convertObject() only; convertObjects() with a non-empty list of this type
    // throws, as the table has no such name.
    static constexpr std::string_view BACKGROUND_HOLDER = "BackgroundHolderVO";

    platform::orm::RecordPtr convertObject(const platform::Value& value, std::string_view type) override;
    std::shared_ptr<project_designer::views::containers::BackgroundHolderVO> convertToBackgroundHolder(
        const model::transient::Background* background) override;
    // Default arguments follow the static type of the call, so these must stay equal to the
    // interface's.
    Records convertObjects(const platform::Value& list, std::string_view type, RecordsCallback callback = {},
                           ListUse use = ListUse::Kept) override;
    std::shared_ptr<converters::IObjectConverter> getConverter(std::string_view type) override;
    Records convertToPriceBreaksOfMaincat(const platform::Value& list, const std::string& maincatCode,
                                          RecordsCallback callback = {}, ListUse use = ListUse::Kept) override;
    Records convertPaperTypeVOsToDomainObjects(const platform::Value& rows) override;
    platform::Value convertToOrderVO(const model::transient::Order& order, const model::Stock& stock, bool kioskMode,
                                     bool sendOrderOnline = false) override;
    ProductList convertProductAndObjectsToDomainObjects(ProductAndObjects response,
                                                        std::function<void(ProductList)> callback = {}) override;

private:
    // The converter may be null only when the list is empty or not an array.
    static Records convertWith(const std::shared_ptr<converters::IObjectConverter>& converter,
                               const platform::Value& list, RecordsCallback callback, ListUse use);
};

}  // namespace mobile::service::stock::translator
