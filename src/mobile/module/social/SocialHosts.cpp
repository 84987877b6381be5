/*
 * Turns configuration keys into a SocialHosts value; fromApplicationConfig() only picks the file
 * and passes the loaded properties on to fromProperties().
 */
#include "mobile/module/social/SocialHosts.h"

#include "common/util/io/FileUtil.h"
#include "platform/io/Properties.h"

namespace mobile::module::social {

SocialHosts SocialHosts::fromProperties(const platform::Properties& p) {
    SocialHosts h;
    // Values go in by position, so their order must follow the struct's members. A missing key
    // gives an empty string, and one empty value makes hasFacebook() false.
    h.facebook = {p.get("facebook_graph_host", ""), p.get("facebook_web_host", ""), p.get("facebook_domain", "")};
    h.instagram = {p.get("instagram_api_host", ""), p.get("instagram_web_host", ""), p.get("instagram_domain", "")};
    h.dropbox = {p.get("dropbox_api_host", ""), p.get("dropbox_content_host", ""), p.get("dropbox_web_host", ""),
                 p.get("dropbox_domain", "")};
    return h;
}

SocialHosts SocialHosts::fromApplicationConfig() {
    const auto file = common::util::io::FileUtil::applicationDirectory() / "config" / "brisola_mobile.properties";
    return fromProperties(platform::Properties::load(file));
}

}  // namespace mobile::module::social
