/*
 * Completes the arguments of a backend call with platform name and application version and passes
 * the call to the connection under this service's name. Both call methods first run
 * appendPlatformInfo() and then wrap their handlers with whileServing(), so a late answer does not
 * reach a service that is gone; they differ in the connection method they use.
 */
#include "mobile/service/remote/AbstractServiceImpl.h"

#include <charconv>
#include <stdexcept>

namespace mobile::service::remote {

void AbstractServiceImpl::appendPlatformInfo(platform::Value& params, const PlatformInfo& info) const {
    // Checked before `info.append`, so parameters that are no array are refused even when nothing
    // is to be added.
    if (!params.isArray()) throw std::logic_error("Service call parameters must be an array");
    if (!info.append) return;
    auto& list = params.asArray();
    platform::Value pair[] = {info.platform ? *info.platform : properties_.platformForServer(),
                              properties_.applicationVersion()};
    // A position past the end is cut to the end. With arguments a, b, c, position 1 gives a,
    // platform, version, b, c, and position 9 puts the pair after c.
    std::size_t at = info.appendedAt < 0
                         ? list.size()
                         : std::min<std::size_t>(static_cast<std::size_t>(info.appendedAt), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::begin(pair), std::end(pair));
}

RequestTokenPtr AbstractServiceImpl::callMethod(const std::string& methodName, platform::Value params,
                                                ResponseHandler resultHandler, ResponseHandler errorHandler,
                                                int timeout, PlatformInfo info, const void* announcer,
                                                bool shareable, ResultPreparationPtr prepare) {
    appendPlatformInfo(params, info);
    return connection_.callAMFMethod(serviceName_, methodName, params, whileServing(std::move(resultHandler)),
                                     whileServing(std::move(errorHandler)), timeout, announcer, shareable,
                                     std::move(prepare));
}

RequestTokenPtr AbstractServiceImpl::callMethodNow(const std::string& methodName, platform::Value params,
                                                   ResponseHandler resultHandler, ResponseHandler errorHandler,
                                                   int timeout, PlatformInfo info) {
    appendPlatformInfo(params, info);
    return connection_.callAMFMethodNow(serviceName_, methodName, params, whileServing(std::move(resultHandler)),
                                        whileServing(std::move(errorHandler)), timeout);
}

platform::Value AbstractServiceImpl::idValue(const std::string& id) {
    long long number = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole text must be a number that fits: "42" is sent as 42 and "007" as 7, while "42a",
    // "+42", an empty id or one too large stay text.
    if (ec == std::errc() && end == id.data() + id.size() && !id.empty()) return platform::Value(number);
    return platform::Value(id);
}

}  // namespace mobile::service::remote
