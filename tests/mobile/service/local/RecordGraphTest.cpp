// Groups and product satellites through a record graph of the stand-in tables:
// FairyStyle -> FairyStyleField (by fairyStyleRemoteId) -> FairyStyleFieldContent
// (by fairyFieldRemoteId, only for fields with hasContent).
#include "mobile/service/local/LocalStoreFixture.h"

#include <map>

using namespace local_test;
using mobile::service::local::Records;
using platform::Value;
using platform::orm::field;

namespace {

// Plays the part of the store's record relations in these tests. Links are kept by record address,
// not by remoteId, so an entry counts only for that very object and the object must stay alive
// while the entry is used. Tests fill the maps by hand, and the store fills kids through
// setChildren().
class FairyGraph : public mobile::service::local::RecordRelations {
public:
    // Mutable because children() and setChildren() are const overrides, yet both write to it.
    mutable std::map<const platform::orm::Record*, std::vector<platform::orm::RecordPtr>> kids;
    mutable std::vector<std::string> loaded;  // the groups whose children were set, in order
    std::map<const platform::orm::Record*, std::vector<platform::orm::RecordPtr>> satellites;

    static const platform::orm::TableInfo* childOf(const std::string& table) {
        if (table == "FairyStyle") return &tableNamed("FairyStyleField");
        if (table == "FairyStyleField") return &tableNamed("FairyStyleFieldContent");
        return nullptr;
    }
    // Gives two kinds of empty answer. A table without a child table gives nullopt, while a group
    // whose children were never set gives an empty list, because the [] lookup adds an empty entry
    // on first use.
    std::optional<std::vector<platform::orm::RecordPtr>> children(const platform::orm::Record& r) const override {
        if (!childOf(r.tableInfo().name())) return std::nullopt;
        return kids[&r];
    }
    // Narrower than childOf(): a FairyStyleField has a child table, but only a record with
    // hasContent true counts as having children.
    bool hasChildren(const platform::orm::Record& r) const override {
        if (r.tableInfo().name() == "FairyStyle") return true;
        return r.tableInfo().name() == "FairyStyleField" && field(r, "hasContent").toBoolean();
    }
    // Names the child table, the column in it that points back, and the value to look for. Field
    // 10 gives FairyStyleFieldContent, fairyFieldRemoteId and 10. hasContent plays no part here;
    // that choice belongs to hasChildren().
    std::optional<ChildLink> childLink(const platform::orm::Record& r) const override {
        const auto* child = childOf(r.tableInfo().name());
        if (!child) return std::nullopt;
        return ChildLink{child, r.tableInfo().name() == "FairyStyle" ? "fairyStyleRemoteId" : "fairyFieldRemoteId",
                         field(r, "remoteId")};
    }
    void setChildren(platform::orm::Record& r, std::vector<platform::orm::RecordPtr> c) const override {
        loaded.push_back(r.tableInfo().name() + " " + field(r, "remoteId").toString());
        kids[&r] = std::move(c);
    }
    // Works on the table alone, so it also serves calls that concern a whole class and have no
    // record at hand.
    const platform::orm::TableInfo* childTable(const platform::orm::TableInfo& t) const override {
        return childOf(t.name());
    }
    // Uses find() because satellites is not mutable and [] would not compile in a const method. A
    // product without an entry has no satellites.
    std::vector<platform::orm::RecordPtr> productSatellites(const platform::orm::Record& r) const override {
        auto it = satellites.find(&r);
        return it == satellites.end() ? std::vector<platform::orm::RecordPtr>{} : it->second;
    }
};

class RecordGraphTest : public LocalStoreTest {
protected:
    void SetUp() override {
        // The graph is created with the fixture object, before SetUp() runs, so relations already
        // points to it when the store is opened.
        relations = graph;
        open();
    }
    std::shared_ptr<FairyGraph> graph = std::make_shared<FairyGraph>();
};

TEST_F(RecordGraphTest, AGroupIsInsertedWithItsChildrenDepthFirst) {
    auto style = make("FairyStyle", {{"remoteId", Value(1)}, {"name", Value("s")}});
    auto field1 = make("FairyStyleField", {{"remoteId", Value(10)}, {"fairyStyleRemoteId", Value(1)}});
    auto content = make("FairyStyleFieldContent", {{"fairyFieldRemoteId", Value(10)}, {"name", Value("c")}});
    // Set directly in the map and not through setChildren(), so loaded stays empty here.
    graph->kids[style.get()] = {field1};
    graph->kids[field1.get()] = {content};
    // Only the style is handed over. The field and its content can reach the database only by the
    // store following the graph down two levels.
    store->createRecord(style);
    settle();
    // A positive key shows that the insert wrote the new key back into the record in memory.
    EXPECT_GT(content->primaryKey(), 0);
    EXPECT_EQ(read("FairyStyleField").size(), 1u);
    EXPECT_EQ(columnOf("FairyStyleFieldContent", "name"), (std::vector<std::string>{"c"}));
}

TEST_F(RecordGraphTest, ExterminatingAGroupClassEmptiesItsChildClasses) {
    // None of these rows carries a link value, so the child tables can only be emptied by class,
    // not by matching ids. Cover is not below FairyStyle in childOf() and must keep its row.
    insert({make("FairyStyle", {}), make("FairyStyleField", {}), make("FairyStyleFieldContent", {}),
            make("Cover", {})});
    store->exterminate(tableNamed("FairyStyle"));
    settle();
    EXPECT_TRUE(read("FairyStyle").empty());
    EXPECT_TRUE(read("FairyStyleField").empty());
    EXPECT_TRUE(read("FairyStyleFieldContent").empty());
    EXPECT_EQ(read("Cover").size(), 1u);
}

TEST_F(RecordGraphTest, AddOnsOfAPersonalisedProductLoadBreadthFirstAndSkipFieldsWithoutContent) {
    // Product 90 is linked to styles 1 and 2. Style 1 has fields 10 and 11, style 2 has field 20,
    // and only 10 and 20 have content.
    insert({make("FairyStyle", {{"remoteId", Value(1)}}), make("FairyStyle", {{"remoteId", Value(2)}}),
            make("AdditionalObjProdLk", {{"objRemoteId", Value(1)}, {"productRemoteId", Value(90)}}),
            make("AdditionalObjProdLk", {{"objRemoteId", Value(2)}, {"productRemoteId", Value(90)}}),
            make("FairyStyleField", {{"remoteId", Value(10)}, {"fairyStyleRemoteId", Value(1)}, {"hasContent", Value(true)}}),
            make("FairyStyleField", {{"remoteId", Value(11)}, {"fairyStyleRemoteId", Value(1)}, {"hasContent", Value(false)}}),
            make("FairyStyleField", {{"remoteId", Value(20)}, {"fairyStyleRemoteId", Value(2)}, {"hasContent", Value(true)}}),
            make("FairyStyleFieldContent", {{"fairyFieldRemoteId", Value(10)}, {"name", Value("a")}}),
            make("FairyStyleFieldContent", {{"fairyFieldRemoteId", Value(20)}, {"name", Value("b")}})});
    auto product = make("Product", {{"maincatCode", Value("L")}, {"remoteId", Value(90)}});
    // The outer optional tells whether the callback has run, the inner one is the callback's own
    // answer, which may be empty. The assertion below needs both to be filled.
    std::optional<std::optional<Records>> out;
    store->retrieveAdditionalObjs(*product, [&](auto rs) { out = std::move(rs); });
    until([&] { return out.has_value(); });
    ASSERT_TRUE(out && *out);
    EXPECT_EQ(column(**out, "remoteId"), (std::vector<std::string>{"1", "2"}));
    // Going depth first would have put field 10 between the two styles.
    EXPECT_EQ(graph->loaded, (std::vector<std::string>{"FairyStyle 1", "FairyStyle 2", "FairyStyleField 10",
                                                       "FairyStyleField 20"}))
        << "styles first, then the fields with content; field 11 gets no query";
    // Field 11 is still loaded as a child of style 1; only the step below it is skipped. The
    // lookup needs the very record that was returned, since kids goes by address.
    EXPECT_EQ(column(graph->kids[(**out)[0].get()], "remoteId"), (std::vector<std::string>{"10", "11"}));
}

TEST_F(RecordGraphTest, AProductBringsItsSatellitesAndAStoredOneOnlyItsLink) {
    auto cover = make("Cover", {{"remoteId", Value(5)}, {"name", Value("cover")}});
    auto book = make("Book", {{"remoteId", Value(8)}});
    auto first = make("Product", {{"maincatCode", Value("F")}, {"remoteId", Value(1)}});
    graph->satellites[first.get()] = {book, cover,
                                      make("AdditionalObjProdLk", {{"objRemoteId", Value(5)}, {"productRemoteId", Value(1)}})};
    store->createRecord(first);
    // Waits for the first write, so that the cover is already stored when the second product
    // brings it along.
    settle();
    auto second = make("Product", {{"maincatCode", Value("F")}, {"remoteId", Value(2)}});
    // The same cover object again with a link of its own, so the second save should add the
    // product and the link 5 to 2, but no cover row.
    graph->satellites[second.get()] = {cover, make("AdditionalObjProdLk", {{"objRemoteId", Value(5)}, {"productRemoteId", Value(2)}})};
    store->createRecord(second);
    settle();
    EXPECT_EQ(read("Cover").size(), 1u) << "a stored cover is not inserted again";
    EXPECT_EQ(read("Book").size(), 1u);
    EXPECT_EQ(columnOf("AdditionalObjProdLk", "productRemoteId"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(RecordGraphTest, SavingAStoredGroupSavesItsChildren) {
    auto style = make("FairyStyle", {{"remoteId", Value(1)}});
    auto old = make("FairyStyleField", {{"remoteId", Value(10)}});
    graph->kids[style.get()] = {old};
    store->createRecord(style);
    settle();
    // Changes a child that is already stored, while the style itself stays as it was. The new
    // value 77 can reach the table only if saving the style also updates its children.
    platform::orm::setField(*old, "fairyStyleRemoteId", Value(77));
    auto added = make("FairyStyleField", {{"remoteId", Value(11)}});
    // The list now mixes a stored and a new child, so one save has to update row 10 and insert row
    // 11. Two rows at the end show that the old one was not inserted twice.
    graph->kids[style.get()] = {old, added};
    store->saveDomainObjects({style});
    settle();
    EXPECT_EQ(columnOf("FairyStyleField", "remoteId"), (std::vector<std::string>{"10", "11"}));
    EXPECT_EQ(columnOf("FairyStyleField", "fairyStyleRemoteId")[0], "77");
}

// Based on LocalStoreTest because RecordGraphTest would already have opened a store in SetUp().
TEST_F(LocalStoreTest, AStorageThatCannotBeOpenedAnswersFalse) {
    tmp.write("storage", "a file where the folder should be");
    store = makeStore();
    std::optional<bool> opened;
    store->createStorage([&](bool ok) { opened = ok; });
    until([&] { return opened.has_value(); });
    EXPECT_EQ(opened, std::optional<bool>(false));
    std::optional<Records> out;
    // The query is sent after the failed opening. It must still call back, with an empty list, or
    // code waiting for its answer would hang.
    store->retrieveRecords(tableNamed("Album"), [&](Records rs) { out = std::move(rs); });
    until([&] { return out.has_value(); });
    EXPECT_TRUE(out && out->empty()) << "queries still answer";
}

}  // namespace
