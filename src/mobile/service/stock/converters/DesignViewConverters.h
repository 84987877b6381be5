#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/DesignViewModel.h"
#include "project_designer/views/layouts/DesignHolderViewData.h"
#include "project_designer/views/layouts/DesignViewViewData.h"

// The designer's data of a view-based product's stored views. The resolver
// gives a stock item's picture address (none without a picture id above 0).
namespace mobile::service::stock::converters {

using StockImageUrl = std::function<std::optional<std::string>(const model::domain::IDomainObjectWithImageInfo&)>;

// One design area: a page of the holder's printed size, placed at the
// holder's position scaled from the scene to print, its print and display
// size grown by bleed and trim on both sides.
class ObjectToDesignHolderViewData {
public:
    explicit ObjectToDesignHolderViewData(StockImageUrl resolver) : resolver_(std::move(resolver)) {}
    project_designer::views::layouts::DesignHolderViewDataPtr convert(const model::domain::DesignHolder& holder) const;

private:
    StockImageUrl resolver_;
};

// A scene picture with its design areas; the background is hidden when the
// view allows it (one holder) or `forceHideBackground` is set.
class ObjectToDesignViewViewData {
public:
    ObjectToDesignViewViewData(StockImageUrl resolver, bool forceHideBackground)
        : resolver_(std::move(resolver)), forceHideBackground_(forceHideBackground) {}
    std::shared_ptr<project_designer::views::layouts::DesignViewViewData> convert(
        const model::domain::DesignViewModel& view) const;

private:
    StockImageUrl resolver_;
    bool forceHideBackground_;
};

}  // namespace mobile::service::stock::converters
