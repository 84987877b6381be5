/*
 * Plays the parts of Facebook, Instagram and Dropbox over HTTP: sign-in pages, the data calls
 * behind them, and generated pictures. A sign-in page links to an answer route, which redirects
 * back with a token naming the person; data calls turn that token into a Person through
 * State::personOf before they reply. The albums, media and files are computed from their index, so
 * a listing and a later request for one item agree. The handlers share one State, whose lock
 * guards what changes while the server runs.
 */
#include "demo/backend/SocialSites.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/backend/CssColour.h"
#include "demo/backend/Log.h"
#include "demo/backend/SocialProfiles.h"
#include "demo/backend/SocialSiteColours.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace demo::backend {

using nlohmann::json;

namespace {

struct Person {
    std::string key;  // "sam", "robin"
    std::string id;
    // When empty, the replies leave the e-mail field out instead of sending an empty text.
    std::string email;
    // For the Instagram people this holds the user name, which serveInstagram sends as "username".
    std::string firstName;
    std::string name;
};

// The lists are built once and stay for the program's life, so pointers to their people, as
// personOf returns them, remain valid. An unknown site gets an empty list.
const std::vector<Person>& peopleOf(const std::string& site) {
    static const std::map<std::string, std::vector<Person>> people{
        {"facebook", {{"sam", "fb-20001", "sam.fields@demo.invalid", "Sam", "Sam Fields"},
                      {"robin", "fb-20002", "", "Robin", "Robin Lake"}}},
        {"instagram", {{"sam", "ig-30001", "", "sam.fields", "Sam Fields"}, {"robin", "ig-30002", "", "robin.lake", "Robin Lake"}}},
        {"dropbox", {{"sam", "dbid:40001", "sam.fields@demo.invalid", "Sam", "Sam Fields"},
                     {"robin", "dbid:40002", "", "Robin", "Robin Lake"}}},
    };
    static const std::vector<Person> none;
    auto it = people.find(site);
    return it == people.end() ? none : it->second;
}

// 00:00 UTC on 1 March 2017, and a day.
constexpr long long kStart = 1488326400;
constexpr long long kDay = 86400;

// Always UTC, and without a zone in the text: callers append "+0000" or "Z" as their site writes
// it.
std::string isoDate(long long seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

// Facebook's albums: name, number of photos (the first is the cover).
struct FacebookAlbum {
    // Becomes part of the photo ids: photo 0 of "A1" is "ph-A1-0".
    const char* id;
    const char* name;
    int count;
};
// The counts cover the paging cases: 75 photos fill exactly three pages, 8 fit on one, and 0 gives
// an album with no cover and no photos.
constexpr FacebookAlbum kAlbums[] = {{"A1", "Holiday", 75}, {"A2", "Garden", 8}, {"A3", "Empty", 0}};
// The page sizes are smaller than the totals, so clients have to follow the paging: 30 Instagram
// items come as 12, 12 and 6, and 20 Dropbox files as 8, 8 and 4.
constexpr int kGraphPage = 25;
constexpr int kInstagramMedia = 30;
constexpr int kInstagramPage = 12;
constexpr int kDropboxFiles = 20;
constexpr int kDropboxPage = 8;

// The whole text has to be a number: "12x" stops after two of three characters and gives nothing.
// Empty and overflowing texts make std::stoi throw and give nothing as well.
std::optional<int> number(const std::string& text) {
    try {
        size_t used = 0;
        int n = std::stoi(text, &used);
        if (used != text.size()) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Puts the title and body into the page as they are, so a caller escapes any text that comes from
// a request first.
std::string socialPage(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
           "<title>" + title + "</title><style>body{font-family:sans-serif;margin:24px;background:#f4f4f6;color:#222}"
           "a{display:block;margin:16px 0;padding:12px;border-radius:6px;text-align:center;text-decoration:none;"
           "font-size:18px}.allow{background:" + cssColour(kAllowColour) + ";color:#fff}.deny{background:#ddd;color:#222}</style></head><body>" +
           body + "</body></html>";
}

// Enough for text between tags and for attributes in double quotes, the two places serveSignIn
// uses it; single quotes pass unchanged.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Percent-encodes each byte outside the unreserved characters, so a value cannot end a query
// parameter early: "a b&c" becomes "a%20b%26c".
std::string encodeComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte above 127 in a signed char would be negative, and no valid
    // index into `hex` or argument for std::isalnum.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A picture of a photo: a colour of its own shading to the corner, with a
// band. The colour comes from the photo (`photo`, its site and id), never its
// size, so every size of one photo is the same picture.
std::string drawPicture(const std::string& photo, int width, int height) {
    uint32_t seed = 2166136261u;
    // An FNV-1a hash. The unsigned multiplication wraps on overflow, so the same text gives the
    // same colour on every run.
    for (char c : photo) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
    platform::BitmapData pixels(width, height, false, 0xFF000000);
    // Each channel takes seven bits of its own from the hash and starts between 60 and 187,
    // neither very dark nor white.
    const int r0 = 60 + static_cast<int>(seed & 0x7F), g0 = 60 + static_cast<int>((seed >> 8) & 0x7F),
              b0 = 60 + static_cast<int>((seed >> 16) & 0x7F);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Grows to at most 39 across plus 39 down. On a channel of 187 that makes 265, hence
            // the limit of 255 below.
            const int shade = (x * 40 / std::max(width, 1)) + (y * 40 / std::max(height, 1));
            // Set in proportion to the height, so the band sits at the same place in every size:
            // rows 427 to 479 of 640.
            const bool band = y > height * 2 / 3 && y < height * 3 / 4;
            const int r = band ? 240 : std::min(255, r0 + shade), g = band ? 240 : std::min(255, g0 + shade),
                      b = band ? 240 : std::min(255, b0 + shade);
            pixels.setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                                        static_cast<uint32_t>(b));
        }
    auto bytes = platform::ImageCodec::encodeJPEG(pixels, 85);
    return std::string(bytes.begin(), bytes.end());
}

// Dropbox's files: name, width, height (every fifth a portrait, one ".PNG").
struct DropboxFile {
    std::string id, name;
    int width, height;
    long long taken;
};

// Works out file n from its number alone; the listing and the content route both call it and so
// describe the same file.
DropboxFile dropboxFile(int n) {
    const bool portrait = n % 5 == 1;
    const std::string name = n == 3 ? "Scan " + std::to_string(n) + ".PNG" : "IMG_" + std::to_string(1000 + n) + ".jpg";
    // Dates come in groups of four on successive days, with 40 days from one group to the next:
    // file 6 is in the second group, 42 days after kStart, on 12 April 2017.
    return {"id:file" + std::to_string(n), name, portrait ? 1500 : 2000, portrait ? 2000 : 1500,
            kStart + (n / 4) * 40 * kDay + (n % 4) * kDay};
}

}  // namespace

// What the request handlers share. The server runs handlers on several threads, so the containers
// below are touched with `lock` held.
struct SocialSites::State {
    explicit State(const std::string& o) : origin(o) {}
    // A reference, not a copy: the caller's string has to outlive this object.
    const std::string& origin;
    std::mutex lock;
    // A choice holds for every later sign-in until it is changed; a site without an entry signs in
    // "sam".
    std::map<std::string, std::string> nextUser;        // site -> "sam", "robin" or "refuse"
    // Holds tokens in the form they were revoked in, short or long-lived; personOf looks for both.
    std::set<std::string> revoked;                      // tokens that no longer work
    // Holds Person::key values, not ids.
    std::set<std::string> publishers;                   // Facebook people who granted publishing
    // A key looks like "facebook/ph-A1-0/480x320". servePicture fills and empties this.
    std::map<std::string, std::string> pictures;        // drawn pictures by address path
    // Its size numbers the posts, so entries are only ever appended.
    std::vector<json> posts;

