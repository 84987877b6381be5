#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace demo::backend {

// The demo's emulated social sites, served by the backend under
//   /social/facebook/www/v3.0/dialog/oauth     the sign-in and permission page
//   /social/facebook/graph/v3.0/...            the Graph API: me, me/permissions
//                                              (DELETE revokes), me/albums,
//                                              {album}/photos (pages of 25),
//                                              {photo}, POST me/photos
//   /social/instagram/www/accounts/logout/     the logout page a sign-in loads first
//   /social/instagram/oauth/authorize/         the sign-in page
//   /social/instagram/v1/users/self/[media/recent/]  the person and their media (pages)
//   /social/dropbox/www/oauth2/authorize       the sign-in page
//   /social/dropbox/api/2/users/get_current_account, /files/list_folder[/continue]
//   /social/dropbox/content/2/files/get_thumbnail, /files/download
//   /social/pictures/{site}/{photo}/{w}x{h}.jpg  the photos, drawn at the asked size
//   POST /admin/social/{site}/next-user/{sam|robin|refuse}  who the next sign-in is
//   POST /admin/social/{site}/revoke/{token}                a token stops working
//        (the admin levers, behind the REST credential as every admin route)
// A sign-in page shows who signs in with an allow and a deny link; both
// lead back to the page's redirect address with the token (or an "error")
// and the page's "state". Tokens are "demo-{site}-{person}"; the long-lived
// Facebook tokens the backend hands out ("long-lived-" and a token) work
// too. Sam shares an e-mail address, Robin does not. Nothing here is ever
// fetched from anywhere else.
class SocialSites {
public:
    // `origin` is the backend's own, read when a request is served.
    explicit SocialSites(const std::string& origin);
    ~SocialSites();
    SocialSites(const SocialSites&) = delete;
    SocialSites& operator=(const SocialSites&) = delete;

    void addRoutes(httplib::Server& server);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace demo::backend
