#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace demo::backend {

// Draws, with cairo, one PNG picture "{id}.png" into `folder` for every
// integer picture id of the stock data (any key ending in "image_id", and
// any address "{origin}/quenlowPHP/images/{id}.png", the retailer assets'): a
// coloured card with its number, so each picture is told apart at a glance;
// the retailer's logos show its mark and name (in the asset's language), the
// transfer icon a phone sending to a kiosk, a main category's picture, a book
// cover's and a home slide a card with the category's, the cover's or the
// retailer's name.
// Pictures already there are kept. std::runtime_error when one cannot be
// written.
void makeStockPictures(const nlohmann::json& stock, const std::filesystem::path& folder);

}  // namespace demo::backend
