/*
 * Reads the build's fixed properties file and turns it into backend settings, also on behalf of an
 * HTTP client that needs its trust set.
 */
#include "mobile/controller/startup/BindingSupport.h"

#include "common/util/io/FileUtil.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "platform/io/Properties.h"

namespace mobile::controller::startup {

using service::local::ApplicationPropertiesImpl;

service::remote::BackendSettings backendSettings() {
    const auto folder = common::util::io::FileUtil::applicationDirectory();
    // Nothing is cached: each call loads the file again, so callers should keep what they need.
    auto fixed = platform::Properties::load(folder / "config" / ApplicationPropertiesImpl::PROPERTIES_FILE_NAME);
    return service::remote::BackendSettings::fromProperties(fixed, folder);
}

void applyBackendTrust(platform::HttpClient& http) { backendSettings().applyTrust(http); }

}  // namespace mobile::controller::startup
