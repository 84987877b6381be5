/*
 * Converts received values into records through a table that maps a type name to a converter
 * factory, and builds the outgoing order object. The list conversions share one helper, which
 * either converts at once or, given a callback, schedules a task on the AsyncTaskExecutor. Paper
 * types and products don't go through that helper: the first are grouped from sorted rows, the
 * second are joined by a task of their own. Converter lookup happens before any scheduling, so a
 * wrong type name fails in the caller's own call.
 */
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "common/util/types/Lax.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "mobile/service/stock/converters/ObjectToGeneralSettings.h"
#include "mobile/service/stock/converters/ObjectToPromotion.h"
#include "mobile/service/stock/converters/ProductObjectConverters.h"
#include "mobile/service/stock/converters/StockObjectConverters.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/service/stock/translator/ObjectConversionTask.h"
#include "mobile/service/stock/translator/OrderToOrderVO.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::service::stock::translator {

namespace cv = converters;
using ConverterPtr = std::shared_ptr<cv::IObjectConverter>;

namespace {

// Gives every converter class the same function signature, so that the table can hold plain
// function pointers.
template <class C>
ConverterPtr make() {
    return std::make_shared<C>();
}

// Holds factories instead of converters, so no converter instance is shared between lookups. The
// transparent std::less<> lets find() take a string_view without building a std::string. A new
// target type needs an entry here before getConverter() can serve it.
const std::map<std::string, ConverterPtr (*)(), std::less<>>& converterTable() {
    static const std::map<std::string, ConverterPtr (*)(), std::less<>> table = {
        {"Album", &make<cv::ObjectToAlbum>},
        {"AlbumImage", &make<cv::ObjectToAlbumImage>},
        {"Country", &make<cv::ObjectToCountry>},
        {"Customer", &make<cv::ObjectToCustomer>},
        {"GeneralSettings", &make<cv::ObjectToGeneralSettings>},
        {"GroupLevel", &make<cv::ObjectToGroupLevel>},
        {"GroupLevelProductLk", &make<cv::ObjectToGroupLevelProductLk>},
        {"Language", &make<cv::ObjectToLanguage>},
        {"Logistic", &make<cv::ObjectToLogistic>},
        {"Maincat", &make<cv::ObjectToMaincat>},
        {"PageLayout", &make<cv::ObjectToPageLayout>},
        {"PageLayoutGroup", &make<cv::ObjectToPageLayoutGroup>},
        {"PageLayoutsGroupMaincatLk", &make<cv::ObjectToPageLayoutsGroupMaincatLk>},
        {"PageLayoutsGroupsPageLayoutLk", &make<cv::ObjectToPageLayoutsGroupsPageLayoutLk>},
        {"PaperType", &make<cv::ObjectToPaperType>},
        {"Product", &make<cv::ObjectToProduct>},
        {"ProductPriceBreak", &make<cv::ObjectToProductPriceBreak>},
        {"Promotion", &make<cv::ObjectToPromotion>},
        {"Retailer", &make<cv::ObjectToRetailer>},
        {"RetailerAsset", &make<cv::ObjectToRetailerAsset>},
        {"State", &make<cv::ObjectToState>},
        {"Store", &make<cv::ObjectToStore>},
    };
    return table;
}

}  // namespace

ConverterPtr ObjectTranslatorImpl::getConverter(std::string_view type) {
    auto found = converterTable().find(type);
    if (found == converterTable().end()) throw std::logic_error("No converter for type: " + std::string(type));
    return found->second();
}

// The background test has to come before getConverter(), which has no entry for that name and
// would throw instead of giving null.
platform::orm::RecordPtr ObjectTranslatorImpl::convertObject(const platform::Value& value, std::string_view type) {
    // Only a chosen Background makes a page background; no received value is one.
    if (type == BACKGROUND_HOLDER) return nullptr;
    return getConverter(type)->convert(value);
}

std::shared_ptr<project_designer::views::containers::BackgroundHolderVO>
ObjectTranslatorImpl::convertToBackgroundHolder(const model::transient::Background* background) {
    if (!background) return nullptr;
    return std::make_shared<project_designer::views::containers::BackgroundHolderVO>(background->color, true);
}

Records ObjectTranslatorImpl::convertObjects(const platform::Value& list, std::string_view type,
                                             RecordsCallback callback, ListUse use) {
    // The null converter is never used, since convertWith() returns on an empty list before
    // touching it. An unknown type with an empty list therefore throws nothing.
    if (list.empty()) return convertWith(nullptr, list, std::move(callback), use);
    return convertWith(getConverter(type), list, std::move(callback), use);
}

