#include "mobile/service/local/SplashLogoCache.h"

#include <system_error>

#include "common/util/io/FileUtil.h"
#include "platform/io/SharedObject.h"

namespace mobile::service::local {

void SplashLogoCache::updateLogo(const std::optional<std::string>& localUrl) {
    auto store = platform::SharedObject::getLocal(STORE_NAME);
    store->set(LOGO_IMAGE, localUrl ? platform::Value(*localUrl) : platform::Value(nullptr));
    store->flush();
}

std::optional<std::filesystem::path> SplashLogoCache::cachedLogoFile() {
    auto value = platform::SharedObject::getLocal(STORE_NAME)->get(LOGO_IMAGE);
    if (!value.isText()) return std::nullopt;
    const std::string& text = value.asText();
    // A text that cannot name a file (empty, or with a NUL) counts as none.
    if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
    // The entry is a local URL ("file:", "app:") or an absolute native path.
    std::optional<std::filesystem::path> file;
    if (text.rfind("file:", 0) == 0 || text.rfind("app:", 0) == 0)
        file = common::util::io::FileUtil::urlToNativePath(text);
    else if (std::filesystem::path(text).is_absolute())
        file = std::filesystem::path(text);
    if (!file) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error) || error) return std::nullopt;
    return file;
}

}  // namespace mobile::service::local
