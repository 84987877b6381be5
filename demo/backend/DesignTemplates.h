#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The design templates of the stock data's "designTemplates" record:
//   "categories": {maincat: [{designTemplateCategoryId, name, imageUrl,
//                  parentDesignTemplateCategoryId, sequence}]}
//   "byProduct":  {product id: {"designTemplates": [{designTemplateId,
//                  designTemplateSupplierId, name, url, width, height, offsetX,
//                  offsetY, extendedWidth, extendedHeight}],
//                  "designTemplatesCategoryLks": [{designTemplateId,
//                  designTemplateCategoryId}]}}
// served over REST (another user group: "INVALID_USER_GROUP"):
//   GET /{userGroupId}/design_template/categories/{maincatCode}/{languageId}
//       the maincat's categories; an empty list for one without
//   GET /{userGroupId}/design_template/by_product/{productId}/{languageId}
//   GET /{userGroupId}/design_template/by_product/{productId}/size/{width}/{height}/padding/{x}/{y}/{languageId}
//       the product's record; both lists empty for a product without
// "{origin}" in the texts stands for `origin`, read at each answer.
void addDesignTemplateCalls(RestRouter& router, const RetailerConfig& config, const nlohmann::json& stock,
                            const std::string& origin);

// Draws each template's files into `folder`, as its address names them
// (".../templates/{id}.svg"): the SVG itself and the JPEG thumbnails the
// application asks for, "{small,medium,large}/{id}.jpg". Files already there
// are kept. std::runtime_error when one cannot be written.
void makeDesignTemplateFiles(const nlohmann::json& stock, const std::filesystem::path& folder);

}  // namespace demo::backend
