#include "demo/backend/DemoBackend.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

#include "demo/backend/AccountCalls.h"
#include "demo/backend/AlbumCalls.h"
#include "demo/backend/AlbumPhotos.h"
#include "demo/backend/AppModes.h"
#include "demo/backend/HeaderLimitedServer.h"
#include "demo/kiosk/DemoSecrets.h"
#include "demo/kiosk/EmulatedKiosk.h"
#include "demo/backend/AmfGateway.h"
#include "demo/backend/BestSellers.h"
#include "demo/backend/CartCalls.h"
#include "demo/backend/CommandLine.h"
#include "demo/backend/ContentRoutes.h"
#include "demo/backend/DesignAssets.h"
#include "demo/backend/DesignTemplates.h"
#include "demo/backend/Certificates.h"
#include "demo/backend/GenericCalls.h"
#include "demo/backend/Log.h"
#include "demo/backend/OrderCalls.h"
#include "demo/backend/Gateways.h"
#include "demo/backend/PaymentCalls.h"
#include "demo/backend/PreviewCalls.h"
#include "demo/backend/StockPictures.h"
#include "demo/backend/PromotionCalls.h"
#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"
#include "demo/backend/RetailerCustomerApi.h"
#include "demo/backend/RetailerWebShop.h"
#include "demo/backend/ScaledCatalogue.h"
#include "demo/backend/SlidePictures.h"
#include "demo/backend/SocialSites.h"
#include "demo/backend/SoftwareRoutes.h"
#include "demo/backend/StockMethods.h"
#include "platform/crypto/Encoding.h"

namespace demo::backend {

namespace fs = std::filesystem;

struct DemoBackend::State {
    BackendOptions options;
    CertificateFiles tls;
    RetailerConfig config;
    platform::ClassAliasRegistry aliases;
    AmfGateway gateway{aliases};
    RestRouter router;
    DataVersions versions;
    std::shared_ptr<CustomerAccounts> accounts;
    std::shared_ptr<RetailerCustomerApi> retailerApi;
    std::unique_ptr<RetailerWebShop> webShop;
    std::shared_ptr<OrderBook> orders;
    std::shared_ptr<UploadSigner> signer = std::make_shared<UploadSigner>();
    std::shared_ptr<AlbumPhotos> photos;
    std::unique_ptr<kiosk::EmulatedKiosk> kiosk;
    std::shared_ptr<LiveAppModes> appModes;
    // The stock data as served and as the order check reads it (with the
    // start-up options' changes): the admin gateway and price routes change
    // both while the backend runs, one at a time.
    std::mutex stockMutex;
    nlohmann::json stock, checked;
    std::shared_ptr<LiveOrderPrices> prices;
    std::string expectedAuthorization;
    std::unique_ptr<httplib::SSLServer> server;
    // The server only stops a loop that runs: these tell stop() and listen()
    // where the other is, so that a stop never gets lost.
    std::atomic<bool> listenCalled{false}, listenEnded{false}, stopRequested{false};
    int port = 0;
    std::string origin;  // set by bind(), before any request is served
    std::unique_ptr<SocialSites> social = std::make_unique<SocialSites>(origin);
    std::set<std::string> templateQueries;
};

namespace {

bool sameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void sendReply(httplib::Response& res, const RestReply& reply) {
    res.status = reply.httpStatus;
    res.set_content(reply.body, "application/json");
}

bool isServedVersion(const std::string& segment, const RetailerConfig& config) {
    return segment == "latest" || segment == config.coreVersion;
}

// Written beside and renamed, so a reader never sees half a number.
void writePortFile(const fs::path& file, int port) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << port << "\n";
        if (!out) throw std::runtime_error("cannot write the port file " + file.string());
    }
    fs::rename(tmp, file);
}

