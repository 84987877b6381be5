#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo/backend/AppModes.h"

namespace demo::backend {

struct BackendOptions {
    int port = 0;                          // 0: a free port chosen by the system
    std::filesystem::path portFile;        // where the chosen port is written; empty: nowhere
    std::filesystem::path stateFolder;     // certificates and what clients send
    std::filesystem::path retailerFolder;  // the demo retailer's data, read at start
    std::filesystem::path fontsFolder;     // the fonts its design templates name; empty: none served
    long long scaleProducts = 0;           // generated prints added to the catalogue
    std::optional<AppModes> appModes;      // the retailer's ways of working; none: the data's
    bool missingSlide = false;             // a slide-show asset whose picture is not served
    int albumPhotos = 6;                   // photos every demo album lists
    std::string storageType;               // the retailer's image storage type; "" keeps the data's ("SILO")
    bool kiosk = false;                    // also serve the demo store's kiosk
    int kioskResponsePort = 46001;         // where the kiosk's discovery answers go
    bool guestDataCapture = false;         // the general settings capture a guest's details
    bool facebookLogin = false;            // the general settings offer the log-in with Facebook
    std::optional<std::vector<std::string>> gateways;  // the payment gateways enabled; none: the data's
    std::string privacyForm = "TEXT";      // the privacy policy's answer: "TEXT", "URL" or "ERROR"
    std::string retailerApiFlaky;          // "503" or "drop": every other retailer API request fails
    std::map<long long, double> prices;    // products whose every price break becomes this price
    std::map<long long, double> orderPrices;  // the same for the order check alone (a change after the download)
    std::set<std::string> withdrawnCodes;     // promo codes the order check alone no longer takes
    std::set<long long> removedAtOrder;       // album photos taken off as the first order naming one arrives
    int pictureDelayMs = 0;                   // every picture under /quenlowPHP/images/ answered this much later
};

// The demo retailer's backend on 127.0.0.1 over HTTPS, with the addresses the
// application derives from its host:
//   /quenlowPHP/check.php                        the connectivity probe
//   /quenlowPHP/{v}/web/app.php/...              the REST entry (Basic authorisation)
//   /quenlowPHP/{v}/amfphp_19/gateway.php        the AMF remoting gateway
//   /quenlowPHP/images/{id}.png                  the stock pictures, made at start
//   /quenlowPHP/images/slides/home_{1..3}.jpg    the home slide show's pictures, made at start
//   /quenlowPHP/templates/{file}?v=1             the design templates, their thumbnails, pictures
//                                                and fonts (only with the templates' query string)
//   /quenlowPHP/{v}/web/app.php/{platform}/{userGroup}/public/payment/{gateway}/{orderId}
//                                                the payment pages (no authorisation)
//   /uploads/{albumId}/{imageId}?expires&signature  PUT or POST: a picture to a signed address
//   /quenlowPHP/{v}/image_utils/save_image.php   POST: a picture to the legacy upload script
//   /quenlowPHP/album_photos/..., /quenlowPHP/uploaded/{albumId}/{imageId}
//                                                the albums' photos and the uploaded ones
//   /demo/gateway/{gateway}?orderId=...          a configured gateway's payment page (no authorisation)
//   /quenlowPHP/privacy.html                     the privacy policy's page (no authorisation)
//   /admin/versions/{service}/raise              POST: one data version up (Basic authorisation)
// where {v} is "latest" or the core version it resolves every app version to.
// The constructor makes or reuses the certificates and reads the data
// (std::runtime_error when either fails); bind() then listen() serve; stop()
// may come from another thread, at any time, and ends listen() (one that had
// not begun yet returns at once).
class DemoBackend {
public:
    explicit DemoBackend(BackendOptions options);
    ~DemoBackend();
    DemoBackend(const DemoBackend&) = delete;
    DemoBackend& operator=(const DemoBackend&) = delete;

    // Binds the loopback address and writes the port file; returns the port.
    int bind();
    void listen();
    void stop();

    // "https://127.0.0.1:PORT", once bound.
    std::string origin() const;
    std::filesystem::path authorityFile() const;
    // With the kiosk: "{state}/kiosk/kiosk.properties" names its discovery
    // port, its FTPS certificate and the two secrets an application needs.
    std::filesystem::path kioskProperties() const;

    struct State;  // opaque; public only for the request handlers in the source

private:
    std::unique_ptr<State> state_;
};

}  // namespace demo::backend
