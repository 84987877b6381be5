#pragma once

#include <filesystem>

#include "demo/backend/AmfGateway.h"

namespace demo::backend {

// The personalised-product previews, described by "previews.json" in the
// retailer data folder:
//   "providerId": the identifier of the supplier of personalised products,
//                 which the application sends as the first argument
//   "products":   {product number: {"heightPerWidth": page height / width
//                                   (above 0, at most 4; 1 when left out),
//                                   "pages": [page parameter objects, each
//                                             with a numeric "page"]}}
// Both calls take [provider identifier, values] with no platform name and
// version after them:
//   getPreviewParams  {"1": the first page's parameters,
//                      "2": the further pages' parameters (only with more than one)}
//   getPreview        the Base64 of a JPEG `width` pixels wide that shows the
//                     page number and the request's values
// The values are an object with a text `sku` naming a product of the file;
// getPreview also needs an integral `width` of 1..4096 and the `page` of one of
// the product's pages. Anything else gets a fault: "INVALID_PROVIDER",
// "INVALID_PRODUCT" for a product number the file lacks, "AMFPHP_RUNTIME_ERROR"
// for missing or malformed values. std::runtime_error when the file cannot be
// read or is not as described.
void addPreviewCalls(AmfGateway& gateway, const std::filesystem::path& dataFolder);

}  // namespace demo::backend