void serveRest(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    if (!isServedVersion(req.matches[1], s.config)) {
        sendReply(res, RestRouter::error(404, "UNKNOWN_VERSION", "This server version is not served"));
        return;
    }
    if (!sameSecret(req.get_header_value("Authorization"), s.expectedAuthorization)) {
        logLine("REST call refused: missing or wrong authorisation");
        res.set_header("WWW-Authenticate", "Basic realm=\"brisola\"");
        sendReply(res, RestRouter::error(401, "UNAUTHORIZED", "Authorisation required"));
        return;
    }
    std::map<std::string, std::string> query(req.params.begin(), req.params.end());
    sendReply(res, s.router.handle(req.method, req.matches[2].str(), query, req.body));
}

// The admin call: raises one service's data version, so that a test sees the
// update check report it. Loopback only, like everything here, and behind
// the REST credential (as every admin route: see adminRefused).
void serveRaise(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    std::string service = req.matches[1];
    long long version = s.versions.raise(service);
    logLine("data version of " + service + " raised to " + std::to_string(version));
    sendReply(res, RestRouter::success({{"service_name", service}, {"version_no", version}}));
}

// The admin calls that lose or hold an uploaded picture on the server
// ("/admin/images/4711/remove", ".../hold"), to try out the cart's photo
// checks against a server copy gone missing or stuck at "PROCESSING".
void serveImageAdmin(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    const bool remove = req.matches[2] == "remove";
    const long long imageId = std::stoll(id);
    if (!(remove ? s.accounts->removeImage(imageId) : s.accounts->holdImage(imageId))) {
        sendReply(res, RestRouter::error(404, "UNKNOWN_IMAGE", "No such picture"));
        return;
    }
    logLine(std::string("picture ") + id + (remove ? " removed" : " held at PROCESSING"));
    sendReply(res, RestRouter::success({{"albumImageId", imageId}, {"status", s.accounts->imageStatus(imageId)}}));
}

// The admin call that changes the retailer's ways of working while the
// backend runs ("/admin/app-modes/mobile,in-store"), as a retailer changing
// its settings would, and raises their data version.
void serveAppModes(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    auto modes = AppModes::parse(req.matches[1]);
    if (!modes) {
        sendReply(res, RestRouter::error(400, "BAD_APP_MODES", "A list of mobile, in-store and transfers is needed"));
        return;
    }
    s.appModes->set(*modes);
    long long version = s.versions.raise("APP_SETTINGS_MOBILE");
    logLine("app modes changed, APP_SETTINGS_MOBILE raised to " + std::to_string(version));
    sendReply(res, RestRouter::success({{"service_name", "APP_SETTINGS_MOBILE"}, {"version_no", version}}));
}

void serveGateway(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    if (!isServedVersion(req.matches[1], s.config)) {
        res.status = 404;
        return;
    }
    res.set_content(s.gateway.answer(req.body), "application/x-amf");
}

void servePaymentPage(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    std::string action = req.matches[6];
    std::string pagePath = req.path.substr(0, req.path.size() - action.size());
    PagePost post;
    if (req.method == "POST") post.cardholder = req.get_param_value("cardholder");
    PageReply reply = paymentPage(*s.orders, req.method, req.matches[4], req.matches[5], action, pagePath, post);
    res.status = reply.status;
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    if (!reply.html.empty()) res.set_content(reply.html, "text/html; charset=utf-8");
}

void serveConfiguredPage(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    PagePost post;
    if (req.method == "POST") post.cardholder = req.get_param_value("cardholder");
    ConfiguredQuery query{req.get_param_value("orderId"), req.get_param_value("token")};
    PageReply reply = configuredPaymentPage(*s.orders, req.method, req.matches[1], req.matches[2], query, post);
    res.status = reply.status;
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    if (!reply.html.empty()) res.set_content(reply.html, "text/html; charset=utf-8");
}

void serveUpload(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    UploadReply reply = receiveUpload(*s.accounts, *s.signer, s.options.stateFolder / "uploads", req.matches[1],
                                      req.matches[2], req.get_param_value("expires"),
                                      req.get_param_value("signature"), req.body);
    res.status = reply.status;
    res.set_content(reply.text, "text/plain");
}

