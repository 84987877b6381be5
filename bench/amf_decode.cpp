// Decoding a products response of about 10 MB of AMF3 (thousands of typed
// objects sharing traits and strings) against nlohmann-json parsing the same
// data as JSON text. BM_AmfVersusJson runs both sides interleaved in one
// process and reports min and median of each and of their ratio.
// BM_AmfVersusNpm compares our decoder with amf3-ts (run by Node.js, when it
// and the cross-check's npm packages are present) on the same bytes of the
// same data with untyped objects, since amf3-ts cannot read sealed traits laid
// out as the format has them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Value.h"
#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Encoder.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace {

using platform::Value;

constexpr const char* kProduct = "com.corvane.quenlow.vo.ProductVO";
constexpr const char* kPriceBreak = "com.corvane.quenlow.vo.ProductPriceBreakVO";

std::string words(int seed, int count) {
    static const char* const vocabulary[] = {"matt", "gloss", "canvas", "print", "photo", "book", "premium",
                                             "classic", "square", "landscape", "portrait", "layflat"};
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += vocabulary[(seed * 7 + i * 13) % 12];
    }
    return out + " #" + std::to_string(seed);
}

Value priceBreak(int product, int index) {
    return Value::typedObject(kPriceBreak, {{"id", product * 10 + index},
                                            {"productId", product},
                                            {"minQuantity", index * 10 + 1},
                                            {"maxQuantity", index * 10 + 10},
                                            {"price", 0.25 * (product % 40) + index * 0.05},
                                            {"currency", "EUR"}});
}

Value product(int i) {
    Value breaks = Value::array({priceBreak(i, 0), priceBreak(i, 1), priceBreak(i, 2)});
    return Value::typedObject(kProduct, {
        {"id", i},
        {"remoteId", 100000 + i},
        {"maincatId", i % 25},
        {"groupLevelId", i % 140},
        {"title", words(i, 5)},
        {"brisolaIdTitle", "product.title." + std::to_string(i)},
        {"description", words(i + 1, 90)},
        {"brisolaIdDescription", "product.description." + std::to_string(i)},
        {"width", 100.0 + i % 300},
        {"height", 150.0 + i % 200},
        {"bleed", 3.0},
        {"trim", 2.5},
        {"printWidth", 1200 + i % 900},
        {"printHeight", 1800 + i % 700},
        {"imageId", "img_" + std::to_string(i * 31)},
        {"imageExtension", i % 3 ? "jpg" : "png"},
        {"imageSubFolder", "products"},
        {"sortOrder", i % 50},
        {"isActive", i % 7 != 0},
        {"isDefault", i % 11 == 0},
        {"minPages", 20},
        {"maxPages", 120},
        {"pageIncrement", 2},
        {"productType", i % 2 ? "PHOTOBOOK" : "PRINT"},
        {"orientation", i % 3 ? "LANDSCAPE" : "PORTRAIT"},
        {"dataVersion", 42},
        {"lastModified", Value::date(1798761600000.0 + i * 1000.0)},
        {"priceBreaks", breaks},
    });
}

// The same data with every class alias dropped (dynamic anonymous objects).
Value untyped(const Value& v) {
    if (v.isArray()) {
        Value out = Value::array();
        for (const auto& item : v.asArray()) out.push(untyped(item));
        return out;
    }
    if (!v.isObject()) return v;
    Value out = Value::object();
    for (const auto& [key, value] : v.asObject()) out.set(key, untyped(value));
    return out;
}

struct Corpus {
    std::vector<std::uint8_t> amf;
    std::vector<std::uint8_t> amfUntyped;
    std::string json;
    platform::ClassAliasRegistry aliases;
};

const Corpus& corpus() {
    static const Corpus c = [] {
        Corpus c;
        Value products = Value::array();
        for (int i = 0; i < 11000; ++i) products.push(product(i));
        c.amf = platform::encodeAmf3(products);
        c.json = products.toJsonText();
        c.amfUntyped = platform::encodeAmf3(untyped(products));
        c.aliases.registerAlias(kProduct);
        c.aliases.registerAlias(kPriceBreak);
        return c;
    }();
    return c;
}

double millisecondsOf(auto&& fn) {
    auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_AmfDecode(benchmark::State& state) {
    const auto& c = corpus();
    for (auto _ : state) benchmark::DoNotOptimize(platform::decodeAmf3(c.amf, c.aliases));
    state.counters["bytes"] = static_cast<double>(c.amf.size());
}
BENCHMARK(BM_AmfDecode)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
    const auto& c = corpus();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(c.json));
    state.counters["bytes"] = static_cast<double>(c.json.size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// amf3-ts's times (min and median ms) on the same data, or nothing.
std::vector<double> npmTimes(const Corpus& c) {
    std::filesystem::path folder = std::filesystem::path(BRISOLA_SOURCE_DIR) / "tests/platform/net/amf/crosscheck";
    if (!std::filesystem::exists(folder / "node_modules/amf3-ts")) return {};
    auto input = std::filesystem::temp_directory_path() / "brisola-amf-bench.amf";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.amfUntyped.data()), static_cast<std::streamsize>(c.amfUntyped.size()));
    std::string command = "node '" + (folder / "bench.js").string() + "' '" + input.string() + "' 2>/dev/null";
    std::vector<double> times;
    if (FILE* p = popen(command.c_str(), "r")) {
        double a = 0, b = 0;
        if (std::fscanf(p, "%lf %lf", &a, &b) == 2) times = {a, b};
        pclose(p);
    }
    std::filesystem::remove(input);
    return times;
}

void BM_AmfVersusJson(benchmark::State& state) {
    const auto& c = corpus();
    std::vector<double> amf, json, ratio;
    for (auto _ : state) {
        double a = millisecondsOf([&] { benchmark::DoNotOptimize(platform::decodeAmf3(c.amf, c.aliases)); });
        double j = millisecondsOf([&] { benchmark::DoNotOptimize(nlohmann::json::parse(c.json)); });
        amf.push_back(a);
        json.push_back(j);
        ratio.push_back(a / j);
    }
    state.counters["amf_bytes"] = static_cast<double>(c.amf.size());
    state.counters["json_bytes"] = static_cast<double>(c.json.size());
    state.counters["amf_min_ms"] = *std::min_element(amf.begin(), amf.end());
    state.counters["amf_median_ms"] = median(amf);
    state.counters["json_min_ms"] = *std::min_element(json.begin(), json.end());
    state.counters["json_median_ms"] = median(json);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_median"] = median(ratio);
}
BENCHMARK(BM_AmfVersusJson)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_AmfVersusNpm(benchmark::State& state) {
    const auto& c = corpus();
    std::vector<double> ours;
    for (auto _ : state)
        ours.push_back(millisecondsOf([&] { benchmark::DoNotOptimize(platform::decodeAmf3(c.amfUntyped, c.aliases)); }));
    state.counters["untyped_bytes"] = static_cast<double>(c.amfUntyped.size());
    state.counters["ours_min_ms"] = *std::min_element(ours.begin(), ours.end());
    state.counters["ours_median_ms"] = median(ours);
    auto npm = npmTimes(c);
    if (npm.empty()) {
        state.SetLabel("amf3-ts not available");
        return;
    }
    state.counters["amf3ts_min_ms"] = npm[0];
    state.counters["amf3ts_median_ms"] = npm[1];
}
BENCHMARK(BM_AmfVersusNpm)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
