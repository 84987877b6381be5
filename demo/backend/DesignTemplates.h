#pragma once

#include <filesystem>
#include <optional>
#include <set>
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

// Puts each template's files into `stateFolder`/templates, as its address
// names them (".../templates/{id}.svg?v=1"): the SVG itself, copied from
// `sources` where the retailer has one (its drawing files: the full template
// dialect, also a malformed and an empty one) and otherwise a plain frame; the
// pictures the SVG references (clip-art under "clipart/", as the design
// pictures' size folders serve it too, and backgrounds); the JPEG thumbnails
// the application asks for, "{small,medium,large}/{id}.jpg", drawn from the
// SVG by librsvg (a card with the id for one librsvg cannot read). A copy or
// thumbnail is made again when the retailer's SVG changed.
// std::runtime_error when a file cannot be written.
void makeDesignTemplateFiles(const nlohmann::json& stock, const std::filesystem::path& sources,
                             const std::filesystem::path& stateFolder);

// The query strings of the templates' addresses ("?v=1").
std::set<std::string> designTemplateQueries(const nlohmann::json& stock);

// The file of a request path below "/quenlowPHP/templates/" with its query
// string: a template's file in the state folder, or a font of `fontsFolder`
// that a template names ("Raleway-Bold.ttf"). Every one is served only with
// one of the templates' query strings, as the templates address them; none
// for another query, a path leaving the folder or a file that is not there.
std::optional<std::filesystem::path> designTemplateFile(const std::filesystem::path& stateFolder,
                                                        const std::filesystem::path& fontsFolder,
                                                        const std::set<std::string>& queries,
                                                        const std::string& path, const std::string& query);

}  // namespace demo::backend
