#pragma once

#include <memory>
#include <vector>

namespace project_designer::views::containers::holders {
class BorderHolder;
}

namespace mobile::module::product::util::layout {

// The picture shuffle of the page editors: the photos (with their crops and
// filters) change places among a page's image holders, each holder keeping
// its own frame. With 2 to 4 holders one draw picks a permutation other than
// the identity from the list Heap's algorithm gives; with more, a
// Fisher-Yates order (which may leave every photo in place).
class ShuffleImageHolder {
public:
    using HolderList = std::vector<std::shared_ptr<project_designer::views::containers::holders::BorderHolder>>;
    using Permutation = std::vector<size_t>;

    void setImageHolders(HolderList holders);
    void shuffle();

    // Every order of k positions, identity first (Heap's algorithm, recursive form).
    static std::vector<Permutation> permutations(size_t k);
    // The order the next shuffle of `holders` holders uses.
    Permutation nextOrder() const;

private:
    HolderList holders_;
    std::vector<Permutation> permutations_;
};

}  // namespace mobile::module::product::util::layout
