/*
 * Declares how page layouts, their groups, two link tables, design views and photo areas are
 * stored, pairing each column name with a member or with a getter and setter. Every table() builds
 * its description on the first call and returns the same object afterwards, so its address can be
 * kept, as allTables() does. The quoted names are the stored ones: a member can be renamed freely,
 * but changing a string changes the table.
 */
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/RecordColumns.h"

namespace mobile::model::domain {

using platform::orm::Table;

const Table<PageLayoutGroup>& PageLayoutGroup::table() {
    using G = PageLayoutGroup;
    // The lambda gives the columns helper a named table to fill in place; that local is then
    // returned and becomes the heap object. It is never deleted, so references to it stay valid
    // even while static objects are destroyed at exit.
    static const auto& t = *new auto([] {
        Table<G> t("PageLayoutGroup");
        columns::base(t)
            .column("description", &G::description)
            .column("userGroupId", &G::userGroupId)
            .property("type", &G::getType, &G::setType);
        return t;
    }());
    return t;
}

// All four columns go through accessors, so reading a row runs the setters of PageLayout instead
// of writing its members directly.
const Table<PageLayout>& PageLayout::table() {
    using L = PageLayout;
    static const auto& t = *new auto([] {
        Table<L> t("PageLayout");
        columns::base(t)
            .property("pageLayout", &L::getPageLayout, &L::setPageLayout)
            .property("width", &L::width, &L::setWidth)
            .property("height", &L::height, &L::setHeight)
            .property("numHolders", &L::getNumHolders, &L::setNumHolders);
        return t;
    }());
    return t;
}

// One row joins one maincatCode to one pageLayoutsGroupId, so a group serving three codes needs
// three rows.
const Table<PageLayoutsGroupMaincatLk>& PageLayoutsGroupMaincatLk::table() {
    using L = PageLayoutsGroupMaincatLk;
    static const auto& t = *new auto([] {
        Table<L> t("PageLayoutsGroupMaincatLk");
        columns::base(t).column("maincatCode", &L::maincatCode).column("pageLayoutsGroupId", &L::pageLayoutsGroupId);
        return t;
    }());
    return t;
}

const Table<PageLayoutsGroupsPageLayoutLk>& PageLayoutsGroupsPageLayoutLk::table() {
    using L = PageLayoutsGroupsPageLayoutLk;
    static const auto& t = *new auto([] {
        Table<L> t("PageLayoutsGroupsPageLayoutLk");
        columns::base(t).column("pageLayoutId", &L::pageLayoutId).column("pageLayoutsGroupId", &L::pageLayoutsGroupId);
        return t;
    }());
    return t;
}

// The holders are not a column, so a view read from its row has an empty getHolders() until they
// are added, and isValidHideBackground() is false until then.
const Table<DesignViewModel>& DesignViewModel::table() {
    using V = DesignViewModel;
    static const auto& t = *new auto([] {
        Table<V> t("DesignViewModel");
        columns::withImageInfo(t)
            .column("hideBackground", &V::hideBackground)
            .column("label", &V::label)
            .column("originalImageHeight", &V::originalImageHeight)
            .column("originalImageWidth", &V::originalImageWidth)
            .column("productRemoteId", &V::productRemoteId)
            .column("maincatCode", &V::maincatCode);
        return t;
    }());
    return t;
}

const Table<DesignHolder>& DesignHolder::table() {
    using H = DesignHolder;
    static const auto& t = *new auto([] {
        Table<H> t("DesignHolder");
        columns::withImageInfo(t)
            .column("bleedX", &H::bleedX)
            .column("bleedY", &H::bleedY)
            .column("designViewModelId", &H::designViewModelId)
            .column("productRemoteId", &H::productRemoteId)
            .column("disableCollage", &H::disableCollage)
            .column("effect", &H::effect)
            .column("height", &H::height)
            .column("printHeight", &H::printHeight)
            .column("printWidth", &H::printWidth)
            .column("trimX", &H::trimX)
            .column("trimY", &H::trimY)
            .column("width", &H::width)
            .column("wrapX", &H::wrapX)
            .column("wrapY", &H::wrapY)
            .column("x", &H::x)
            .column("y", &H::y)
            .column("origShapeOutput", &H::origShapeOutput)
            .column("maincatCode", &H::maincatCode);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain
