#pragma once

// The demo retailer with its catalogue scaled to 20,000 products and
// 100,000 price breaks, served by the real demo backend on 127.0.0.1.
//
// The data folder is a copy of demo/data whose stock file gains generated
// "Prints" (main category "D") products, each a copy of the demo's first
// print with its own id, and five price breaks each (a few six), until the
// whole catalogue holds exactly the counts above. Prints are chosen because
// the data-build run downloads no product pictures for them, so the run's
// picture downloads stay those of the demo. Generation is deterministic.

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "demo/BackendProcess.h"
#include "support/ScopedTempFolder.h"

namespace bench_catalogue {

namespace fs = std::filesystem;

constexpr int kProducts = 20000;
constexpr int kPriceBreaks = 100000;
constexpr int kFirstGeneratedId = 100001;
constexpr const char* kScaledMaincat = "D";

inline std::size_t countRows(const nlohmann::json& byMaincat, bool products) {
    std::size_t n = 0;
    for (const auto& [code, entry] : byMaincat.items()) n += products ? entry["data"].size() : entry.size();
    return n;
}

// Adds generated prints to the products and prices of `stock` until the
// catalogue holds kProducts products and kPriceBreaks breaks.
inline void scaleStock(nlohmann::json& stock) {
    auto& products = stock["methods"]["getProducts"]["data"];
    auto& prices = stock["methods"]["getProductPrices"]["data"];
    const std::size_t haveProducts = countRows(products, true);
    const std::size_t haveBreaks = countRows(prices, false);
    auto& prints = products[kScaledMaincat]["data"];
    auto& printPrices = prices[kScaledMaincat];
    const nlohmann::json model = prints.at(0);
    const int generated = kProducts - static_cast<int>(haveProducts);
    const int breaks = kPriceBreaks - static_cast<int>(haveBreaks);
    if (generated <= 0 || breaks < generated) throw std::logic_error("the demo catalogue is already too large");
    const int perProduct = breaks / generated;
    const int withOneMore = breaks % generated;
    for (int i = 0; i < generated; ++i) {
        const int id = kFirstGeneratedId + i;
        nlohmann::json p = model;
        p["product_id"] = id;
        p["prod_num"] = "N" + std::to_string(id);
        p["sequence_no"] = static_cast<int>(prints.size()) + 1;
        p["description1"] = "Print " + std::to_string(id);
        p["description2"] = "Print " + std::to_string(id) + " on premium paper";
        p["retail_price"] = 0.25 + (i % 40) * 0.05;
        prints.push_back(std::move(p));
        const int count = perProduct + (i < withOneMore ? 1 : 0);
        for (int b = 0; b < count; ++b)
            printPrices.push_back({{"product_id", id}, {"qty", 1 + b * 25}, {"break_price", 0.5 - b * 0.05}});
    }
}

// Copies demo/data into `folder` with the stock file scaled.
inline void writeScaledData(const fs::path& folder) {
    const fs::path source = fs::path(BRISOLA_SOURCE_DIR) / "demo" / "data";
    fs::create_directories(folder);
    fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(source / "stock.json");
    nlohmann::json stock = nlohmann::json::parse(in);
    scaleStock(stock);
    std::ofstream(folder / "stock.json", std::ios::trunc) << stock.dump();
}

// The scaled data in a temporary folder and the backend serving it; both
// go with the object.
class ScaledBackend {
public:
    ScaledBackend() {
        writeScaledData(folder_ / "data");
        backend_ = std::make_unique<demo_tests::BackendProcess>(
            std::vector<std::string>{"--data", (folder_ / "data").string()});
    }
    const demo_tests::BackendProcess& backend() const { return *backend_; }
    // The gateway under the "latest" server version.
    std::string gatewayUrl() const { return backend_->url("/quenlowPHP/latest/amfphp_19/gateway.php"); }
    std::string host() const { return "127.0.0.1:" + std::to_string(backend_->port()); }

private:
    test_support::ScopedTempFolder folder_{"brisola-bench-catalogue"};
    std::unique_ptr<demo_tests::BackendProcess> backend_;
};

}  // namespace bench_catalogue
