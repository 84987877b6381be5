/*
 * Turns the program's arguments into a CommandLine. parse walks them once: options without a value
 * are settled first, then the name is looked up among those that take one, and the next argument
 * is read by a small reader for its kind. The readers accept a text only when all of it fits and
 * write their result only then. The first error ends the walk, so a caller looks at error before
 * using the options.
 */
#include "demo/backend/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo/backend/Gateways.h"
#include "demo/backend/ScaledCatalogue.h"

namespace demo::backend {

namespace {

// from_chars stops at the first character that does not fit, so the end is compared too: "8080x"
// stops at the x and is refused. Empty text, a leading blank and a plus sign fail as well. 0 is
// accepted.
bool readPort(const std::string& text, int& port) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return false;
    port = value;
    return true;
}

// Reads a number from 0 to kMaxScaledProducts. The photo count and the picture delay are read with
// it too; their own limits are tested by parse afterwards.
bool readCount(const std::string& text, long long& count) {
    long long value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxScaledProducts) return false;
    count = value;
    return true;
}

// The parts of "A,B,..." (none empty).
std::optional<std::vector<std::string>> readList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "<=" gives a trailing comma one more round: for "A," the second round starts at 2, the
    // text's size, finds an empty part and refuses the list. "A,B" ends with start at 4, past its
    // size of 3. An empty text is refused in the first round.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end == start) return std::nullopt;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Codes are kept exactly as written, with case and blanks; one given twice counts once.
bool readCodes(const std::string& text, std::set<std::string>& codes) {
    const auto parts = readList(text);
    if (!parts) return false;
    codes = std::set<std::string>(parts->begin(), parts->end());
    return true;
}

// Takes whole numbers above 0. They gather in a set of their own, so that "12,x" leaves the
// caller's ids as they were instead of half replaced.
bool readIds(const std::string& text, std::set<long long>& ids) {
    const auto parts = readList(text);
    if (!parts) return false;
    std::set<long long> read;
    for (const auto& part : *parts) {
        long long id = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (ec != std::errc() || end != part.data() + part.size() || id <= 0) return false;
        read.insert(id);
    }
    ids = std::move(read);
    return true;
}

}  // namespace

// The text repeats names, defaults and limits that parse and the options hold, such as 0 to 60000
// for the picture delay, so a change to one of them has to be made here as well.
std::string CommandLine::usage() {
    return "Usage: brisola_demo_backend [options]\n"
           "Serves the demo retailer's backend over HTTPS on 127.0.0.1.\n"
           "\n"
           "  --port N          listen on port N; 0 (the default) picks a free port\n"
           "  --port-file PATH  write the port to PATH once listening\n"
           "  --state DIR       certificates and what clients send (default: ./demo-backend-state);\n"
           "                    clients trust DIR/tls/ca.pem\n"
           "  --data DIR        the demo retailer's data (default: the sources' demo/data)\n"
           "  --scale-products N\n"
           "                    add N generated prints, each with five price breaks (the same\n"
           "                    rows for the same N), for measuring the stock download\n"
           "  --app-modes LIST  the ways of working the retailer allows, comma-separated:\n"
           "                    mobile, in-store, transfers (default: the data's, mobile only)\n"
           "  --missing-slide   list a home slide-show picture that is not served, for\n"
           "                    trying out failed downloads\n"
           "  --album-photos N  photos every demo album lists (default 6), each in four sizes\n"
           "  --picture-delay MS\n"
           "                    answer every picture under /quenlowPHP/images/ (the stock's,\n"
           "                    the slide show's) MS milliseconds late, 0 to 60000, as a slow\n"
           "                    network would\n"
           "  --storage-type T  the retailer's image storage type: S3 (signed upload addresses)\n"
           "                    or SILO (the legacy upload script; the data's)\n"
           "  --kiosk           also serve the demo store's kiosk on loopback (discovery, FTP,\n"
           "                    FTPS); STATE/kiosk/kiosk.properties names its port and secrets\n"
           "  --kiosk-response-port N\n"
           "                    where the kiosk sends its discovery answers (default 46001)\n"
           "  --guest-data-capture\n"
           "                    give the general settings a guest data-capture form, so that\n"
           "                    the in-store login offers the guest road\n"
           "  --facebook-login  let the general settings offer the log-in with Facebook, so\n"
           "                    that the login shows its Facebook button\n"
           "  --gateways LIST   the payment gateways the retailer enables, of paypal, vcs,\n"
           "                    quickpay, quickpay10, dibs, windcave, payu, adyen (\"none\" for\n"
           "                    none; default: windcave)\n"
           "  --price LIST      product prices, as ID=PRICE separated by commas: each price\n"
           "                    break of product ID becomes PRICE (0: a free product)\n"
           "  --order-price LIST\n"
           "                    the same for the order check alone, as though the retailer\n"
           "                    changed the prices after the application's download: an order\n"
           "                    at the old prices is refused with the new price breaks\n"
           "  --withdrawn-codes LIST\n"
           "                    promo codes, separated by commas, that the order check alone no\n"
           "                    longer takes, as though the retailer withdrew them after the\n"
           "                    download: an order using one is refused (SO001)\n"
           "  --remove-photos-at-order LIST\n"
           "                    album photo ids, separated by commas, taken off the server as\n"
           "                    the first order naming one arrives (the customer deleted them\n"
           "                    meanwhile): that order is refused (SO010), and the photos are\n"
           "                    then neither listed nor found\n"
           "  --privacy-policy F\n"
           "                    the privacy policy's answer: TEXT (HTML text, the default),\n"
           "                    URL (the address of /quenlowPHP/privacy.html) or ERROR\n"
           "  --retailer-api-flaky F\n"
           "                    every other request to the Talgrove retailer's customer API\n"
           "                    fails: 503 (an answer of that status) or drop (the connection\n"
           "                    ends), so each first attempt of the application fails\n"
           "  --stop-with-parent PID\n"
           "                    stop when the parent process PID ends (for tests)\n"
           "  --help            show this text\n"
           "\n"
           "Admin routes, POST with the REST credential, change the retailer while it runs:\n"
           "  /admin/gateways/LIST        the gateways enabled, as --gateways\n"
           "  /admin/prices/ID=PRICE,...  product prices, as --price, served and checked\n"
           "                              (an order at the old prices is then refused)\n"
           "  /admin/app-modes/LIST       the ways of working, as --app-modes\n"
           "  /admin/versions/SERVICE/raise, /admin/images/ID/remove (or /hold)\n"
           "  /admin/social/SITE/next-user/WHO, /admin/social/SITE/revoke/TOKEN\n"
           "  GET /admin/webshop/sessions  the web shop's sessions, without tokens\n"
           "Every admin route answers 401 without the credential.\n"
           "\n"
           "Prints the backend's address (https://127.0.0.1:PORT) on standard output;\n"
           "logs each request on standard error. Stops on SIGINT or SIGTERM.\n";
}

