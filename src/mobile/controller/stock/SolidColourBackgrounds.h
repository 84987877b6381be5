#pragma once

#include <memory>
#include <vector>

#include "mobile/model/transient/CatalogueValues.h"
#include "platform/framework/Command.h"

namespace mobile::controller::stock {

using Backgrounds = std::shared_ptr<const std::vector<std::shared_ptr<model::transient::Background>>>;

// The designer's solid-colour backgrounds, one per palette colour of
// util::ColorsUtil in its order, each colour as "0x" and six hex digits.
// Built locally, never downloaded; the stock keeps the list once made.
Backgrounds solidColourBackgrounds();

// "stockComplete" (mapped once per context): gives the stock the palette
// backgrounds unless it holds a list already (a stock cleared for a reload
// keeps its backgrounds). Announces nothing.
class GetBackgroundsCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::stock