    // Takes the path without a leading slash and puts "/social/" in front.
    std::string site(const std::string& path) const { return origin + "/social/" + path; }

    // The person of a token of `site`, unless it is revoked.
    const Person* personOf(const std::string& siteName, std::string token) {
        std::lock_guard<std::mutex> hold(lock);
        // Tests the token as sent, before the long-lived prefix goes.
        if (revoked.count(token)) return nullptr;
        if (siteName == "facebook") token = shortFacebookToken(token);
        // Tests the short form too, so revoking a short token also ends the long-lived one made
        // from it. Revoking the long-lived one leaves the short one working.
        if (revoked.count(token)) return nullptr;
        for (const auto& p : peopleOf(siteName))
            if (token == "demo-" + siteName + "-" + p.key) return &p;
        return nullptr;
    }
};

SocialSites::SocialSites(const std::string& origin) : state_(std::make_unique<State>(origin)) {}
// Defined here because State is a complete type at this point, which std::unique_ptr needs to
// delete it.
SocialSites::~SocialSites() = default;

namespace {

using Request = httplib::Request;
using Response = httplib::Response;

void sendJson(Response& res, const json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The sign-in page of `site`: allow and deny lead through `allowPath`.
void serveSignIn(SocialSites::State& s, const std::string& siteName, const std::string& allowPath, const Request& req,
                 Response& res) {
    const std::string redirect = req.get_param_value("redirect_uri");
    const std::string state = req.get_param_value("state");
    const std::string scope = req.get_param_value("scope");
    if (redirect.empty()) {
        res.status = 400;
        res.set_content(socialPage("Sign-in", "<p>The sign-in was asked for without a redirect address.</p>"), "text/html");
        return;
    }
    std::string who;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // Tests with count first, since operator[] would add an empty entry for a site that has
        // none.
        who = s.nextUser.count(siteName) ? s.nextUser[siteName] : "sam";
    }
    // "refuse" is no person: the page shows "nobody", and the failure itself comes from
    // serveAnswer after Allow.
    std::string name = who == "refuse" ? "nobody" : who;
    for (const auto& p : peopleOf(siteName))
        if (p.key == who) name = p.name;
    // The links carry the request's values on, so serveAnswer can work without any record of this
    // page.
    const std::string query = "?redirect_uri=" + encodeComponent(redirect) + "&state=" + encodeComponent(state) +
                              "&scope=" + encodeComponent(scope);
    // Changes the wording alone; the permission is recorded in serveAnswer, once Allow is
    // followed.
    const bool asksPublishing = scope.find("publish_actions") != std::string::npos;
    const std::string siteTitle = siteName == "facebook" ? "Facebook" : siteName == "instagram" ? "Instagram" : "Dropbox";
    // The addresses are percent-encoded part by part and then escaped as a whole for the href,
    // where the browser turns each "&amp;" back into "&".
    std::string body = "<h2>" + siteTitle + " (demo)</h2><p>Signed in as <b>" + escapeHtml(name) + "</b>.</p><p>" +
                       (asksPublishing ? "Brisola would like to post photos for you."
                                       : "Brisola would like to see your photos.") +
                       "</p><a class=\"allow\" id=\"allow\" href=\"" + escapeHtml(s.site(allowPath) + query + "&answer=allow") +
                       "\">Allow</a><a class=\"deny\" id=\"deny\" href=\"" +
                       escapeHtml(s.site(allowPath) + query + "&answer=deny") + "\">Deny</a>";
    res.set_content(socialPage(siteTitle, body), "text/html");
}

// The answer of a sign-in page: back to the redirect address with a token or an error.
void serveAnswer(SocialSites::State& s, const std::string& siteName, const Request& req, Response& res) {
    const std::string redirect = req.get_param_value("redirect_uri");
    const std::string state = req.get_param_value("state");
    std::string fragment;
    std::string who;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // Read anew, not taken from the page: a change of the next user between showing the page
        // and following Allow decides who signs in.
        who = s.nextUser.count(siteName) ? s.nextUser[siteName] : "sam";
    }
    // Deny is tested first, so it gives access_denied even when the next user is "refuse".
    if (req.get_param_value("answer") != "allow") {
        fragment = "error=access_denied";
    } else if (who == "refuse") {
        fragment = "error=server_error";
    } else {
        // The same person gets the same token at each sign-in; personOf compares with this exact
        // form.
        const std::string token = "demo-" + siteName + "-" + who;
        std::lock_guard<std::mutex> hold(s.lock);
        // As the token is not a new one, an earlier revocation has to be lifted, in both forms
        // since personOf tests both. Otherwise a person once revoked could not sign in again.
        s.revoked.erase(token);
        s.revoked.erase(longLivedFacebookToken(token));
        if (siteName == "facebook" && req.get_param_value("scope").find("publish_actions") != std::string::npos)
            s.publishers.insert(who);
        fragment = "access_token=" + token + "&expires_in=5183999";
    }
    res.status = 302;
    // The result stands after "#", in the part of an address that browsers keep to themselves, so
    // the client reads it from the address it is sent to. `state` goes back with errors too.
    res.set_header("Location", redirect + "#" + fragment + "&state=" + encodeComponent(state));
}

// Builds the photo from the album and number alone and leaves range checks to the caller. Photos
// are three days apart: number 10 is dated 31 March 2017.
json graphPhoto(SocialSites::State& s, const std::string& album, int n) {
    const std::string id = "ph-" + album + "-" + std::to_string(n);
    json images = json::array();
    // Largest first. The address has to match the picture route in addRoutes: letters, digits and
    // hyphens in the id, and at most four digits a side.
    for (auto [w, h] : {std::pair{960, 640}, std::pair{480, 320}, std::pair{130, 87}})
        images.push_back({{"source", s.site("pictures/facebook/" + id + "/" + std::to_string(w) + "x" + std::to_string(h) + ".jpg")},
                          {"width", w},
                          {"height", h}});
    return {{"id", id}, {"created_time", isoDate(kStart + n * 3 * kDay) + "+0000"}, {"images", images}};
}

void graphError(Response& res) {
    sendJson(res, {{"error", {{"type", "OAuthException"}, {"message", "Invalid OAuth access token."}, {"code", 190}}}}, 400);
}

// Serves GET, POST and DELETE through one chain of cases. Exact routes stand before the "/photos"
// ending: a POST to "me/photos" publishes, while a GET falls through to the album case, finds no
// album "me" and gets an error.
void serveGraph(SocialSites::State& s, const Request& req, Response& res) {
    // The part of the path after "v3.0/", as captured by the route's pattern.
    const std::string route = req.matches[1];
    const std::string token = req.get_param_value("access_token");
    const Person* person = s.personOf("facebook", token);
    // Stands before every route, so a revoked or unknown token gets the same error everywhere.
    if (!person) {
        graphError(res);
        return;
    }
    if (route == "me" && req.method == "GET") {
        json me = {{"id", person->id}, {"first_name", person->firstName}, {"name", person->name}};
        if (!person->email.empty()) me["email"] = person->email;
        sendJson(res, me);
    } else if (route == "me/permissions" && req.method == "DELETE") {
        std::lock_guard<std::mutex> hold(s.lock);
        // Stores the token as it was sent; the long-lived form, once revoked here, does not take
        // the short one with it.
        s.revoked.insert(token);
        sendJson(res, {{"success", true}});
    } else if (route == "me/permissions") {
        bool publish;
        {
            std::lock_guard<std::mutex> hold(s.lock);
            // Copies the answer out, so the reply is built without holding the lock.
            publish = s.publishers.count(person->key) > 0;
        }
        json data = json::array();
        for (const char* p : {"email", "public_profile", "user_photos"}) data.push_back({{"permission", p}, {"status", "granted"}});
        data.push_back({{"permission", "publish_actions"}, {"status", publish ? "granted" : "declined"}});
        sendJson(res, {{"data", data}});
    } else if (route == "me/albums") {
        json data = json::array();
        for (const auto& a : kAlbums) {
            json album = {{"id", a.id}, {"name", a.name}, {"count", a.count}, {"created_time", isoDate(kStart) + "+0000"}};
            // An empty album has no photo 0 to name, so the field is left out.
            if (a.count > 0) album["cover_photo"] = {{"id", "ph-" + std::string(a.id) + "-0"}};
            data.push_back(album);
        }
        sendJson(res, {{"data", data}});
    } else if (route == "me/photos" && req.method == "POST") {
        const std::string url = req.get_param_value("url");
        if (url.empty()) {
            sendJson(res, {{"error", {{"type", "OAuthException"}, {"message", "(#324) Requires upload file"}}}}, 400);
            return;
        }
        // Held from the permission check to the reply, so the size read for the ids counts this
        // post and no later one.
        std::lock_guard<std::mutex> hold(s.lock);
        if (!s.publishers.count(person->key)) {
            sendJson(res, {{"error", {{"type", "OAuthException"}, {"message", "(#200) Permissions error"}}}}, 403);
            return;
        }
        s.posts.push_back({{"url", url}, {"caption", req.get_param_value("caption")}});
        // Numbers start at 1 because the post is already in the list: the first gives "post-1"
        // and, for the person "fb-20001", "fb-20001_1".
        sendJson(res, {{"id", "post-" + std::to_string(s.posts.size())}, {"post_id", person->id + "_" + std::to_string(s.posts.size())}});
    } else if (route.size() > 7 && route.compare(route.size() - 7, 7, "/photos") == 0) {
        // Cuts off the seven characters of "/photos": "A1/photos" leaves "A1". The size test above
        // rules out an empty album name.
        const std::string album = route.substr(0, route.size() - 7);
        const FacebookAlbum* found = nullptr;
        for (const auto& a : kAlbums)
            if (album == a.id) found = &a;
        if (!found) {
            sendJson(res, {{"error", {{"type", "GraphMethodException"}, {"message", "Unsupported get request."}}}}, 400);
            return;
        }
        // Pages count from 0, and a missing or unreadable number means the first.
        const int pageNumber = number(req.get_param_value("page")).value_or(0);
        json data = json::array();
        // For the 75 photos of A1, page 2 covers numbers 50 to 74; for the 8 of A2, page 0 stops
        // after number 7.
        for (int n = pageNumber * kGraphPage; n < std::min(found->count, (pageNumber + 1) * kGraphPage); ++n)
            data.push_back(graphPhoto(s, album, n));
        json reply = {{"data", data}};
        // Strictly less, so a last page that is exactly full names no next one: page 2 of A1
        // compares 75 with 75. Clients can stop when "paging" is absent.
        if ((pageNumber + 1) * kGraphPage < found->count)
            reply["paging"] = {{"next", s.site("facebook/graph/v3.0/" + album + "/photos?fields=id,created_time,backdated_time,images&page=" +
                                               std::to_string(pageNumber + 1) + "&access_token=" + encodeComponent(token))}};
        sendJson(res, reply);
    } else if (route.rfind("ph-", 0) == 0) {
        // Searches from the end, as the id has two hyphens: "ph-A1-12" splits into album "A1" and
        // number 12.
        const auto dash = route.rfind('-');
        auto n = number(route.substr(dash + 1));
        const std::string album = route.substr(3, dash - 3);
        if (!n) {
            sendJson(res, {{"error", {{"type", "GraphMethodException"}, {"message", "Unsupported get request."}}}}, 400);
            return;
        }
        sendJson(res, graphPhoto(s, album, *n));
    } else {
        sendJson(res, {{"error", {{"type", "GraphMethodException"}, {"message", "Unsupported get request."}}}}, 400);
    }
}

json instagramMedia(SocialSites::State& s, int n) {
    // Items 7, 17 and 27 are videos, so a client has some entries to tell apart from pictures.
    // They carry the same image sizes as the others.
    const bool video = n % 10 == 7;
    const std::string id = "ig-media-" + std::to_string(n);
    auto size = [&](int w, int h) {
        return json{{"url", s.site("pictures/instagram/" + id + "/" + std::to_string(w) + "x" + std::to_string(h) + ".jpg")},
                    {"width", w},
                    {"height", h}};
    };
    return {{"id", id},
            {"type", video ? "video" : "image"},
            {"created_time", std::to_string(kStart + n * 25 * kDay)},
            {"images", {{"standard_resolution", size(640, 640)}, {"low_resolution", size(320, 320)}, {"thumbnail", size(150, 150)}}}};
}

void serveInstagram(SocialSites::State& s, const Request& req, Response& res) {
    const std::string route = req.matches[1];
    const std::string token = req.get_param_value("access_token");
    const Person* person = s.personOf("instagram", token);
    if (!person) {
        sendJson(res, {{"meta", {{"code", 400}, {"error_type", "OAuthAccessTokenException"},
                                 {"error_message", "The access_token provided is invalid."}}}},
                 400);
        return;
    }
    // The route pattern lets two paths through, so what passes this case is the media list.
    if (route == "users/self/") {
        sendJson(res, {{"meta", {{"code", 200}}},
                       {"data", {{"id", person->id}, {"username", person->firstName}, {"full_name", person->name}}}});
        return;
    }
    // Here max_id is the index of the first item to send, as put into next_url below, and not a
    // media id. Without it the list starts at 0.
    const int from = number(req.get_param_value("max_id")).value_or(0);
    json data = json::array();
    for (int n = from; n < std::min(kInstagramMedia, from + kInstagramPage); ++n) data.push_back(instagramMedia(s, n));
    json reply = {{"meta", {{"code", 200}}}, {"data", data}, {"pagination", json::object()}};
    // From 0 and 12 there is a next page; from 24 the sum is 36, past the 30 items, and
    // "pagination" stays an empty object.
    if (from + kInstagramPage < kInstagramMedia)
        reply["pagination"]["next_url"] = s.site("instagram/v1/users/self/media/recent/?access_token=" + encodeComponent(token) +
                                                 "&count=" + req.get_param_value("count") + "&max_id=" +
                                                 std::to_string(from + kInstagramPage));
    sendJson(res, reply);
}

const Person* dropboxPerson(SocialSites::State& s, const Request& req, std::string* token = nullptr) {
    // Reads a request parameter named "authorization", not the HTTP header. The token may come
    // with or without "Bearer " in front.
    std::string bearer = req.get_param_value("authorization");
    if (bearer.rfind("Bearer ", 0) == 0) bearer = bearer.substr(7);
    if (token) *token = bearer;
    return s.personOf("dropbox", bearer);
}

void dropboxError(Response& res) {
    sendJson(res, {{"error_summary", "invalid_access_token/"}, {"error", {{".tag", "invalid_access_token"}}}}, 401);
}

// The taken time fills both date fields, and the sizes are those servePicture draws for a full
// download.
json dropboxEntry(int n) {
    const DropboxFile f = dropboxFile(n);
    return {{".tag", "file"},
            {"id", f.id},
            {"name", f.name},
            {"path_display", "/Camera Uploads/" + f.name},
            {"client_modified", isoDate(f.taken) + "Z"},
            {"media_info", {{".tag", "metadata"},
                            {"metadata", {{".tag", "photo"},
                                          {"dimensions", {{"width", f.width}, {"height", f.height}}},
                                          {"time_taken", isoDate(f.taken) + "Z"}}}}}};
}

void serveDropboxApi(SocialSites::State& s, const Request& req, Response& res) {
    const std::string route = req.matches[1];
    const Person* person = dropboxPerson(s, req);
    if (!person) {
        dropboxError(res);
        return;
    }
    if (route == "users/get_current_account") {
        json me = {{"account_id", person->id}, {"name", {{"display_name", person->name}}}};
        if (!person->email.empty()) me["email"] = person->email;
        sendJson(res, me);
        return;
    }
    // Both listing routes share the code below; a new listing starts at 0, and "continue" replaces
    // this with the position from its cursor.
    int from = 0;
    if (route == "files/list_folder/continue") {
        // With exceptions off, a broken body gives a discarded value, which is no object. The
        // cursor is then empty and the request ends in the "reset" error.
        json body = json::parse(req.body, nullptr, false);
        const std::string cursor = body.is_object() ? body.value("cursor", "") : "";
        // "cursor-8" gives 8. A text without the prefix is passed on as empty, which number()
        // turns down.
        auto at = number(cursor.rfind("cursor-", 0) == 0 ? cursor.substr(7) : "");
        if (!at) {
            sendJson(res, {{"error_summary", "reset/"}, {"error", {{".tag", "reset"}}}}, 409);
            return;
        }
        from = *at;
    } else if (route != "files/list_folder") {
        sendJson(res, {{"error_summary", "not_found/"}, {"error", {{".tag", "not_found"}}}}, 404);
        return;
    }
    json entries = json::array();
    // The folder here and the text file below come with the first page, on top of its eight
    // photos, so that page has ten entries. Neither has "media_info", and a client looking for
    // photos has to pass over them.
    if (from == 0) entries.push_back({{".tag", "folder"}, {"id", "id:folder"}, {"name", "Camera Uploads"}});
    for (int n = from; n < std::min(kDropboxFiles, from + kDropboxPage); ++n) entries.push_back(dropboxEntry(n));
    if (from == 0) entries.push_back({{".tag", "file"}, {"id", "id:notes"}, {"name", "notes.txt"}});
    // Pages start at 0, 8 and 16; from 16 the sum is 24, past the 20 files, so has_more turns
    // false. A cursor is sent even then.
    const bool more = from + kDropboxPage < kDropboxFiles;
    sendJson(res, {{"entries", entries}, {"has_more", more}, {"cursor", "cursor-" + std::to_string(from + kDropboxPage)}});
}

// The picture of `photo` (its site and id) at width x height.
void servePicture(SocialSites::State& s, const std::string& photo, int width, int height, Response& res) {
    // Needed as the route admits up to four digits: 0 would leave nothing to draw, and 9999 a side
    // would take a very large bitmap.
    if (width <= 0 || height <= 0 || width > 4000 || height > 4000) {
        res.status = 404;
        return;
    }
    const std::string key = photo + "/" + std::to_string(width) + "x" + std::to_string(height);
    std::string bytes;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        auto it = s.pictures.find(key);
        // Copies the bytes while the lock is held, since another request may clear the map right
        // after.
        if (it != s.pictures.end()) bytes = it->second;
    }
    // Draws without the lock, so a large picture does not hold up other requests. Two requests may
    // draw the same one at once; their bytes are equal, so it does not matter which is kept.
    if (bytes.empty()) {
        bytes = drawPicture(photo, width, height);
        std::lock_guard<std::mutex> hold(s.lock);
        // Keeps memory bounded by dropping the whole store, which never grows beyond 401 pictures.
        // Dropped ones are simply drawn again.
        if (s.pictures.size() > 400) s.pictures.clear();
        s.pictures[key] = bytes;
    }
    res.set_content(std::move(bytes), "image/jpeg");
}

