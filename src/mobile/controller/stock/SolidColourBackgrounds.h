#pragma once

#include <memory>
#include <vector>

#include "mobile/model/transient/CatalogueValues.h"

namespace mobile::controller::stock {

using Backgrounds = std::shared_ptr<const std::vector<std::shared_ptr<model::transient::Background>>>;

// The designer's solid-colour backgrounds, one per palette colour of
// util::ColorsUtil in its order, each colour as "0x" and six hex digits.
// Built locally, never downloaded; the stock keeps the list once made.
Backgrounds solidColourBackgrounds();

}  // namespace mobile::controller::stock
