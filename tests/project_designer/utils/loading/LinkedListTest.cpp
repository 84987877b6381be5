/*
 * Checks LinkedList with plain ints by comparing its whole contents after pushes, conditional
 * inserts and removals. Equal values are used on purpose, to pin down where a duplicate goes and
 * which one is removed.
 */
#include "project_designer/utils/loading/LinkedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using project_designer::utils::loading::LinkedList;

std::vector<int> contents(const LinkedList<int>& list) {
    std::vector<int> v;
    list.forEach([&](int x) { v.push_back(x); });
    return v;
}

TEST(LinkedList, BothEndsAndTheMiddle) {
    LinkedList<int> list;
    EXPECT_FALSE(list.hasElements());
    EXPECT_FALSE(list.shift());
    EXPECT_FALSE(list.pop());
    // There is no node to ask yet, so the new value simply becomes the only one.
    list.insert(5, [](int, int) { return true; });
    EXPECT_EQ(contents(list), (std::vector<int>{5}));
    list.push(9);
    list.unshift(1);
    // 1 and 5 are not above 7 but 9 is, so 7 lands just before 9.
    list.insert(7, [](int node, int key) { return node > key; });
    EXPECT_EQ(contents(list), (std::vector<int>{1, 5, 7, 9}));
    EXPECT_TRUE(list.contains(7));
    list.remove(7);
    // Removing a value that is not there changes nothing.
    list.remove(42);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(list.pop(), 9);
    EXPECT_EQ(list.shift(), 1);
    EXPECT_EQ(list.shift(), 5);
    EXPECT_FALSE(list.hasElements());
    // Pushing after the list ran empty shows that the last shift reset the tail as well as the
    // head.
    list.push(3);
    EXPECT_EQ(contents(list), (std::vector<int>{3}));
}

TEST(LinkedList, InsertGoesBeforeTheFirstNodeTheConditionHoldsForAndOtherwiseAtTheTail) {
    LinkedList<int> list;
    for (int x : {10, 20, 20, 30}) list.push(x);
    auto greater = [](int node, int key) { return node > key; };
    list.insert(20, greater);  // behind the equal ones
    list.insert(40, greater);  // at the tail
    list.insert(0, greater);   // at the head
    EXPECT_EQ(contents(list), (std::vector<int>{0, 10, 20, 20, 20, 30, 40}));
    list.remove(20);
    EXPECT_EQ(contents(list), (std::vector<int>{0, 10, 20, 20, 30, 40})) << "only the first equal node goes";
    list.clear();
    EXPECT_FALSE(list.hasElements());
}

}  // namespace
