/*
 * Gives tests an update service that writes calls down instead of loading anything, and a
 * translator that builds products from three fields. The service sends no answers or events, so a
 * test sees just the order and arguments of the calls. The translator hands its result over by one
 * of two routes, the callback or the return value, but not both.
 */
#pragma once

#include <string>
#include <vector>

#include "mobile/model/domain/Product.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"

namespace update_test {

// Logs the calls that the session models and the cart refresh make, as
// "<what> <arguments>".
struct FakeUpdateService : mobile::service::remote::UpdateService {
    // In the order the calls were made. Nothing here clears it, so lines add up over the life of
    // the object.
    std::vector<std::string> calls;
    // Ids are appended with a space before each: "prices" with 3 and 7 gives "prices 3 7". With no
    // ids the line is the bare word, so a call with an empty list is still recorded.
    void record(std::string line, const Ids& ids = {}) {
        for (auto id : ids) line += " " + std::to_string(id);
        calls.push_back(line);
    }
    void loadPricesForSpecificProducts(const Ids& ids) override { record("prices", ids); }
    void loadPaperTypesByIds(const Ids& ids) override { record("paperTypes", ids); }
    void loadSpecificProductAddOns(const Ids& ids) override { record("addOns", ids); }
    // An empty code leaves the space behind the word, giving "categories ".
    void loadDesignTemplateCategories(const std::string& code) override { record("categories " + code); }
    void loadDesignTemplatesForProduct(std::int64_t id, std::optional<mobile::service::remote::PrintArea> area) override {
        // Records only whether an area was passed, not its measures: "templates 12 area" or
        // "templates 12".
        record("templates " + std::to_string(id) + (area ? " area" : ""));
    }
    void loadBYODStoreProducts(std::int64_t group, const std::string& code) override {
        record("byodProducts " + std::to_string(group) + " " + code);
    }
    void loadBYODStorePrices(std::int64_t group, const std::string& code) override {
        record("byodPrices " + std::to_string(group) + " " + code);
    }
    void loadBYODStorePaperTypes(std::int64_t group) override { record("byodPaperTypes " + std::to_string(group)); }
    // This call and those below leave no trace in `calls`, so a test cannot tell from the log
    // whether they were made.
    void loadAppModeSettings() override {}
    void loadGroupLevels() override {}
    void loadGroupLevelProducs(const std::string&) override {}
    void loadLogistics() override {}
    void loadMaincats() override {}
    void loadStates() override {}
    void loadCountries() override {}
    void loadLanguages() override {}
    void loadLocalization(int) override {}
    void loadProducts(const std::string&) override {}
    void loadStores(std::optional<std::string>) override {}
    void loadGeneralSettings() override {}
    void loadProductPrices(const std::string&) override {}
    void loadUpdate(const std::string&) override {}
    void loadAssets() override {}
    void loadPromotions() override {}
    void loadPaperTypes() override {}
    void loadPageLayouts() override {}
};

// Products arrive as {product_id, maincat_code, retail_price}; every other
// type goes through the real converters.
struct ProductReadingTranslator : mobile::service::stock::translator::ObjectTranslatorImpl {
    using Records = mobile::service::stock::translator::Records;
    using ProductList = mobile::service::stock::translator::ProductList;
    // Anything that is not an array gives an empty list, not an error. Order and duplicates are
    // kept as they arrive.
    static ProductList read(const platform::Value& list) {
        ProductList out;
        if (list.isArray())
            for (const auto& v : list.asArray()) {
                auto product = std::make_shared<mobile::model::domain::Product>(v["product_id"].toInt());
                // A row without a category gets "EP", so tests that do not care about it can leave
                // the field out.
                product->maincatCode = v["maincat_code"].isNullish() ? "EP" : v["maincat_code"].toString();
                product->retailPrice = v["retail_price"].toNumber();
                out.push_back(product);
            }
        return out;
    }
    // With a callback the records go to it before this returns, and the returned list is empty;
    // without one they are returned. A caller that passes a callback must not read the return
    // value as the result. `use` has no effect on products.
    Records convertObjects(const platform::Value& list, std::string_view type,
                           mobile::service::stock::translator::RecordsCallback cb = {},
                           mobile::service::stock::translator::ListUse use = {}) override {
        // The callback is moved into the real converter, which then handles it on its own; the
        // code below is for products alone.
        if (type != "Product") return ObjectTranslatorImpl::convertObjects(list, type, std::move(cb), use);
        const ProductList products = read(list);
        // Copies the pointers, not the products.
        Records out(products.begin(), products.end());
        if (!cb) return out;
        cb(std::move(out));
        return {};
    }
    // The products of the answer only, without their objects.
    ProductList convertProductAndObjectsToDomainObjects(mobile::service::stock::translator::ProductAndObjects response,
                                                        std::function<void(ProductList)> cb = {}) override {
        ProductList out = read(response.products);
        // The same two routes as in convertObjects.
        if (!cb) return out;
        cb(std::move(out));
        return {};
    }
};

}  // namespace update_test
