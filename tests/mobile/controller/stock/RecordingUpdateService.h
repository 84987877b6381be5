/*
 * An update service that loads nothing and writes each call down as text, so a test can compare
 * the whole list of calls, with arguments and order, against plain strings. No response follows a
 * call; code that waits for one has to be given it by the test.
 */
#pragma once

#include <string>
#include <vector>

#include "mobile/service/remote/UpdateService.h"

namespace stock_test {

// Logs every call as "method(arguments)".
struct RecordingUpdateService : mobile::service::remote::UpdateService {
    // Grows until a test clears it, with repeated calls kept as separate entries.
    std::vector<std::string> calls;

    // Ids are joined by commas without spaces and put in brackets: 3 and 5 give [3,5], an empty
    // list gives [].
    static std::string ids(const Ids& list) {
        std::string out;
        for (auto id : list) out += (out.empty() ? "" : ",") + std::to_string(id);
        return "[" + out + "]";
    }
    void log(std::string call) { calls.push_back(std::move(call)); }

    void loadAppModeSettings() override { log("loadAppModeSettings()"); }
    void loadGroupLevels() override { log("loadGroupLevels()"); }
    // The spelling is that of the interface, as override demands, and the logged text repeats it;
    // expected strings must use it too.
    void loadGroupLevelProducs(const std::string& c) override { log("loadGroupLevelProducs(" + c + ")"); }
    void loadLogistics() override { log("loadLogistics()"); }
    void loadMaincats() override { log("loadMaincats()"); }
    void loadStates() override { log("loadStates()"); }
    void loadCountries() override { log("loadCountries()"); }
    void loadLanguages() override { log("loadLanguages()"); }
    void loadLocalization(int id) override { log("loadLocalization(" + std::to_string(id) + ")"); }
    void loadProducts(const std::string& c) override { log("loadProducts(" + c + ")"); }
    // A missing filter is logged as none, so a call without one differs from a call with an empty
    // text.
    void loadStores(std::optional<std::string> p) override { log("loadStores(" + p.value_or("none") + ")"); }
    void loadGeneralSettings() override { log("loadGeneralSettings()"); }
    void loadProductPrices(const std::string& c) override { log("loadProductPrices(" + c + ")"); }
    void loadUpdate(const std::string& v) override { log("loadUpdate(" + v + ")"); }
    void loadPricesForSpecificProducts(const Ids& i) override { log("loadPricesForSpecificProducts(" + ids(i) + ")"); }
    void loadAssets() override { log("loadAssets()"); }
    void loadPromotions() override { log("loadPromotions()"); }
    void loadPaperTypes() override { log("loadPaperTypes()"); }
    void loadPaperTypesByIds(const Ids& i) override { log("loadPaperTypesByIds(" + ids(i) + ")"); }
    void loadPageLayouts() override { log("loadPageLayouts()"); }
    void loadSpecificProductAddOns(const Ids& i) override { log("loadSpecificProductAddOns(" + ids(i) + ")"); }
    void loadDesignTemplateCategories(const std::string& c) override { log("loadDesignTemplateCategories(" + c + ")"); }
    // The print area is left out of the log, so tests can't tell calls apart by it.
    void loadDesignTemplatesForProduct(std::int64_t id, std::optional<mobile::service::remote::PrintArea>) override {
        log("loadDesignTemplatesForProduct(" + std::to_string(id) + ")");
    }
    // Both arguments go into one entry, separated by a comma without a space: group 7 and category
    // D give loadBYODStoreProducts(7,D).
    void loadBYODStoreProducts(std::int64_t g, const std::string& c) override {
        log("loadBYODStoreProducts(" + std::to_string(g) + "," + c + ")");
    }
    void loadBYODStorePrices(std::int64_t g, const std::string& c) override {
        log("loadBYODStorePrices(" + std::to_string(g) + "," + c + ")");
    }
    void loadBYODStorePaperTypes(std::int64_t g) override { log("loadBYODStorePaperTypes(" + std::to_string(g) + ")"); }
};

}  // namespace stock_test
