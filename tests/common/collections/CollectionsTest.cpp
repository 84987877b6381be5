#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/collections/MutableList.h"
#include "common/collections/ViewableList.h"
#include "common/events/CollectionEvent.h"

using common::collections::List;
using common::collections::MutableList;
using common::collections::ObservableList;
using common::collections::ViewableList;
using common::events::CollectionEvent;

namespace {

// Counts the update announcements of a list.
struct Counter {
    explicit Counter(platform::EventDispatcher& list) {
        list.addEventListener(CollectionEvent::COLLECTION_DATA_UPDATED, [this](platform::Event& e) {
            ++count;
            EXPECT_EQ(e.type(), "collectionDataUpdated");
        });
    }
    int count = 0;
};

using Strings = std::vector<std::string>;

TEST(ListTest, SourceIsSharedNotCopied) {
    List<int> empty;
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_TRUE(empty.toArray().empty());

    auto array = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    MutableList<int> list(array);
    list.add(4);
    EXPECT_EQ(array->size(), 4u);  // changed in place
    auto copy = list.toArray();
    copy.push_back(5);
    EXPECT_EQ(list.length(), 4u);
    EXPECT_EQ(&List<int>::extractSource(list), array.get());
}

TEST(ListTest, RangeErrorsAndNullSource) {
    MutableList<std::string> list(Strings{"a", "b"});
    Counter c(list);
    struct Case {
        const char* name;
        std::function<void()> op;
        const char* message;
    } cases[] = {
        {"getAt -1", [&] { list.getAt(-1); }, "Index -1 is out of range."},
        {"getAt length", [&] { list.getAt(2); }, "Index 2 is out of range."},
        {"remove", [&] { list.remove(5); }, "Index 5 is out of range."},
        {"setAt", [&] { list.setAt(2, "x"); }, "Index 2 is out of range."},
        {"add beyond", [&] { list.add("x", 3); }, "Index 3 is out of range."},
    };
    for (const auto& k : cases) {
        try {
            k.op();
            ADD_FAILURE() << k.name << " did not throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), k.message) << k.name;
        }
    }
    EXPECT_THROW(list.changeSource(std::shared_ptr<Strings>()), std::invalid_argument);
    EXPECT_EQ(list.toArray(), (Strings{"a", "b"}));
    EXPECT_EQ(c.count, 0);
}

TEST(MutableListTest, EditingOperationsAnnounceOnce) {
    MutableList<std::string> list;
    Counter c(list);
    list.clear();  // empty: nothing
    EXPECT_EQ(c.count, 0);
    list.add("a");
    list.add("c", 1);   // index == length appends
    list.add("b", 1);   // inserts
    list.add("z", -5);  // negative appends
    EXPECT_EQ(list.toArray(), (Strings{"a", "b", "c", "z"}));
    EXPECT_EQ(list.remove(3), "z");
    list.setAt(0, "a");  // same value still announces
    EXPECT_EQ(c.count, 6);
    EXPECT_EQ(list.indexOf("c"), 2);
    EXPECT_EQ(list.indexOf("q"), -1);
    list.clear();
    EXPECT_EQ(c.count, 7);
    EXPECT_EQ(list.length(), 0u);
}

TEST(MutableListTest, AddArrayRules) {
    struct Case {
        const char* name;
        Strings start;
        Strings add;
        bool preventDuplicates;
        bool atStart;
        Strings expected;
        int announcements;
    } cases[] = {
        {"all present", {"a", "b"}, {"b", "a"}, true, false, {"a", "b"}, 0},
        {"repeats inside kept", {"x"}, {"a", "a"}, true, false, {"x", "a", "a"}, 1},
        {"at start in order", {"x"}, {"a", "b"}, true, true, {"a", "b", "x"}, 1},
        {"duplicates allowed", {"a"}, {"a"}, false, false, {"a", "a"}, 1},
        {"nothing", {"a"}, {}, true, false, {"a"}, 0},
    };
    for (const auto& k : cases) {
        MutableList<std::string> list(k.start);
        Counter c(list);
        auto before = list.source();
        list.addArray(k.add, k.preventDuplicates, k.atStart);
        EXPECT_EQ(list.toArray(), k.expected) << k.name;
        EXPECT_EQ(c.count, k.announcements) << k.name;
        if (k.announcements) {
            EXPECT_NE(list.source(), before) << k.name << ": the array is replaced";
        }
    }
}

TEST(ObservableListTest, ChangeSourceWithTheSameArrayStillAnnounces) {
    auto array = std::make_shared<Strings>(Strings{"a"});
    ObservableList<std::string> list(array);
    Counter c(list);
    list.changeSource(array);
    EXPECT_EQ(c.count, 1);
}

TEST(ObservableListTest, InactiveEventsCollapseIntoOneAnnouncement) {
    MutableList<int> list;
    Counter c(list);
    list.setEventsActive(false);
    list.add(1);
    list.add(2);
    list.remove(0);
    EXPECT_EQ(c.count, 0);
    list.setEventsActive(true);
    EXPECT_EQ(c.count, 1);
    list.setEventsActive(false);
    list.setEventsActive(true);  // no change in between: nothing
    EXPECT_EQ(c.count, 1);
}

TEST(ViewableListTest, FollowsAndFiltersItsSource) {
    auto source = std::make_shared<MutableList<int>>(std::vector<int>{1, 2, 3, 4});
    ViewableList<int> view(source);
    Counter c(view);
    EXPECT_EQ(view.toArray(), (std::vector<int>{1, 2, 3, 4}));
    source->add(5);  // no predicate: follows every update
    EXPECT_EQ(view.toArray(), (std::vector<int>{1, 2, 3, 4, 5}));
    view.filterBy([](const int& v, size_t, const std::vector<int>&) { return v % 2 == 0; });
    EXPECT_EQ(view.toArray(), (std::vector<int>{2, 4}));
    source->add(6);
    EXPECT_EQ(view.toArray(), (std::vector<int>{2, 4, 6}));
    int before = c.count;
    view.refresh();
    EXPECT_EQ(c.count, before + 1);
    view.filterBy();  // clearing the predicate rebuilds at once
    EXPECT_EQ(view.toArray(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    view.refresh();  // without predicate: nothing to do
    EXPECT_EQ(c.count, before + 2);
}

TEST(ViewableListTest, DestroyedViewIsNotCalledAndDoesNotKeepTheSourceListening) {
    auto source = std::make_shared<MutableList<int>>();
    {
        ViewableList<int> view(source);
        EXPECT_TRUE(source->hasEventListener(CollectionEvent::COLLECTION_DATA_UPDATED));
    }
    EXPECT_FALSE(source->hasEventListener(CollectionEvent::COLLECTION_DATA_UPDATED));
    EXPECT_NO_THROW(source->add(1));
}

}  // namespace