// The most a request body may hold, by route: a picture on the upload
// addresses and the legacy upload script, an envelope at the gateway, a small JSON text elsewhere.
std::size_t bodyLimitFor(const std::string& path) {
    static const std::regex gateway(R"(/quenlowPHP/[^/]+/amfphp_19/gateway\.php)");
    static const std::regex uploadScript(R"(/quenlowPHP/[^/]+/image_utils/save_image\.php)");
    if (path.rfind("/uploads/", 0) == 0 || std::regex_match(path, uploadScript)) return UPLOAD_LIMIT;
    if (std::regex_match(path, gateway)) return 8u << 20;
    return 1u << 20;
}

// Refuses, before the body is read, one the route does not take: a stated
// length beyond its limit (413), or no stated length at all (411).
bool refusedBody(const httplib::Request& req, httplib::Response& res) {
    const bool chunked = req.has_header("Transfer-Encoding");
    if (!chunked && !req.has_header("Content-Length")) return false;
    const std::string length = req.get_header_value("Content-Length");
    unsigned long long announced = 0;
    const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), announced);
    const bool stated = !chunked && ec == std::errc() && end == length.data() + length.size();
    if (stated && announced <= bodyLimitFor(req.path)) return false;
    res.status = stated ? 413 : 411;
    res.set_header("Connection", "close");
    logLine(req.method + " " + req.path + " refused: body " + (stated ? "too long" : "without a length"));
    return true;
}

// A request of more header fields than any client of the backend sends is
// refused (431), the connection closed: the server stops reading the header
// block at the limit (HeaderLimitedServer, which also bounds a line's length
// and the time the block takes), so a request can make the backend hold no
// more than that. The check here, on what the server took, is the
// same rule for the 100-continue answer and the routes.
constexpr std::size_t MAX_HEADER_FIELDS = 100;

bool tooManyHeaders(const httplib::Request& req, httplib::Response& res) {
    // The library adds the peer's and its own address and port as fields.
    std::size_t sent = req.headers.size();
    for (const char* own : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) sent -= req.headers.count(own);
    if (sent <= MAX_HEADER_FIELDS) return false;
    res.status = 431;
    res.set_header("Connection", "close");
    logLine(req.method + " " + req.path + " refused: " + std::to_string(sent) + " header fields");
    return true;
}

// Every route under /admin/ (the data versions, pictures, ways of working,
// gateways, prices, the social sites' levers and the web shop's sessions)
// takes the REST credential, compared in constant time: without it the call
// gets 401 before any route sees it, its body unread (so the connection closes).
bool adminRefused(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind("/admin/", 0) != 0) return false;
    if (sameSecret(req.get_header_value("Authorization"), s.expectedAuthorization)) return false;
    logLine("admin call refused: missing or wrong authorisation");
    res.set_header("WWW-Authenticate", "Basic realm=\"brisola\"");
    res.set_header("Connection", "close");
    sendReply(res, RestRouter::error(401, "UNAUTHORIZED", "Authorisation required"));
    return true;
}

void serveLegacyUpload(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    const std::string body = req.has_file("Filedata") ? req.get_file_value("Filedata").content : std::string();
    UploadReply reply = receiveLegacyUpload(*s.accounts, s.options.stateFolder / "uploads",
                                            req.get_param_value("session_id"), req.get_param_value("albumID"),
                                            req.get_param_value("Filename"), body);
    res.status = reply.status;
    res.set_content(reply.text, "text/xml");
}

// Every "image_storage_type" of the retailer's settings becomes `type`.
void setStorageType(nlohmann::json& node, const std::string& type) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if (key == "image_storage_type") value = type;
            else setStorageType(value, type);
        }
    } else if (node.is_array()) {
        for (auto& value : node) setStorageType(value, type);
    }
}

