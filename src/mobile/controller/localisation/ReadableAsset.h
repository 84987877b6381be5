#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "ui/localization/IReadable.h"

namespace mobile::controller::localisation {

// A display text, with the thing it stands for attached in `data`.
class ReadableAsset : public virtual ::ui::localization::IReadable {
public:
    explicit ReadableAsset(std::optional<std::string> value = std::nullopt) : value_(std::move(value)) {}

    std::optional<std::string> getStringValue() const override { return value_; }

    std::any data;

private:
    std::optional<std::string> value_;
};

}  // namespace mobile::controller::localisation
