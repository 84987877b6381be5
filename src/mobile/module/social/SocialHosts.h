#pragma once

#include <string>

#include "social/dropbox/api/DropboxAPI.h"
#include "social/fb/api/FacebookAPI.h"
#include "social/instagram/api/InstagramAPI.h"

namespace platform {
class Properties;
}

namespace mobile::module::social {

// Where the three social networks answer, from config/brisola_mobile.properties
// (shipped empty; scripts/run names the demo backend's):
//   facebook_graph_host, facebook_web_host, facebook_domain
//   instagram_api_host, instagram_web_host, instagram_domain
//   dropbox_api_host, dropbox_content_host, dropbox_web_host, dropbox_domain
// A host is "name[:port]" (https) or an address with its own scheme; a
// domain is the text the login pages' addresses must contain. A network
// without its hosts has no client: its service stays "inactive".
struct SocialHosts {
    ::social::fb::api::FacebookHosts facebook;
    ::social::instagram::api::InstagramHosts instagram;
    ::social::dropbox::api::DropboxHosts dropbox;

    bool hasFacebook() const { return !facebook.graphHost.empty() && !facebook.webHost.empty() && !facebook.domain.empty(); }
    bool hasInstagram() const {
        return !instagram.apiHost.empty() && !instagram.webHost.empty() && !instagram.domain.empty();
    }
    bool hasDropbox() const {
        return !dropbox.apiHost.empty() && !dropbox.contentHost.empty() && !dropbox.webHost.empty() &&
               !dropbox.domain.empty();
    }

    static SocialHosts fromProperties(const platform::Properties& properties);
    // The application's configuration file.
    static SocialHosts fromApplicationConfig();
};

}  // namespace mobile::module::social