// Every price break of the products named becomes their price.
void setPrices(nlohmann::json& stock, const std::map<long long, double>& prices) {
    if (prices.empty()) return;
    auto& lists = stock["methods"]["getProductPrices"]["data"];
    if (!lists.is_object()) return;
    for (auto& [maincat, rows] : lists.items()) {
        if (!rows.is_array()) continue;
        for (auto& row : rows) {
            const auto id = row.find("product_id");
            if (id == row.end() || !id->is_number_integer()) continue;
            if (auto price = prices.find(id->get<long long>()); price != prices.end()) row["break_price"] = price->second;
        }
    }
}

// The promotions whose code is one of `codes` (any case) leave the stock.
void withdrawCodes(nlohmann::json& stock, const std::set<std::string>& codes) {
    if (codes.empty()) return;
    auto& rows = stock["methods"]["getPromotions"]["data"];
    if (!rows.is_array()) return;
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    std::set<std::string> withdrawn;
    for (const auto& code : codes) withdrawn.insert(upper(code));
    nlohmann::json kept = nlohmann::json::array();
    for (auto& row : rows) {
        const auto code = row.find("PROMO_CODE");
        if (code == row.end() || !code->is_string() || !withdrawn.count(upper(code->get<std::string>()))) kept.push_back(row);
    }
    rows = std::move(kept);
}

// The admin calls that change what the retailer offers while the backend
// runs, as the retailer changing its settings would: which payment gateways
// it enables ("/admin/gateways/payu,windcave", the names of --gateways), and
// products' prices ("/admin/prices/101=1.45,102=1.95", as --price: every
// break of each product becomes its price). The catalogue serves the change
// from then on, its data version raised so that the next update check
// reports it, and the order check takes it: an order at the old prices is
// refused with the new breaks. A bad list or an unknown product changes
// nothing. Behind the REST credential.

// The served methods that read what the admin calls change, made again from
// the data as it now stands, and the order check with them.
void republishStock(DemoBackend::State& s) {
    replaceStockMethod(s.gateway, s.config, s.versions, s.stock, "getStoreInfo", s.origin);
    replaceStockMethod(s.gateway, s.config, s.versions, s.stock, "getProductPrices", s.origin);
    addCartCalls(s.gateway, s.config, s.stock, s.origin);
    s.prices->set(std::make_shared<OrderPrices>(s.checked, &s.versions));
}

void serveGatewaysAdmin(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    const auto gateways = parseGateways(req.matches[1]);
    if (!gateways) {
        std::string names;
        for (const auto& name : gatewayNames()) names += (names.empty() ? "" : ", ") + name;
        sendReply(res, RestRouter::error(400, "BAD_GATEWAYS", "A list of " + names + " (or none) is needed"));
        return;
    }
    long long version = 0;
    {
        std::lock_guard<std::mutex> lock(s.stockMutex);
        applyGateways(s.stock, *gateways);
        applyGateways(s.checked, *gateways);
        republishStock(s);
        version = s.versions.raise("GET_STORE_INFO_MOBILE");
    }
    std::string list;
    for (const auto& name : *gateways) list += (list.empty() ? "" : ",") + name;
    logLine("gateways changed to " + (list.empty() ? std::string("none") : list) +
            ", GET_STORE_INFO_MOBILE raised to " + std::to_string(version));
    sendReply(res, RestRouter::success(
                       {{"gateways", *gateways}, {"service_name", "GET_STORE_INFO_MOBILE"}, {"version_no", version}}));
}