// Splits at commas as readList does, then each pair at its first "=". "12=0,15=2.5" gives product
// 12 the price 0 and product 15 the price 2.5. When an ID comes twice the later price stands. An
// empty text or a trailing comma leaves a pair without "=" and is refused.
bool readPrices(const std::string& text, std::map<long long, double>& prices) {
    std::map<long long, double> read;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) return false;
        long long id = 0;
        double price = -1;
        // Each number must end exactly at its bound: in "1.5=2" the ID stops at the dot, short of
        // the "=", and the pair is refused.
        const char* idEnd = pair.data() + equals;
        const char* priceEnd = pair.data() + pair.size();
        auto [atId, idError] = std::from_chars(pair.data(), idEnd, id);
        auto [atPrice, priceError] = std::from_chars(idEnd + 1, priceEnd, price);
        // The range is written as a negated "inside" test because from_chars also reads "nan",
        // which fails every comparison and is refused this way. 1e7 itself is already too much.
        if (idError != std::errc() || atId != idEnd || id <= 0 || priceError != std::errc() || atPrice != priceEnd ||
            !(price >= 0 && price < 1e7))
            return false;
        read[id] = price;
        start = end + 1;
    }
    // Handed over only after the last pair has passed, which keeps `prices` untouched on failure.
    prices = std::move(read);
    return true;
}

