// Decoding the demo backend's real products answers against nlohmann-json
// parsing the same data as JSON text.
//
// The demo backend serves its catalogue scaled with --scale-products (80,000,
// 40,000 and 20,000 generated prints: 12.4, 6.2 and 3.1 MB): the gateway's answer to getProducts for
// the prints' main category, as the application receives it (an AMF0
// envelope around the AMF3 result: typed products, their objects and
// add-ons, sharing traits and strings). The floor parses the same result
// written as JSON text with nlohmann-json. Both sides run interleaved in one
// process, the order alternating, timed in the thread's CPU time; the ratio
// AMF / JSON is printed as min and median per answer. BM_AmfVersusNpm
// compares our decoder with amf3-ts (Node.js, when it and the cross-check's
// npm packages are present) on the largest answer's AMF3 bytes without
// class aliases, which amf3-ts cannot read as the format lays them out.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PairedRuns.h"
#include "demo/BackendProcess.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/core/Value.h"
#include "platform/net/amf/Amf3Decoder.h"
#include "platform/net/amf/Amf3Encoder.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace {

using platform::Value;

constexpr int kUserGroup = 4711;

size_t appendBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The getProducts answer for the prints of a backend scaled by `products`.
std::string productsAnswer(int products) {
    demo_tests::BackendProcess backend({"--scale-products", std::to_string(products)});
    platform::AmfEnvelope request;
    request.messages.push_back({"com.corvane.quenlow.MobileService.getProducts", "/1",
                                Value::array({kUserGroup, "D", 200, 260, "MobileAndroid", "2.4.0"})});
    const auto body = platform::encodeAmfEnvelope(request);
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-amf");
    std::string answer;
    const std::string url = backend.url("/quenlowPHP/latest/amfphp_19/gateway.php");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, backend.authorityFile().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) throw std::runtime_error(std::string("getProducts: ") + curl_easy_strerror(rc));
    return answer;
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

struct Answer {
    int products = 0;
    std::vector<std::uint8_t> amf;  // the envelope as it arrives
    std::string json;               // its result as JSON text
    Value result;
};

const platform::ClassAliasRegistry& aliases() {
    static const platform::ClassAliasRegistry registry = [] {
        platform::ClassAliasRegistry r;
        mobile::service::remote::vo::registerRemoteVOAliases(r);
        return r;
    }();
    return registry;
}

Value decode(const std::vector<std::uint8_t>& amf) {
    return platform::decodeAmfEnvelope(std::span(amf.data(), amf.size()), aliases()).messages.at(0).body;
}

const std::vector<Answer>& answers() {
    static const std::vector<Answer> all = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        std::vector<Answer> out;
        for (int products : {80000, 40000, 20000}) {
            Answer a;
            a.products = products;
            const std::string bytes = productsAnswer(products);
            a.amf.assign(bytes.begin(), bytes.end());
            a.result = decode(a.amf);
            a.json = a.result.toJsonText();
            out.push_back(std::move(a));
        }
        return out;
    }();
    return all;
}

void BM_AmfVersusJson(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& a : answers()) {
            const auto result = bench::runPaired(
                [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(nlohmann::json::parse(a.json)); }); },
                [&] { return bench::nsPerCall([&] { benchmark::DoNotOptimize(decode(a.amf)); }); }, 11);
            char what[160];
            std::snprintf(what, sizeof what, "AMF decode / JSON parse, %d products (%.1f MB AMF, %.1f MB JSON)",
                          a.products, a.amf.size() / 1e6, a.json.size() / 1e6);
            std::printf("  AMF %.1f ms, JSON %.1f ms (min)\n", result.subject.min / 1e6, result.base.min / 1e6);
            bench::report(state, result, what, "at most 0.7");
        }
    }
}
BENCHMARK(BM_AmfVersusJson)->Unit(benchmark::kMillisecond)->Iterations(1);

// amf3-ts's times (min and median ms) on the same bytes, or nothing.
std::vector<double> npmTimes(const std::vector<std::uint8_t>& amf3) {
    std::filesystem::path folder = std::filesystem::path(BRISOLA_SOURCE_DIR) / "tests/platform/net/amf/crosscheck";
    if (!std::filesystem::exists(folder / "node_modules/amf3-ts")) return {};
    auto input = std::filesystem::temp_directory_path() / "brisola-amf-bench.amf";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(amf3.data()), static_cast<std::streamsize>(amf3.size()));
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

void BM_AmfVersusNpm(benchmark::State& state) {
    const auto bytes = platform::encodeAmf3(untyped(answers().front().result));
    std::vector<double> ours;
    for (auto _ : state)
        ours.push_back(bench::nsPerCall([&] { benchmark::DoNotOptimize(platform::decodeAmf3(bytes, aliases())); }) / 1e6);
    state.counters["untyped_bytes"] = static_cast<double>(bytes.size());
    state.counters["ours_min_ms"] = bench_stats::minimum(ours);
    state.counters["ours_median_ms"] = bench_stats::median(ours);
    auto npm = npmTimes(bytes);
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