void servePricesAdmin(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    std::map<long long, double> prices;
    if (!readPrices(req.matches[1], prices)) {
        sendReply(res, RestRouter::error(400, "BAD_PRICES",
                                         "A list of ID=PRICE, separated by commas, is needed (a price from 0)"));
        return;
    }
    nlohmann::json raised = nlohmann::json::array();
    {
        std::lock_guard<std::mutex> lock(s.stockMutex);
        // The main categories whose price lists hold each product.
        std::map<long long, std::set<std::string>> listsOf;
        const auto& lists = s.stock["methods"]["getProductPrices"]["data"];
        if (lists.is_object())
            for (const auto& [maincat, rows] : lists.items())
                for (const auto& row : rows.is_array() ? rows : nlohmann::json::array())
                    if (row.is_object() && row.value("product_id", nlohmann::json()).is_number_integer())
                        listsOf[row["product_id"].get<long long>()].insert(maincat);
        for (const auto& [id, price] : prices) {
            if (listsOf.count(id)) continue;
            sendReply(res, RestRouter::error(400, "UNKNOWN_PRODUCT", "No product " + std::to_string(id) + " has prices"));
            return;
        }
        setPrices(s.stock, prices);
        setPrices(s.checked, prices);
        republishStock(s);
        std::set<std::string> maincats;
        for (const auto& [id, price] : prices) maincats.insert(listsOf[id].begin(), listsOf[id].end());
        for (const auto& maincat : maincats) {
            const std::string service = maincat + "_GET_PRODUCT_PRICES_MOBILE";
            raised.push_back({{"service_name", service}, {"version_no", s.versions.raise(service)}});
        }
    }
    nlohmann::json changed = nlohmann::json::object();
    for (const auto& [id, price] : prices) changed[std::to_string(id)] = price;
    logLine("prices changed: " + changed.dump());
    sendReply(res, RestRouter::success({{"prices", changed}, {"raised", raised}}));
}

void startKiosk(DemoBackend::State& s) {
    kiosk::EmulatedKiosk::Options o;
    o.stateFolder = s.options.stateFolder / "kiosk";
    o.modulus = kiosk::kDemoModulus;
    o.transferSettingsKey = kiosk::kDemoTransferSettingsKey;
    o.userGroupId = 4712;  // the demo's first store
    o.transferCodes = {"1234"};
    o.responsePort = static_cast<uint16_t>(s.options.kioskResponsePort);
    s.kiosk = std::make_unique<kiosk::EmulatedKiosk>(o);
    std::ofstream out(o.stateFolder / "kiosk.properties", std::ios::trunc);
    out << "discovery_port=" << s.kiosk->discoveryPort() << "\n"
        << "response_port=" << s.options.kioskResponsePort << "\n"
        << "ftps_ca=" << s.kiosk->caFile() << "\n"
        << "kiosk_key_exchange_modulus=" << kiosk::kDemoModulus << "\n"
        << "kiosk_transfer_settings_key=" << kiosk::kDemoTransferSettingsKey << "\n";
    logLine("the demo store's kiosk answers discovery on 127.0.0.1:" + std::to_string(s.kiosk->discoveryPort()));
}

// Design pictures and the demo album's photos, drawn at their first request.
void serveDesignAsset(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    std::optional<std::filesystem::path> file;
    try {
        file = designAssetFile(s.options.stateFolder, path);
    } catch (const std::exception& e) {
        logLine(std::string("cannot draw a design picture: ") + e.what());
        res.status = 500;
        return;
    }
    std::ifstream in(file ? *file : std::filesystem::path(), std::ios::binary);
    if (!file || !in) {
        res.status = 404;
        return;
    }
    std::string body((std::istreambuf_iterator<char>(in)), {});
    const bool jpeg = file->extension() == ".jpg";
    res.set_content(std::move(body), jpeg ? "image/jpeg" : "image/png");
}

// A template's SVG, thumbnails, pictures and fonts, each only at the address
// (with the query string) the template gives it.
void serveTemplateFile(DemoBackend::State& s, const httplib::Request& req, httplib::Response& res) {
    const auto at = req.target.find('?');
    const std::string query = at == std::string::npos ? std::string() : req.target.substr(at);
    const auto file = designTemplateFile(s.options.stateFolder, s.options.fontsFolder, s.templateQueries,
                                         req.matches[1], query);
    std::ifstream in(file ? *file : fs::path(), std::ios::binary);
    if (!file || !in) {
        res.status = 404;
        return;
    }
    const std::string extension = file->extension().string();
    const char* type = extension == ".svg"   ? "image/svg+xml"
                       : extension == ".jpg" ? "image/jpeg"
                       : extension == ".png" ? "image/png"
                       : extension == ".ttf" ? "font/ttf"
                                             : "application/octet-stream";
    res.set_content(std::string((std::istreambuf_iterator<char>(in)), {}), type);
}

