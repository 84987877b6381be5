#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"

#include <vector>

#include "mobile/controller/localisation/ParamsLocale.h"
#include "ui/localization/ILocalizableWithParams.h"

namespace mobile::controller::localisation {

using ::ui::localization::ILocalizable;
using ::ui::localization::ILocalizableWithParams;
using ::ui::localization::LocaleParam;
using ::ui::localization::LocaleParams;

namespace {

bool lookIn(const LocaleDictionaryPtr& dictionary, std::string_view key, std::optional<std::string>& text) {
    if (!dictionary) return false;
    auto it = dictionary->find(std::string(key));
    if (it == dictionary->end()) return false;
    text = it->second;
    return true;
}

std::vector<std::string_view> splitOnPrefix(std::string_view text) {
    std::vector<std::string_view> parts;
    const std::string_view prefix = ParamsLocale::prefix;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(prefix, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + prefix.size();
    }
}

}  // namespace

void LocalizedAssetResolverImpl::setCurrentLocaleDictionary(LocaleDictionaryPtr dictionary) {
    current_ = std::move(dictionary);
    languageChanged_.emit();
}

bool LocalizedAssetResolverImpl::find(std::string_view key, std::optional<std::string>& text) const {
    text.reset();
    return lookIn(current_, key, text) || lookIn(default_, key, text);
}

std::optional<std::string> LocalizedAssetResolverImpl::getLocalizedText(std::optional<std::string_view> locale,
                                                                        const LocaleParams& params,
                                                                        std::optional<std::string_view> defaultValue) {
    if (!locale) return defaultValue ? std::optional<std::string>(std::string(*defaultValue)) : std::nullopt;
    const std::string_view key = *locale;
    const std::string_view prefix = ParamsLocale::prefix;

    std::optional<std::string> text;
    if (key.substr(0, prefix.size()) == prefix) {
        const std::vector<std::string_view> parts = splitOnPrefix(key.substr(prefix.size()));
        const std::string_view separator = parts[0];
        if (parts.size() == 1) {  // join key
            std::string joined;
            for (size_t i = 0; i < params.size(); ++i) {
                if (i > 0) joined += separator;
                joined += localizeObject(params[i]);
            }
            return joined;
        }
        std::string merged;  // merge key
        for (size_t i = 1; i < parts.size(); ++i) {
            if (i > 1) merged += separator;
            std::optional<std::string> piece;
            if (find(parts[i], piece))
                merged += piece.value_or("");
            else
                merged += parts[i];
        }
        text = std::move(merged);
    } else {
        find(key, text);
    }

    if (text) {
        if (!params.empty() && !text->empty()) return fillPlaceholders(*text, params);
        return text;
    }
    return std::string(defaultValue ? *defaultValue : key);
}

std::string LocalizedAssetResolverImpl::fillPlaceholders(const std::string& text, const LocaleParams& params) {
    std::string out;
    out.reserve(text.size());
    size_t position = 0;  // into params
    size_t i = 0;
    const auto paramAt = [&](size_t p) { return p < params.size() ? localizeObject(params[p]) : std::string(); };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{') {
            size_t j = i + 1;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                // A number too large for any list simply lies outside it.
                size_t n = 0;
                bool huge = false;
                for (size_t k = i + 1; k < j; ++k) {
                    if (n > 100000000) huge = true;
                    n = n * 10 + size_t(text[k] - '0');
                }
                position = (huge || n == 0) ? params.size() : n - 1;
                out += paramAt(position);
                i = j + 1;
                continue;
            }
        } else if (c == '%' && i + 1 < text.size() && text[i + 1] == 'n') {
            if (position < params.size()) {
                out += paramAt(position);
                ++position;
            }
            i += 2;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

std::string LocalizedAssetResolverImpl::localizeObject(const LocaleParam& obj) {
    if (const auto* object = obj.object()) {
        if (const auto* localizable = dynamic_cast<const ILocalizable*>(object)) {
            LocaleParams params;
            if (const auto* withParams = dynamic_cast<const ILocalizableWithParams*>(object))
                params = withParams->getLocaleParams();
            const std::optional<std::string> key = localizable->getLocale();
            const std::optional<std::string> fallback = localizable->getStringValue();
            return getLocalizedText(key ? std::optional<std::string_view>(*key) : std::nullopt, params,
                                    fallback ? std::optional<std::string_view>(*fallback) : std::nullopt)
                .value_or("");
        }
        return object->getStringValue().value_or("");
    }
    const platform::Value& v = obj.value();
    if (v.isNullish()) return "";
    if (v.isText()) return getLocalizedText(v.asText(), {}, v.asText()).value_or("");
    return v.toString();
}

}  // namespace mobile::controller::localisation
