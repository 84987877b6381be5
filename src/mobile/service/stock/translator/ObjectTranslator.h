#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/service/stock/converters/IObjectConverter.h"
#include "mobile/service/stock/translator/ProductAndObjectsToProductsTask.h"
#include "platform/core/Value.h"
#include "platform/orm/Record.h"

namespace mobile::model {
class Stock;
}
namespace mobile::model::transient {
class Background;
class Order;
}
namespace project_designer::views::containers {
class BackgroundHolderVO;
}

namespace mobile::service::stock::translator {

using Records = std::vector<platform::orm::RecordPtr>;
using RecordsCallback = std::function<void(Records)>;
// What a conversion with a callback may do with the caller's list: leave it
// as it is (the caller keeps it unchanged until the callback), or let each
// element go once converted (the caller hands the list over and uses it no
// more), so that a long list and its records are never both held whole.
enum class ListUse { Kept, Released };

// Turns received values into records through one converter per target type
// (named as the record class: "Country", "ProductPriceBreak", ...).
//
// - A type without a converter throws std::logic_error "No converter for
//   type: <type>", within the call and before anything is converted (also
//   when a callback is given); an empty list looks nothing up.
// - List conversions drop the values their converter skips and keep the
//   order of the others.
// - Without a callback a list is converted at once and returned. With one,
//   the list is converted one element per iteration on the
//   AsyncTaskExecutor, the call returns an empty list, and the callback is
//   called exactly once with the result: within the call when the list is
//   empty. The caller leaves its list unchanged until then.
// - "BackgroundHolderVO" has no converter: a received value never becomes a
//   page background (convertObject gives null), only a chosen `Background`
//   does, through convertToBackgroundHolder.
class ObjectTranslator {
public:
    virtual ~ObjectTranslator() = default;

    virtual platform::orm::RecordPtr convertObject(const platform::Value& value, std::string_view type) = 0;
    // The page background element for a chosen background: a new solid-colour
    // holder whose colour is the background's colour text; null for none.
    virtual std::shared_ptr<project_designer::views::containers::BackgroundHolderVO> convertToBackgroundHolder(
        const model::transient::Background* background) = 0;
    virtual Records convertObjects(const platform::Value& list, std::string_view type,
                                   RecordsCallback callback = {}, ListUse use = ListUse::Kept) = 0;
    // A new converter for the type.
    virtual std::shared_ptr<converters::IObjectConverter> getConverter(std::string_view type) = 0;
    // Price breaks stamped with the main-category code they belong to.
    virtual Records convertToPriceBreaksOfMaincat(const platform::Value& list, const std::string& maincatCode,
                                                  RecordsCallback callback = {}, ListUse use = ListUse::Kept) = 0;
    // One PaperType per distinct `paper_type_id`, ascending, each with a
    // product link per row (the backend sends one row per paper type and
    // product), links in the order of the rows.
    virtual Records convertPaperTypeVOsToDomainObjects(const platform::Value& rows) = 0;
    // The products of one products response with their objects joined
    // (ProductAndObjectsToProductsTask): with a callback on the
    // AsyncTaskExecutor (an empty products list answers within the call),
    // without one at once.
    // The order transfer object of a complete order (OrderToOrderVO) in the
    // user's chosen language, or a placeholder language (the localisation's
    // id or -1, empty code and name).
    virtual platform::Value convertToOrderVO(const model::transient::Order& order, const model::Stock& stock,
                                             bool kioskMode, bool sendOrderOnline = false) = 0;
    virtual ProductList convertProductAndObjectsToDomainObjects(ProductAndObjects response,
                                                                std::function<void(ProductList)> callback = {}) = 0;
};

}  // namespace mobile::service::stock::translator