// A slow network's picture: answered --picture-delay late, or as soon as the
// server stops.
void holdPicture(const DemoBackend::State& s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.options.pictureDelayMs);
    while (std::chrono::steady_clock::now() < until && s.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void addRoutes(DemoBackend::State& s) {
    httplib::SSLServer& server = *s.server;
    // Bodies are read whole before a handler judges them: the limits apply first.
    server.set_payload_max_length(UPLOAD_LIMIT);
    server.set_expect_100_continue_handler([](const httplib::Request& req, httplib::Response& res) {
        return tooManyHeaders(req, res) || refusedBody(req, res) ? res.status : 100;
    });
    server.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
        if (s.options.pictureDelayMs > 0 && req.path.rfind("/quenlowPHP/images/", 0) == 0) holdPicture(s);
        return tooManyHeaders(req, res) || refusedBody(req, res) || adminRefused(s, req, res)
                   ? httplib::Server::HandlerResponse::Handled
                   : httplib::Server::HandlerResponse::Unhandled;
    });
    s.retailerApi->addRoutes(server);
    s.webShop->addRoutes(server);
    server.Get("/quenlowPHP/check.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("OK", "text/plain");
    });
    server.Get(PRIVACY_PAGE_PATH, [&s](const httplib::Request&, httplib::Response& res) {
        res.set_content(privacyPage(s.config), "text/html; charset=utf-8");
    });
    server.Get(R"(/quenlowPHP/templates/(.+))", [&s](const httplib::Request& req, httplib::Response& res) {
        serveTemplateFile(s, req, res);
    });
    // Pages a web view opens: before the REST entry, and without its credential.
    const char* payment =
        R"(/quenlowPHP/([^/]+)/web/app\.php/([^/]+)/([^/]+)/public/payment/([A-Za-z0-9_]+)/([0-9]+))"
        R"((/pay|/cancel|/decline|/response/success|/response/cancel|/response/fail)?)";
    auto pageHandler = [&s](const httplib::Request& req, httplib::Response& res) { servePaymentPage(s, req, res); };
    server.Get(payment, pageHandler);
    server.Post(payment, pageHandler);
    // The return, cancel and failure routes of a gateway (no order in them).
    const char* responses =
        R"re(/quenlowPHP/([^/]+)/web/app\.php/([^/]+)/([^/]+)/public/payment/([A-Za-z0-9_]+)())re"
        R"re((/response/success|/response/cancel|/response/fail))re";
    server.Get(responses, pageHandler);
    const char* configured = R"(/demo/gateway/([a-z0-9]+)(/pay|/cancel|/decline|/return|/cancelled|/error)?)";
    auto configuredHandler = [&s](const httplib::Request& req, httplib::Response& res) { serveConfiguredPage(s, req, res); };
    server.Get(configured, configuredHandler);
    server.Post(configured, configuredHandler);
    auto uploadHandler = [&s](const httplib::Request& req, httplib::Response& res) { serveUpload(s, req, res); };
    server.Post(R"(/quenlowPHP/([^/]+)/image_utils/save_image\.php)",
                [&s](const httplib::Request& req, httplib::Response& res) { serveLegacyUpload(s, req, res); });
    server.Put(R"(/uploads/([0-9]+)/([0-9]+))", uploadHandler);
    server.Post(R"(/uploads/([0-9]+)/([0-9]+))", uploadHandler);
    const char* rest = R"(/quenlowPHP/([^/]+)/web/app\.php(/.*))";
    auto restHandler = [&s](const httplib::Request& req, httplib::Response& res) { serveRest(s, req, res); };
    server.Get(rest, restHandler);
    server.Post(rest, restHandler);
    server.Put(rest, restHandler);
    server.Delete(rest, restHandler);
    server.Post(R"(/quenlowPHP/([^/]+)/amfphp_19/gateway\.php)",
                [&s](const httplib::Request& req, httplib::Response& res) { serveGateway(s, req, res); });
    server.Post(R"(/admin/versions/([A-Za-z0-9_]+)/raise)",
                [&s](const httplib::Request& req, httplib::Response& res) { serveRaise(s, req, res); });
    server.Post(R"(/admin/images/([0-9]{1,15})/(remove|hold))",
                [&s](const httplib::Request& req, httplib::Response& res) { serveImageAdmin(s, req, res); });
    server.Post(R"(/admin/app-modes/([a-z,\-]+))",
                [&s](const httplib::Request& req, httplib::Response& res) { serveAppModes(s, req, res); });
    server.Post(R"(/admin/gateways/([^/]+))",
                [&s](const httplib::Request& req, httplib::Response& res) { serveGatewaysAdmin(s, req, res); });
    server.Post(R"(/admin/prices/([^/]+))",
                [&s](const httplib::Request& req, httplib::Response& res) { servePricesAdmin(s, req, res); });
    server.set_mount_point("/quenlowPHP/images", (s.options.stateFolder / "images").string());
    s.social->addRoutes(server);
    server.set_mount_point("/quenlowPHP/album_photos", s.photos->folder().string());
    fs::create_directories(s.options.stateFolder / "uploads");
    server.set_mount_point("/quenlowPHP/uploaded", (s.options.stateFolder / "uploads").string());
    server.Get(R"(/quenlowPHP/((designs|albums)/.+))", [&s](const httplib::Request& req, httplib::Response& res) {
        serveDesignAsset(s, req, res);
    });
    server.set_mount_point("/quenlowPHP/skins", (s.options.retailerFolder / "skins").string());
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The path only: queries may carry personal data.
        logLine(req.method + " " + req.path + " " + std::to_string(res.status));
    });
}

}  // namespace

