// The application's list adapter and rows over the shipped layouts: what
// the injected adapter hands its rows, the pick-list label row, and the
// option row's properties.
#include <gtest/gtest.h>

#include "mobile/controller/localisation/LocalizableAsset.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "ui/UITestSupport.h"
#include "ui/view/ListView.h"

namespace mobile::module::ui::test {
namespace {

using ::ui::view::AdapterItem;
using mobile::controller::localisation::LocalizableAsset;
using mobile::controller::localisation::ReadableAsset;

// Builds real lists on a started application so that rows are made the way the application makes
// them, through the injected adapter. Adapter and list are members, so a test can look at the
// latest ones after the rows are returned.
class ListAdapters : public AppScreens {
protected:
    void SetUp() override {
        AppScreens::SetUp();
        start(PHONE);
        // Mapped before any test asks for the adapter, so that the injection finds this very
        // object and the tests can compare pointers.
        injector->mapValue(resolver);
    }
    // The rows a list of `items` shows with the injected adapter, as `RowClass` rows.
    template <class RowClass>
    std::vector<std::shared_ptr<RowClass>> rowsOf(mobile::ui::view::ItemList items) {
        adapter = get<mobile::ui::view::ListAdapter>();
        adapter->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<RowClass>()));
        adapter->setItems(std::make_shared<mobile::ui::view::ItemList>(std::move(items)));
        list = std::make_shared<::ui::view::ListView>(std::make_shared<::ui::layout::LinearLayout>(width, height), nullptr);
        list->setAdapter(adapter);
        engine().addContentViewAt(list);
        // Rows are made by the list while frames run, not when the adapter is set, so without
        // these frames the list could still be empty.
        frames(3);
        std::vector<std::shared_ptr<RowClass>> rows;
        // Children of another class are left out, so a wrong row class shows up as a wrong count
        // in the calling test.
        for (unsigned i = 0; i < list->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<RowClass>(list->getViewAt(i))) rows.push_back(row);
        return rows;
    }
    std::shared_ptr<util::GeneralSettingResolver> resolver = std::make_shared<util::GeneralSettingResolver>();
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter;
    std::shared_ptr<::ui::view::ListView> list;
};

TEST_F(ListAdapters, TheInjectedAdapterEquipsItsOwnRowsAndLeavesOthersAlone) {
    auto options = rowsOf<OptionView>({AdapterItem(std::string("one")), AdapterItem(std::string("two"))});
    ASSERT_EQ(options.size(), 2u);
    for (const auto& row : options) {
        // These compare identity, not content: each row must hold the shared objects of the
        // injector and not ones of its own.
        EXPECT_EQ(row->generalSettingResolver, resolver);
        EXPECT_EQ(row->embeddedImages, get<EmbeddedImages>());
        EXPECT_EQ(row->parentAdapterView(), list.get());
    }
    EXPECT_FALSE(std::make_shared<OptionView>(ui_test::fixedLayout(10, 10), nullptr)->generalSettingResolver)
        << "a row made otherwise has none";
    auto labels = rowsOf<LabelOptionView>({AdapterItem(std::string("one"))});
    EXPECT_EQ(labels.size(), 1u) << "a row of another kind is made without complaint";
}

TEST_F(ListAdapters, ALabelRowShowsKeysObjectsAndTexts) {
    // {0} is replaced by the first parameter, so the parameter "this" gives "Pick this".
    texts->texts["pickMe"] = "Pick {0}";
    texts->texts["keyOnly"] = "Translated";
    // One case for each kind of item a label row can be given. For texts the lookup comes first
    // and the item's own text is the fallback; the key "noSuchKey" has no entry, so "Its own" is
    // shown.
    const struct {
        const char* name;
        AdapterItem item;
        const char* shown;
    } table[] = {
        {"a text with an entry is a key", AdapterItem(std::string("keyOnly")), "Translated"},
        {"a text without an entry shows itself", AdapterItem(std::string("Plain words")), "Plain words"},
        {"a localizable shows its key with parameters",
         AdapterItem(std::make_shared<LocalizableAsset>("pickMe", ::ui::localization::LocaleParams{"this"}, "fallback")),
         "Pick this"},
        {"a localizable without text shows its own text",
         AdapterItem(std::make_shared<LocalizableAsset>("noSuchKey", ::ui::localization::LocaleParams{}, "Its own")),
         "Its own"},
        {"a readable shows its text", AdapterItem(std::make_shared<ReadableAsset>("Readable")), "Readable"},
        {"a number shows its text form", AdapterItem(7), "7"},
    };
    for (const auto& row : table) {
        // Names the case in the failure message, since all cases share the same checks.
        SCOPED_TRACE(row.name);
        auto rows = rowsOf<LabelOptionView>({row.item});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->labelView->text(), row.shown);
        // Each round adds a new list to the engine; removing the old one keeps only one on screen
        // at a time.
        list->removeFromParent();
    }
}

TEST_F(ListAdapters, AnOptionRowShowsItsIconOnlyWithOneAndSkipsWhatItsLayoutLacks) {
    auto row = get<mobile::ui::view::ViewInflater>()->inflate<OptionView>();
    // The lines below use these views without checking, so the shipped layout must provide all
    // three.
    ASSERT_TRUE(row->iconView && row->titleView && row->descriptionView);
    // The entry for this key was added in another test only. Each test gets a fresh fixture, so
    // here the key has no text.
    row->setTitle("keyOnly");
    EXPECT_EQ(row->title(), "keyOnly") << "no entry: the key shows itself";
    auto icon = get<EmbeddedImages>()->getEmbeddedImage("icon_cart");
    row->setIcon(icon);
    EXPECT_TRUE(row->iconView->visible());
    EXPECT_EQ(row->icon(), icon);
    // A null icon hides the view instead of leaving the previous picture in place.
    row->setIcon(nullptr);
    EXPECT_FALSE(row->iconView->visible());

    // A variant without a description view: the property does nothing.
    row->descriptionView = nullptr;
    // Without a view there is nowhere to keep the text, so reading it back gives no value at all,
    // not an empty string.
    row->setDescription("ignored");
    EXPECT_EQ(row->description(), std::nullopt);
}

}  // namespace
}  // namespace mobile::module::ui::test
