#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace demo::backend {

// Draws, with cairo, one PNG picture "{id}.png" into `folder` for every
// integer picture id of the stock data (any key ending in "image_id", and
// any address "{origin}/quenlowPHP/images/{id}.png", the retailer assets'),
// each showing what it stands for (`StockDrawings.h`), never its id: a
// product, a book cover, a personalised book's style, a main category, a
// group and a design category the thing itself; a paper type a sheet of its
// finish; a product view its scene at its original size round its design
// area, and the design area's picture (which masks the design) the plain
// area, opaque; the retailer's logos its mark and name (in the asset's
// language), the transfer icon a phone sending to a kiosk, a home slide a
// card with the retailer's name; a language its flag and its own name.
// Pictures already there are kept, unless they are of older drawings
// ("drawings.version" in `folder`). std::runtime_error when one cannot be
// written.
void makeStockPictures(const nlohmann::json& stock, const std::filesystem::path& folder);

}  // namespace demo::backend