DemoBackend::DemoBackend(BackendOptions options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.options = std::move(options);
    s.tls = ensureCertificates(s.options.stateFolder / "tls");
    s.config = RetailerConfig::load(s.options.retailerFolder);
    s.expectedAuthorization = "Basic " + platform::base64Encode(s.config.restUserName + ":" + s.config.restPassword);
    nlohmann::json stock = readStockData(s.options.retailerFolder);
    if (s.options.scaleProducts > 0) addScaledProducts(stock, s.options.scaleProducts);
    if (!s.options.storageType.empty()) setStorageType(stock, s.options.storageType);
    if (s.options.appModes) applyAppModes(stock, *s.options.appModes);
    if (s.options.missingSlide) addMissingSlide(stock);
    if (s.options.guestDataCapture) applyGuestDataCapture(stock);
    if (s.options.facebookLogin) applyFacebookLogin(stock);
    applyGateways(stock, s.options.gateways.value_or(std::vector<std::string>{"windcave"}));
    setPrices(stock, s.options.prices);
    s.config.storeUserGroups = storeGroupsOf(stock.value("methods", nlohmann::json::object()));
    addSoftwareRoutes(s.router, s.config);
    const PrivacyForm privacy = s.options.privacyForm == "URL"     ? PrivacyForm::Url
                                : s.options.privacyForm == "ERROR" ? PrivacyForm::Error
                                                                   : PrivacyForm::Text;
    addContentRoutes(s.router, s.config, privacy, s.origin);
    addStockMethods(s.gateway, s.config, s.versions, stock, s.origin);
    s.appModes = std::make_shared<LiveAppModes>(appModesOf(stock));
    addAppSettingsMethod(s.gateway, s.config, s.versions, s.appModes);
    addGenericCalls(s.router, s.gateway, s.config, stock, s.origin);
    addBestSellers(s.router, s.config, stock);
    addCartCalls(s.gateway, s.config, stock, s.origin);
    s.accounts = std::make_shared<CustomerAccounts>(s.options.stateFolder / "accounts.json");
    s.orders = std::make_shared<OrderBook>(s.options.stateFolder / "orders");
    nlohmann::json checked = stock;
    setPrices(checked, s.options.orderPrices);
    withdrawCodes(checked, s.options.withdrawnCodes);
    s.prices = std::make_shared<LiveOrderPrices>(std::make_shared<OrderPrices>(checked, &s.versions));
    auto prices = s.prices;
    s.photos = std::make_shared<AlbumPhotos>(s.options.stateFolder / "album_photos", s.options.albumPhotos);
    addOrderCalls(s.gateway, s.config, s.orders, s.accounts, prices, s.origin, s.photos, s.options.removedAtOrder);
    addPaymentCalls(s.gateway, s.router, s.config, s.orders, s.accounts);
    addAccountCalls(s.gateway, s.config, s.accounts, s.options.stateFolder / "mail", s.photos);
    s.retailerApi = std::make_shared<RetailerCustomerApi>(s.accounts, s.options.stateFolder / "mail",
                                                          s.options.retailerApiFlaky);
    s.retailerApi->addBackendCalls(s.gateway, s.config);
    s.webShop = std::make_unique<RetailerWebShop>(s.retailerApi, s.origin, s.orders, prices);
    addTalgroveOrderCall(s.gateway, s.orders, s.accounts, prices,
                         [api = s.retailerApi](const std::string& token, long long customer) {
                             return api->refusalOfToken(token, customer);
                         },
                         s.origin);
    addAlbumCalls(s.router, s.gateway, s.config, s.accounts, s.signer, s.photos, s.origin);
    if (s.options.kiosk) startKiosk(s);
    addPromotionCalls(s.gateway, s.config, stock);
    addPreviewCalls(s.gateway, s.options.retailerFolder);
    makeStockPictures(stock, s.options.stateFolder / "images");
    makeSlidePictures(s.options.stateFolder / "images");
    addDesignTemplateCalls(s.router, s.config, stock, s.origin);
    makeDesignTemplateFiles(stock, s.options.retailerFolder / "templates", s.options.stateFolder);
    s.templateQueries = designTemplateQueries(stock);
    s.stock = std::move(stock);
    s.checked = std::move(checked);
    s.server =
        std::make_unique<HeaderLimitedServer>(s.tls.certificate.c_str(), s.tls.privateKey.c_str(), MAX_HEADER_FIELDS);
    if (!s.server->is_valid()) throw std::runtime_error("the TLS server could not load its certificate");
    addRoutes(s);
}

