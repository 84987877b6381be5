/*
 * Prepares libcurl for the emulated contexts that use it and turns slash-separated paths into URL
 * paths. Each segment is escaped on its own, so "my dir/a b.jpg" becomes "my%20dir/a%20b.jpg".
 */
#include "platform/native/emulation/CurlSupport.h"

#include <mutex>

namespace platform {

void ensureCurlGlobal() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string escapeUrlPath(CURL* curl, const std::string& path) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // libcurl takes length 0 to mean strlen, so empty segments skip the call; "a//b" keeps
        // both slashes.
        if (!seg.empty()) {
            char* e = curl_easy_escape(curl, seg.c_str(), static_cast<int>(seg.size()));
            out += e ? e : "";
            curl_free(e);
        }
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

}  // namespace platform
