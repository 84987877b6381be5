#pragma once

#include <string>
#include <utility>

#include "mobile/ui/IDataSource.h"

namespace mobile::model::dataSources {

// A source that never completes, so a list keeps showing its loading row with
// the given key until it is given items or another source (the product list
// shows "loading" this way while it filters in time slices).
class LoadingMessageSource : public ui::IDataSource {
public:
    explicit LoadingMessageSource(std::string locale) : locale_(std::move(locale)) {}

    std::optional<std::string> loadingLocale() const override { return locale_; }
    bool load(const ui::LoadCallback&) override { return true; }
    void cancel(const ui::LoadCallback&) override {}

private:
    std::string locale_;
};

}  // namespace mobile::model::dataSources
