#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"

namespace platform {
class Injector;
}

namespace mobile::module::product::util::layout {

// Chooses, for one product, the linked page-layout group whose aspect is
// nearest to a page's proportion. The candidates are the product's own group
// alone when the list has it, else every "DEFAULT" group and the "MAINCAT"
// groups of the product's main category. Scores are whole percents of
// |ratio - aspect| / aspect; on a tie a "MAINCAT" group beats another type
// and two groups of one type are settled by a coin (the candidate wins below
// 0.5). Answers are cached per whole-percent proportion, so each proportion
// flips its coins once. A group whose aspect is not a number above 0 scores
// worse than any other; a proportion that is not a number above 0 gets none.
// Candidates and cache are made on the first question and never rebuilt.
class ProductLayoutOrganiser : public model::transient::ProductLayoutOrganiser {
public:
    using GroupPtr = std::shared_ptr<model::domain::PageLayoutGroup>;

    ProductLayoutOrganiser(model::domain::ProductPtr product, std::vector<GroupPtr> pageLayoutGroups);

    GroupPtr getBestLayoutGroup(double width, double height) override;

private:
    void buildCandidates();
    GroupPtr choose(double ratio) const;

    model::domain::ProductPtr product_;
    std::vector<GroupPtr> groups_;
    std::optional<std::vector<GroupPtr>> candidates_;
    std::map<std::string, GroupPtr> cache_;
};

// Binds the organiser maker the product flows ask for.
void mapLayoutOrganisers(platform::Injector& injector);

}  // namespace mobile::module::product::util::layout
