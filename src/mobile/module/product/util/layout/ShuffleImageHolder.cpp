/*
 * Rearranges the pictures among a set of image holders while the holders stay in place.
 * setImageHolders prepares all orders for two to four holders; shuffle then copies the contents,
 * asks nextOrder for an order and writes the copies back. Other counts use shuffledOrder instead
 * of a prepared list.
 */
#include "mobile/module/product/util/layout/ShuffleImageHolder.h"

#include <cmath>
#include <numeric>

#include "layout/util/RandomSource.h"
#include "mobile/module/product/util/layout/ShufflePageLayout.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace mobile::module::product::util::layout {

namespace {

// Heap's algorithm: the swap partner depends on whether k is even. The untouched order comes out
// first, which nextOrder relies on.
void heap(size_t k, ShuffleImageHolder::Permutation& order, std::vector<ShuffleImageHolder::Permutation>& out) {
    if (k == 1) {
        out.push_back(order);
        return;
    }
    for (size_t i = 0; i < k; ++i) {
        heap(k - 1, order, out);
        std::swap(order[k - 1], order[k % 2 == 0 ? i : 0]);
    }
}

}  // namespace

std::vector<ShuffleImageHolder::Permutation> ShuffleImageHolder::permutations(size_t k) {
    std::vector<Permutation> out;
    if (k == 0) return out;
    Permutation order(k);
    std::iota(order.begin(), order.end(), size_t{0});
    heap(k, order, out);
    return out;
}

void ShuffleImageHolder::setImageHolders(HolderList holders) {
    const size_t previous = holders_.size();
    holders_ = std::move(holders);
    const size_t k = holders_.size();
    if (k < 2 || k > 4) permutations_.clear();
    else if (k != previous || permutations_.empty()) permutations_ = permutations(k);
}

ShuffleImageHolder::Permutation ShuffleImageHolder::nextOrder() const {
    if (permutations_.empty()) return shuffledOrder(holders_.size());
    const double u = ::layout::util::RandomSource::next();
    // Index 0, the unchanged order, is skipped. Two holders therefore always swap; with three, a
    // draw of 0.5 gives 1 + floor(5 * 0.5) = 3.
    auto index = 1 + static_cast<size_t>(std::floor(static_cast<double>(permutations_.size() - 1) * u));
    if (index >= permutations_.size()) index = permutations_.size() - 1;
    return permutations_[index];
}

void ShuffleImageHolder::shuffle() {
    if (holders_.empty()) return;
    std::vector<project_designer::views::containers::HolderVOPtr> copies;
    // All copies are made before the first update, else a later holder would receive an already
    // replaced picture.
    for (const auto& holder : holders_) copies.push_back(holder->holderVO() ? holder->holderVO()->cloneHolder() : nullptr);
    const Permutation order = nextOrder();
    for (size_t i = 0; i < holders_.size(); ++i)
        if (copies[order[i]]) holders_[i]->updateImageByHolder(copies[order[i]]);
}

}  // namespace mobile::module::product::util::layout