// Reports trouble through `error` and does not throw for a bad value. An option given twice is
// read twice, and the later value replaces the earlier one.
CommandLine CommandLine::parse(const std::vector<std::string>& args, const std::string& defaultRetailerFolder) {
    CommandLine cl;
    cl.options.stateFolder = "demo-backend-state";
    cl.options.retailerFolder = defaultRetailerFolder;
    // Stops at the first error, so the message names the earliest bad argument. Options read
    // before it stay set.
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help does not end the walk: a wrong argument after it still sets `error`, and a
            // caller may find both.
            cl.help = true;
            continue;
        }
        if (arg == "--kiosk") {
            cl.options.kiosk = true;
            continue;
        }
        if (arg == "--missing-slide") {
            cl.options.missingSlide = true;
            continue;
        }
        if (arg == "--guest-data-capture") {
            cl.options.guestDataCapture = true;
            continue;
        }
        if (arg == "--facebook-login") {
            cl.options.facebookLogin = true;
            continue;
        }
        // A new option with a value has to be named here as well as below; without this entry it
        // is reported as unknown before its own test is reached.
        bool takesValue = arg == "--port" || arg == "--port-file" || arg == "--state" || arg == "--data" ||
                          arg == "--scale-products" || arg == "--app-modes" || arg == "--album-photos" ||
                          arg == "--storage-type" || arg == "--kiosk-response-port" ||
                          arg == "--privacy-policy" || arg == "--stop-with-parent" || arg == "--gateways" ||
                          arg == "--retailer-api-flaky" || arg == "--price" || arg == "--order-price" ||
                          arg == "--withdrawn-codes" || arg == "--remove-photos-at-order" ||
                          arg == "--picture-delay";
        if (!takesValue) {
            cl.error = "unknown option " + arg;
        } else if (i + 1 >= args.size() || args[i + 1].empty()) {
            cl.error = arg + " needs a value";
        } else {
            // Moves past the value, so that the loop does not take it for an option. The value is
            // not looked at for dashes: in "--port --kiosk" the second word is the port's value
            // and is refused as a number.
            const std::string& value = args[++i];
            // From here on `arg` is compared with one name after another; it equals at most one of
            // them, so the order of these tests does not matter.
            if (arg == "--port" && !readPort(value, cl.options.port)) cl.error = "--port needs a number from 0 to 65535";
            if (arg == "--port-file") cl.options.portFile = value;
            long long photos = 0;
            if (arg == "--album-photos") {
                // readCount's limit is that of the generated products, hence the second test; it
                // also makes the cast to int lose nothing.
                if (readCount(value, photos) && photos <= 1000) cl.options.albumPhotos = static_cast<int>(photos);
                else cl.error = "--album-photos needs a number from 0 to 1000";
            }
            long long delay = 0;
            if (arg == "--picture-delay") {
                if (readCount(value, delay) && delay <= 60000) cl.options.pictureDelayMs = static_cast<int>(delay);
                else cl.error = "--picture-delay needs a number of milliseconds from 0 to 60000";
            }
            if (arg == "--storage-type") {
                if (value == "S3" || value == "SILO") cl.options.storageType = value;
                else cl.error = "--storage-type is S3 or SILO";
            }
            // readPort lets 0 through, which for --port means any free port. The kiosk's answers
            // need a definite one, so 0 is refused here.
            if (arg == "--kiosk-response-port" && (!readPort(value, cl.options.kioskResponsePort) ||
                                                   cl.options.kioskResponsePort == 0))
                cl.error = "--kiosk-response-port needs a number from 1 to 65535";
            // Stores the parsed list and tests it in one step; an empty result means the list was
            // not understood.
            if (arg == "--gateways" && !(cl.options.gateways = parseGateways(value)))
                cl.error = "--gateways needs a list of paypal, vcs, quickpay, quickpay10, dibs, windcave, payu, adyen";
            if (arg == "--retailer-api-flaky") {
                if (value == "503" || value == "drop") cl.options.retailerApiFlaky = value;
                else cl.error = "--retailer-api-flaky is 503 or drop";
            }
            if (arg == "--privacy-policy") {
                if (value == "TEXT" || value == "URL" || value == "ERROR") cl.options.privacyForm = value;
                else cl.error = "--privacy-policy is TEXT, URL or ERROR";
            }
            if (arg == "--stop-with-parent") {
                // The number goes straight into cl.parentPid, which counts only while `error` is
                // empty. 0 stands for "not given" and 1 is the system's first process, so both are
                // refused.
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), cl.parentPid);
                if (ec != std::errc() || end != value.data() + value.size() || cl.parentPid <= 1)
                    cl.error = "--stop-with-parent needs a process number";
            }
            // The whole map is replaced, not added to: after two --price options only the pairs of
            // the second hold.
            if (arg == "--price" && !readPrices(value, cl.options.prices))
                cl.error = "--price needs ID=PRICE pairs separated by commas";
            if (arg == "--order-price" && !readPrices(value, cl.options.orderPrices))
                cl.error = "--order-price needs ID=PRICE pairs separated by commas";
            if (arg == "--withdrawn-codes" && !readCodes(value, cl.options.withdrawnCodes))
                cl.error = "--withdrawn-codes needs promo codes separated by commas";
            if (arg == "--remove-photos-at-order" && !readIds(value, cl.options.removedAtOrder))
                cl.error = "--remove-photos-at-order needs photo ids separated by commas";
            // The two folders are taken as they are; whether they exist is not looked at while
            // reading the arguments.
            if (arg == "--state") cl.options.stateFolder = value;
            if (arg == "--data") cl.options.retailerFolder = value;
            if (arg == "--app-modes" && !(cl.options.appModes = AppModes::parse(value)))
                cl.error = "--app-modes needs a list of mobile, in-store and transfers";
            // The message takes its limit from the constant that readCount tests, so the two
            // cannot differ.
            if (arg == "--scale-products" && !readCount(value, cl.options.scaleProducts)) {
                cl.error = "--scale-products needs a number from 0 to " + std::to_string(kMaxScaledProducts);
            }
        }
    }
    return cl;
}

}  // namespace demo::backend
