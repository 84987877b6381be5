#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mobile/model/transient/DesignTemplate.h"

namespace mobile::module::product {

// The templates of a level of the design tree that match the keywords, the
// best match first. Each item's name adds its keyword score to what its
// category passed on, so a template scores its own name plus the names of
// the categories above it within the level; a score other than 0 is a hit.
// A template reached through two categories is listed once, with the higher
// score; equal scores keep the order in which they were first reached.
// Categories are never hits.
struct DesignSearch {
    using Children = std::vector<model::transient::DesignTemplateCategory::Child>;
    using NameOf = std::function<std::string(const model::transient::DesignTemplateCategory::Child&)>;

    static std::vector<model::transient::DesignTemplatePtr> hits(const Children& level,
                                                                 const std::vector<std::string>& keywords,
                                                                 const NameOf& nameOf);
};

}  // namespace mobile::module::product
