#include "mobile/controller/localisation/LocalizationManagerImpl.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "platform/core/Value.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::localisation {

using common::util::logging::Log;
using platform::Value;

namespace {

void visit(const Value& v, LocaleDictionary& out, int depth) {
    if (depth > 600) return;  // the JSON reader refuses deeper nesting anyway
    if (v.isArray()) {
        if (v.size() == 2 && v[0].isText()) {
            const Value text = v[1];
            out[v[0].asText()] = text.isText() ? std::optional<std::string>(text.asText()) : std::nullopt;
        }
        for (size_t i = 0; i < v.size(); ++i) visit(v[i], out, depth + 1);
    } else if (v.isObject()) {
        for (const auto& [key, member] : v.asObject()) visit(member, out, depth + 1);
    }
}

}  // namespace

LocalizationManagerImpl::LocalizationManagerImpl(std::shared_ptr<LocalizedAssetResolver> resolver)
    : resolver_(std::move(resolver)) {
    if (!resolver_) throw std::logic_error("LocalizationManagerImpl needs the translation engine");
}

LocalizationManagerImpl::LocalizationManagerImpl(platform::Injector& injector)
    : LocalizationManagerImpl(injector.get<LocalizedAssetResolver>()) {}

LocaleDictionaryPtr LocalizationManagerImpl::parse(std::optional<std::string_view> data) {
    auto dictionary = std::make_shared<LocaleDictionary>();
    if (data && !data->empty()) {
        const std::optional<Value> root = Value::parseJson(*data);
        if (!root) {
            Log::e("Invalid JSON parse input.", TAG);
        } else {
            visit(*root, *dictionary, 0);
            if (dictionary->empty()) Log::w("The locale text holds no key and text pairs", TAG);
        }
    } else {
        Log::e("Something went wrong, no localization content", TAG);
    }
    return dictionary;
}

void LocalizationManagerImpl::init(std::optional<std::string_view> defaultLocaleData) {
    resolver_->setDefaultLocaleDictionary(parse(defaultLocaleData));
    Log::v("locale parsed", TAG);
}

void LocalizationManagerImpl::update(std::optional<std::string_view> localizationData) {
    resolver_->setCurrentLocaleDictionary(parse(localizationData));
    Log::v("locale parsed", TAG);
}

}  // namespace mobile::controller::localisation
