#include "mobile/service/remote/AbstractServiceImpl.h"

#include <stdexcept>

namespace mobile::service::remote {

RequestTokenPtr AbstractServiceImpl::callMethod(const std::string& methodName, platform::Value params,
                                                ResponseHandler resultHandler, ResponseHandler errorHandler,
                                                int timeout, PlatformInfo info, const void* announcer) {
    if (!params.isArray()) throw std::logic_error("Service call parameters must be an array");
    if (info.append) {
        auto& list = params.asArray();
        platform::Value pair[] = {info.platform ? *info.platform : properties_.platformForServer(),
                                  properties_.applicationVersion()};
        std::size_t at = info.appendedAt < 0 ? list.size()
                                             : std::min<std::size_t>(static_cast<std::size_t>(info.appendedAt),
                                                                     list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::begin(pair), std::end(pair));
    }
    return connection_.callAMFMethod(serviceName_, methodName, params, std::move(resultHandler),
                                     std::move(errorHandler), timeout, announcer);
}

}  // namespace mobile::service::remote