void serveDropboxContent(SocialSites::State& s, const Request& req, Response& res) {
    const std::string route = req.matches[1];
    if (!dropboxPerson(s, req)) {
        dropboxError(res);
        return;
    }
    // The arguments are JSON text inside the "arg" parameter. Text that does not parse gives an
    // empty path, which matches no file.
    json arg = json::parse(req.get_param_value("arg"), nullptr, false);
    const std::string path = arg.is_object() ? arg.value("path", "") : "";
    const DropboxFile* file = nullptr;
    DropboxFile found;
    // Matches the id, such as "id:file6", and not the file's name or display path.
    for (int n = 0; n < kDropboxFiles; ++n)
        if (dropboxFile(n).id == path) {
            found = dropboxFile(n);
            // Points at the local `found`, as dropboxFile returns a temporary that would be gone
            // after the statement.
            file = &found;
        }
    if (!file) {
        sendJson(res, {{"error_summary", "path/not_found/"}, {"error", {{".tag", "path"}}}}, 409);
        return;
    }
    // The full size, used as it stands by "files/download"; a thumbnail shrinks it below.
    int width = file->width, height = file->height;
    if (route == "files/get_thumbnail") {
        int boxW = 0, boxH = 0;
        // A file was found, so `arg` is known to be an object here. Both numbers have to be read:
        // "w128h128" passes, "w128" does not.
        if (std::sscanf(arg.value("size", "").c_str(), "w%dh%d", &boxW, &boxH) != 2 || boxW <= 0 || boxH <= 0) {
            sendJson(res, {{"error_summary", "unsupported_size/"}}, 409);
            return;
        }
        // The smaller ratio keeps the whole picture inside the box, and 1.0 stops it from growing.
        // A 1500 x 2000 portrait in w640h480 has the ratios 0.43 and 0.24 and becomes 360 x 480.
        const double scale = std::min(1.0, std::min(static_cast<double>(boxW) / width, static_cast<double>(boxH) / height));
        // Adding 0.5 rounds to the nearest pixel, and the lower limit of 1 keeps a very flat box
        // from giving a size of 0, which servePicture turns down.
        width = std::max(1, static_cast<int>(width * scale + 0.5));
        height = std::max(1, static_cast<int>(height * scale + 0.5));
    } else if (route != "files/download") {
        res.status = 404;
        return;
    }
    servePicture(s, "dropbox/" + file->id, width, height, res);
}

}  // namespace

