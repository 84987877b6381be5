#include "mobile/service/remote/AmfFault.h"

#include <string>

namespace mobile::service::remote {

namespace {

std::string firstText(const platform::Value& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (object.has(key)) {
            platform::Value v = object.get(key);
            return v.isNullish() ? "" : v.toString();
        }
    return "";
}

}  // namespace

ResponseFault faultFromAmfFault(const platform::Value& faultObject) {
    std::string text = firstText(faultObject, {"description", "faultString", "code", "faultCode"});
    std::string code = text;
    platform::Value data;
    if (auto colon = text.find(':'); colon != std::string::npos) {
        code = text.substr(0, colon);
        data = platform::Value(text.substr(colon + 1));
    }
    std::string description = !code.empty() ? code : firstText(faultObject, {"details", "faultDetail"});
    return ResponseFault(ResponseError::fromCode(code), std::move(description), std::move(data));
}

}  // namespace mobile::service::remote