Records ObjectTranslatorImpl::convertToPriceBreaksOfMaincat(const platform::Value& list,
                                                            const std::string& maincatCode,
                                                            RecordsCallback callback, ListUse use) {
    // Bypasses the table, whose factory makes this converter without arguments and so couldn't
    // pass on the main-category code.
    return convertWith(std::make_shared<cv::ObjectToProductPriceBreak>(maincatCode), list, std::move(callback), use);
}

Records ObjectTranslatorImpl::convertWith(const ConverterPtr& converter, const platform::Value& list,
                                          RecordsCallback callback, ListUse use) {
    // A value that isn't an array counts as an empty list. The callback is still called, so a
    // caller waiting for it gets its answer.
    if (!list.isArray() || list.empty()) {
        if (callback) callback({});
        return {};
    }
    // Only this branch reads `use`; a conversion without a callback leaves the caller's list as it
    // is whatever the value.
    if (callback) {
        ::util::concurrency::AsyncTaskExecutor::schedule(
            std::make_shared<ObjectConversionTask>(converter, list, std::move(callback), use));
        return {};
    }
    Records results;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto record = converter->convert(list.at(i))) results.push_back(std::move(record));
    return results;
}

// Sorts a copy of the rows so that those of one paper type stand together, then opens a new record
// at each change of id. Rows (type 5, product 1), (type 3, product 7), (type 5, product 2) give
// type 3 with a link to 7, then type 5 with links to 1 and 2.
Records ObjectTranslatorImpl::convertPaperTypeVOsToDomainObjects(const platform::Value& rows) {
    using common::util::types::Lax;
    if (!rows.isArray() || rows.empty()) return {};
    std::vector<platform::Value> sorted(rows.asArray().begin(), rows.asArray().end());
    // Stable, so a paper type's links keep the order of their rows.
    std::stable_sort(sorted.begin(), sorted.end(), [](const platform::Value& a, const platform::Value& b) {
        return Lax::toInt(a.get("paper_type_id")) < Lax::toInt(b.get("paper_type_id"));
    });
    cv::ObjectToPaperType toPaperType;
    Records result;
    std::shared_ptr<model::domain::PaperType> current;
    std::vector<model::domain::PaperTypeProdLkPtr> links;
    // Gives the gathered links to the paper type being built and starts an empty set for the next.
    // The explicit clear() is needed because a moved-from vector has no guaranteed contents.
    auto close = [&] {
        if (current) current->setLinks(std::move(links));
        links.clear();
    };
    for (const auto& row : sorted) {
        const int32_t id = Lax::toInt(row.get("paper_type_id"));
        // Relies on the converter storing `paper_type_id` as the record's remote id; otherwise
        // every row would open a paper type of its own.
        if (!current || current->getRemoteId() != id) {
            auto made = std::dynamic_pointer_cast<model::domain::PaperType>(toPaperType.convert(row));
            if (!made) continue;  // not a paper type row
            // Must run before `current` is replaced, or the links gathered so far would go to the
            // new paper type.
            close();
            current = made;
            result.push_back(current);
        }
        links.push_back(std::make_shared<model::domain::PaperTypeProdLk>(id, Lax::toInt(row.get("product_id")),
                                                                         Lax::toString(row.get("alias_no"))));
    }
    // The last paper type has no later row to close it, so its links are set here.
    close();
    return result;
}

ProductList ObjectTranslatorImpl::convertProductAndObjectsToDomainObjects(ProductAndObjects response,
                                                                        std::function<void(ProductList)> callback) {
    if (!response.products.isArray() || response.products.empty()) {
        if (callback) callback({});
        return {};
    }
    // Read before the callback is moved into the task, because afterwards the local can no longer
    // tell whether one was given.
    const bool sliced = static_cast<bool>(callback);
    auto task = std::make_shared<ProductAndObjectsToProductsTask>(std::move(response), std::move(callback));
    if (!sliced) return task->runSync();
    ::util::concurrency::AsyncTaskExecutor::schedule(std::move(task));
    return {};
}

platform::Value ObjectTranslatorImpl::convertToOrderVO(const model::transient::Order& order, const model::Stock& stock,
                                                       bool kioskMode, bool sendOrderOnline) {
    const auto& localization = stock.localization();
    // The -1 only fills the placeholder; without a localisation no language is looked up. A
    // localisation whose language the stock doesn't find keeps its own id.
    const int32_t languageId = localization ? localization->languageRemoteId : -1;
    auto language = localization ? stock.getLanguageById(languageId) : nullptr;
    const model::domain::Language chosen = language ? *language : model::domain::Language("", false, languageId);
    return OrderToOrderVO(kioskMode, chosen, sendOrderOnline).convert(order);
}

}  // namespace mobile::service::stock::translator
