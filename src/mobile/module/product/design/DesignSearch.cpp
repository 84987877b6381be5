/*
 * Walks a level depth first, carrying each category's running score down to its children, and
 * gathers the matching templates. A Walk serves a single call: visit fills hits_ and index_
 * through record, then sorted orders the hits and copies the templates out.
 */
#include "mobile/module/product/design/DesignSearch.h"

#include <algorithm>
#include <map>

#include "common/util/text/TextSearchUtil.h"

namespace mobile::module::product {

using model::transient::DesignTemplateCategoryPtr;
using model::transient::DesignTemplatePtr;

namespace {

struct Hit {
    DesignTemplatePtr design;
    int64_t score = 0;
    std::size_t order = 0;
};

class Walk {
public:
    Walk(const std::vector<std::string>& keywords, const DesignSearch::NameOf& nameOf) : keywords_(keywords), nameOf_(nameOf) {}

    void visit(const DesignSearch::Children& children, int64_t passedOn) {
        for (const auto& child : children) {
            // A category scoring 2 hands that down, so a template in it whose own name scores 0
            // still reaches 2 and is recorded.
            const int64_t score =
                passedOn + common::util::text::TextSearchUtil::calculateSearchScore(keywords_, nameOf_(child));
            if (const auto* category = std::get_if<DesignTemplateCategoryPtr>(&child)) {
                if (*category) visit((*category)->getChildren(), score);
            } else if (const auto* design = std::get_if<DesignTemplatePtr>(&child); design && *design && score != 0) {
                record(*design, score);
            }
        }
    }
    std::vector<DesignTemplatePtr> sorted() {
        std::stable_sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
        std::vector<DesignTemplatePtr> list;
        for (const auto& hit : hits_) list.push_back(hit.design);
        return list;
    }

private:
    void record(const DesignTemplatePtr& design, int64_t score) {
        auto known = index_.find(design.get());
        if (known == index_.end()) {
            // The size is read before the push, so it is the place the new hit takes. Places hold
            // until sorted reorders hits_, so visiting must be finished by then.
            index_.emplace(design.get(), hits_.size());
            hits_.push_back({design, score, hits_.size()});
        } else {
            hits_[known->second].score = std::max(hits_[known->second].score, score);
        }
    }

    // Held by reference: the caller's keywords and name function must outlive the Walk.
    const std::vector<std::string>& keywords_;
    const DesignSearch::NameOf& nameOf_;
    std::vector<Hit> hits_;
    std::map<const void*, std::size_t> index_;
};

}  // namespace

std::vector<DesignTemplatePtr> DesignSearch::hits(const Children& level, const std::vector<std::string>& keywords,
                                                  const NameOf& nameOf) {
    Walk walk(keywords, nameOf);
    walk.visit(level, 0);
    return walk.sorted();
}

}  // namespace mobile::module::product