DemoBackend::~DemoBackend() = default;

int DemoBackend::bind() {
    State& s = *state_;
    if (s.options.port == 0) {
        s.port = s.server->bind_to_any_port("127.0.0.1");
    } else {
        s.port = s.server->bind_to_port("127.0.0.1", s.options.port) ? s.options.port : -1;
    }
    if (s.port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(s.options.port));
    s.origin = "https://127.0.0.1:" + std::to_string(s.port);
    if (!s.options.portFile.empty()) writePortFile(s.options.portFile, s.port);
    return s.port;
}

void DemoBackend::listen() {
    State& s = *state_;
    s.listenCalled = true;
    if (!s.stopRequested) s.server->listen_after_bind();
    s.listenEnded = true;
}

void DemoBackend::stop() {
    State& s = *state_;
    s.stopRequested = true;
    if (!s.listenCalled) return;  // listen() sees the request and does not begin
    // listen() began or is about to: a stop before its loop runs would be
    // ignored, so it waits for the loop (or for listen() to have returned).
    while (!s.server->is_running() && !s.listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.server->stop();
}

std::string DemoBackend::origin() const { return state_->origin; }

fs::path DemoBackend::authorityFile() const { return state_->tls.authority; }

fs::path DemoBackend::kioskProperties() const { return state_->options.stateFolder / "kiosk" / "kiosk.properties"; }

}  // namespace demo::backend