void SocialSites::addRoutes(httplib::Server& server) {
    // The handlers keep this reference, so the SocialSites object has to live for as long as the
    // server may call them.
    State& s = *state_;
    // Facebook
    server.Get("/social/facebook/www/v3.0/dialog/oauth", [&s](const Request& req, Response& res) {
        // The answer path is given without "/social/", which State::site adds; together they have
        // to equal the answer route registered next.
        serveSignIn(s, "facebook", "facebook/www/v3.0/dialog/oauth/answer", req, res);
    });
    server.Get("/social/facebook/www/v3.0/dialog/oauth/answer",
               [&s](const Request& req, Response& res) { serveAnswer(s, "facebook", req, res); });
    // One handler for three methods; serveGraph looks at req.method where they differ.
    auto graph = [&s](const Request& req, Response& res) { serveGraph(s, req, res); };
    server.Get(R"(/social/facebook/graph/v3\.0/(.+))", graph);
    server.Post(R"(/social/facebook/graph/v3\.0/(.+))", graph);
    server.Delete(R"(/social/facebook/graph/v3\.0/(.+))", graph);
    // Instagram
    server.Get("/social/instagram/www/accounts/logout/", [](const Request&, Response& res) {
        res.set_content(socialPage("Instagram", "<p>Logged out of Instagram (demo).</p>"), "text/html");
    });
    server.Get("/social/instagram/oauth/authorize/", [&s](const Request& req, Response& res) {
        serveSignIn(s, "instagram", "instagram/oauth/authorize/answer", req, res);
    });
    server.Get("/social/instagram/oauth/authorize/answer",
               [&s](const Request& req, Response& res) { serveAnswer(s, "instagram", req, res); });
    // The outer group takes in the optional inner one, so matches[1] is the whole of "users/self/"
    // or "users/self/media/recent/".
    server.Get(R"(/social/instagram/v1/(users/self/(media/recent/)?))",
               [&s](const Request& req, Response& res) { serveInstagram(s, req, res); });
    // Dropbox
    server.Get("/social/dropbox/www/oauth2/authorize", [&s](const Request& req, Response& res) {
        serveSignIn(s, "dropbox", "dropbox/www/oauth2/authorize/answer", req, res);
    });
    server.Get("/social/dropbox/www/oauth2/authorize/answer",
               [&s](const Request& req, Response& res) { serveAnswer(s, "dropbox", req, res); });
    server.Post(R"(/social/dropbox/api/2/(users/get_current_account|files/list_folder(/continue)?))",
                [&s](const Request& req, Response& res) { serveDropboxApi(s, req, res); });
    auto content = [&s](const Request& req, Response& res) { serveDropboxContent(s, req, res); };
    server.Get(R"(/social/dropbox/content/2/(files/get_thumbnail|files/download))", content);
    server.Post(R"(/social/dropbox/content/2/(files/get_thumbnail|files/download))", content);
    // Pictures and the admin's levers
    server.Get(R"(/social/pictures/(facebook|instagram)/([A-Za-z0-9\-]+)/([0-9]{1,4})x([0-9]{1,4})\.jpg)",
               [&s](const Request& req, Response& res) {
                   // The pattern allows one to four digits, so both numbers can be read; a 0 gets
                   // through and is answered with 404 by servePicture.
                   const int w = number(req.matches[3]).value_or(0), h = number(req.matches[4]).value_or(0);
                   servePicture(s, req.matches[1].str() + "/" + req.matches[2].str(), w, h, res);
               });
    server.Post(R"(/admin/social/(facebook|instagram|dropbox)/next-user/(sam|robin|refuse))",
                [&s](const Request& req, Response& res) {
                    std::lock_guard<std::mutex> hold(s.lock);
                    // Replaces the earlier choice for this site and leaves tokens already handed
                    // out alone.
                    s.nextUser[req.matches[1]] = req.matches[2];
                    res.set_content("OK", "text/plain");
                });
    server.Post(R"(/admin/social/(facebook|instagram|dropbox)/revoke/([A-Za-z0-9\-]+))",
                [&s](const Request& req, Response& res) {
                    std::lock_guard<std::mutex> hold(s.lock);
                    // The site in the path is not stored: the token text names its own. The token
                    // works again after the person's next allowed sign-in.
                    s.revoked.insert(req.matches[2]);
                    res.set_content("OK", "text/plain");
                });
    logLine("social sites: Facebook, Instagram and Dropbox under /social");
}

}  // namespace demo::backend
