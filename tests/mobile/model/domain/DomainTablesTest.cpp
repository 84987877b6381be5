/*
 * Checks that the column mapping of the domain tables agrees with the local database and carries
 * values both ways without loss. The expected names stand in one literal list that is compared
 * with allTables() position by position, so a column added, renamed or moved in a model has to be
 * changed here as well. The remaining tests write values into records through the columns, read
 * them back and compare. The round-trip fixture gives StoredCredential a key file first, and
 * comparable() turns protected text back into plain text so that it can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mobile/model/domain/DataVersion.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/domain/Installation.h"
#include "mobile/model/domain/StoredCredential.h"
#include "support/ScopedTempFolder.h"

namespace {

using mobile::model::domain::allTables;
using mobile::model::domain::StoredCredential;
using platform::Value;
using platform::orm::ColumnType;
using platform::orm::TableInfo;

// The tables as the local database holds them: names, creation order and
// column names, with the misspellings the stored data carries.
const std::vector<std::pair<std::string, std::string>> EXPECTED = {
    {"Installation", "id firstRunAt migratedAt softwareVersionString"},
    {"Calendar",
     "id remoteId width height bleedX bleedY trimX trimY calendarType numPages gridPersonalizationAllowed singleSide "
     "hasFrontPage hasBackPage gridX gridY gridWidth gridHeight gridFontSize gridWeekdayFontSize "
     "gridPersonalizationFontSize headerFontSize gridRowCount showGridMiniCalendar showGridLines"},
    {"Card", "id remoteId width height bleedX bleedY trimX trimY singleSide orientation foldsData"},
    {"PageLayoutsGroupMaincatLk", "id remoteId maincatCode pageLayoutsGroupId"},
    {"PageLayoutsGroupsPageLayoutLk", "id remoteId pageLayoutId pageLayoutsGroupId"},
    {"PageLayout", "id remoteId pageLayout width height numHolders"},
    {"PageLayoutGroup", "id remoteId description userGroupId type"},
    {"FairyStyleFieldContent", "id remoteId fairyFieldRemoteId value description"},
    {"FairyStyleField",
     "id remoteId imageRemoteId imageExtension fairyStyleRemoteId label description information defaultValue "
     "maxLength variableName type isRequired hasContent"},
    {"FairyStyle",
     "id remoteId imageRemoteId imageExtension title brisolaIdTitle previewUrl previewLabel description styleNum"},
    {"GroupLevelProductLk", "id productRemoteId groupLevelRemoteId maincatCode sequence"},
    {"GroupLevel",
     "id remoteId imageRemoteId imageExtension parentRemoteId orphanGroup description brisolaIdDescription sequence "
     "maincatCode"},
    {"AdditionalObjProdLk", "objRemoteId productRemoteId maincatCode id"},
    {"Cover",
     "id remoteId width height bleedX bleedY trimX trimY imageRemoteId imageExtension imageUpdatedRemotelyAt "
     "personalised hasHole holeWidth holeHeight holeX holeY colourCode insideCoverColorCode holeType spineWidth "
     "title brisolaIdTitle hardCover v7CoverProdNo printOutput"},
    {"Book", "id remoteId width height bleedX bleedY trimX trimY minPages maxPages layFlat singleSide"},
    {"SavedCartOptionLkItem", "id cartUniqueId optionRemoteId productRemoteId type"},
    {"PaperTypeProdLk", "paperTypeRemoteId productRemoteId aliasNo id"},
    {"PaperType",
     "id remoteId imageRemoteId imageExtension imageUpdatedRemotelyAt sequenceNo externalPaperTypeAlias chargeBy "
     "description1 description2 brisolaIdDescription1 brisolaIdDescription2 price costPrice taxRate "
     "outstoreUserGroupId paperTypeProductRemoteId barcode"},
    {"Promotion",
     "id remoteId promoDescription promoCode autoPromo multipleUse promoType promoValue logisticPromoType "
     "logisticPromoValue applicableBy applicableValue applicableQty startDate endDate applyToExtraPages"},
    {"RetailerAsset", "id languageId name remoteUrl"},
    {"Store",
     "id address business country countryCode fulfillmentUserRemoteId headOfficeUserRemoteId isPickupStore phone "
     "postCode suburb state userGroupRemoteId userTypeRemoteId longitude latitude email"},
    {"ValidDevice", "id name"},
    {"PendingUpload", "id customerId albumImageId remoteAlbumId"},
    {"Country", "id remoteId code name requireState requirePostcode"},
    {"State", "id remoteId code name countryId countryCode"},
    {"Localization", "id languageRemoteId"},
    {"Language",
     "id remoteId imageRemoteId imageExtension imageUpdatedRemotelyAt description languageCode nativeText isDefault "
     "nativeTextImageId nativeTextImageExtension nativeTextImageUpdatedRemotelyAt"},
    {"SavedCartItem",
     "id customerId projectId quantity frontendVersionCreated frontendVersionUpdated maincatCode projectXml "
     "creationDate lastUpdated"},
    {"ProductPriceBreak", "price qty id productRemoteId maincatCode"},
    {"Product",
     "id remoteId imageRemoteId imageExtension imageUpdatedRemotelyAt title description brisolaIdTitle "
     "brisolaIdDescription maincatCode outstoreUserGroupId taxRate sequenceNumber height width printOutput prodNum "
     "subcatDescription retailPrice barcode directToInstantPrinter objId turnaroundMinutes deliveryTurnaroundMinutes "
     "allowDelivery allowPickup deliveryPrice prodIdAddOn minImagesPerPage maxImagesPerPage layoutDictionaryId "
     "pageLayoutsGroupId hasJobSeparator jobSeparatorWidth jobSeparatorHeight jobSeparatorProductId"},
    {"MutableProperty", "id attribute entity value"},
    {"Maincat",
     "code description brisolaIdDescription id outputDpi deliveryPrice maximumTurnaroundDays sequenceNumber "
     "imageRemoteId imageUrl imageExtension imageUpdatedRemotelyAt tabletImageRemoteId tabletImageExtension "
     "directToInstantPrinter printJobSeparatorFirst"},
    {"Logistic",
     "cost description brisolaIdDescription id isInternationalDelivery logisticMethodRemoteId logisticType maincat "
     "maincatRemoteId maximumTurnaroundHours qty"},
    {"SocialIntegrationConfig", "id sourceId clientId clientToken redirectUrl ssoEnabled mediaAccessEnabled"},
    {"PaymentConfig", "id code accountEmail paymentUrl returnPath cancelPath errorPath notifyPath"},
    {"GeneralSettings",
     "id taxInclusive taxRate deliveryUserGroupId imageDir currencySymbol currencyDecimalPlaces currencyCode "
     "currencySymbolRight showLowestPrice defaultCountryCode highResolutionImageDimension termsConditions "
     "termsConditionsLocale termsConditionsOff largeImageSize mediumImageSize smallImageSize updateCheckInterval "
     "appUpdateInterval dataExpiryInterval extAlbumsRefreshInterval payAtStoreEnabled payAtStoreDeliveryEnabled "
     "selectDeliveryFrom deviceRestriction allowOnlineImage guestDataCapture deliveryDataCapture tradingHours "
     "kioskDeliveryChargeMethod kioskOrderDeliveryPrice localNetowrk allowEvents tieredPricing deviceSelectionLimit "
     "registrationDataCapture orderSurcharge imageStorageType"},
    {"DesignViewModel",
     "id remoteId imageRemoteId imageExtension imageUpdatedRemotelyAt hideBackground label originalImageHeight "
     "originalImageWidth productRemoteId maincatCode"},
    {"DesignHolder",
     "id remoteId imageRemoteId imageExtension imageUpdatedRemotelyAt bleedX bleedY designViewModelId "
     "productRemoteId disableCollage effect height printHeight printWidth trimX trimY width wrapX wrapY x y "
     "origShapeOutput maincatCode"},
    {"DataVersion", "entityName id versionNumber lastUpdated"},
    {"CustomerPreference", "id customerId preferenceName preferenceValue"},
    {"Customer",
     "id remoteId cryptedPassword loginId emailAddress title firstName lastName loggedInAt marketingOptIn "
     "mobileNumber phoneNumber rewardNumber isGuest facebookUserId facebookAccessToken facebookLinked "
     "instagramUserId instagramAccessToken dropboxUserId dropboxAccessToken faxNumber business abnAcnNo birthdate "
     "externalAuthToken customerId"},
    {"AlbumImage",
     "id remoteId albumId albumRemoteId createdAt filePath fileSize height imageSizeData orientation "
     "originalFileName nativeUrl nativeAlbumId width areDimensionsMaximum uploadedWidth uploadedHeight "
     "externalSourceId mediaSource uploadStatus"},
    {"Album", "id remoteId createdAt customerId isEvent isMobileAlbum name imageCount"},
};

// Gives the names in the order of columns(), joined by single spaces, which is the form used in
// EXPECTED: the columns of ValidDevice become "id name". A table without columns gives an empty
// string.
std::string columnNames(const TableInfo& table) {
    std::string names;
    // The separator is chosen before the name is appended, so names is still empty on the first
    // pass and the result gets no leading space.
    for (const auto& c : table.columns()) names += (names.empty() ? "" : " ") + c.name;
    return names;
}

// Tables and columns are compared in order, not as sets, so swapping two columns fails this test
// even when both still exist. The misspelt names, such as localNetowrk, have to match letter for
// letter because they are the names in the stored data.
TEST(DomainTables, NamesAndColumnsAreThoseOfTheDatabaseInCreationOrder) {
    const auto& tables = allTables();
    // The literal number makes a table added to both lists show up as well. Both size checks are
    // ASSERTs because the loop indexes EXPECTED with positions of allTables() and would read past
    // its end if the two lengths differed.
    ASSERT_EQ(tables.size(), 43u);
    ASSERT_EQ(tables.size(), EXPECTED.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i]->name(), EXPECTED[i].first) << "table " << i;
        EXPECT_EQ(columnNames(*tables[i]), EXPECTED[i].second) << tables[i]->name();
        // The key is found by name and not by position: DataVersion starts with entityName and
        // ProductPriceBreak with price, yet both have id as their key.
        EXPECT_EQ(tables[i]->primaryKey().name, "id") << tables[i]->name();
    }
}

// A column's name does not tell its kind. Promotion.startDate, DataVersion.lastUpdated and
// SavedCartItem.creationDate are plain Real numbers, while AlbumImage.createdAt and
// Customer.loggedInAt are Date columns. Changing the type of a member changes the kind of its
// column and would fail here.
TEST(DomainTables, ColumnKindsFollowTheMemberTypes) {
    const std::vector<std::tuple<std::string, std::string, ColumnType>> cases = {
        {"AlbumImage", "albumRemoteId", ColumnType::Real},     {"AlbumImage", "createdAt", ColumnType::Date},
        {"AlbumImage", "imageSizeData", ColumnType::Text},     {"Album", "imageCount", ColumnType::Integer},
        {"PageLayout", "numHolders", ColumnType::Real},        {"Promotion", "startDate", ColumnType::Real},
        {"Promotion", "autoPromo", ColumnType::Boolean},       {"Installation", "migratedAt", ColumnType::Date},
        {"DataVersion", "lastUpdated", ColumnType::Real},      {"SavedCartItem", "creationDate", ColumnType::Real},
        {"Customer", "facebookAccessToken", ColumnType::Text}, {"Customer", "loggedInAt", ColumnType::Date},
        {"Calendar", "gridRowCount", ColumnType::Integer},     {"GeneralSettings", "localNetowrk", ColumnType::Text},
    };
    for (const auto& [table, column, type] : cases) {
        // Stays null when no table has the name, and the ASSERT below then ends the test with that
        // name before the pointer is used.
        const TableInfo* info = nullptr;
        for (const auto* t : allTables())
            if (t->name() == table) info = t;
        ASSERT_TRUE(info) << table;
        // The lookup is by exact column name, and its result is checked before c->type is read.
        const auto* c = info->find(column);
        ASSERT_TRUE(c) << table << "." << column;
        EXPECT_EQ(c->type, type) << table << "." << column;
    }
}

// A value of the column's kind that differs from every other column's, so a
// column that reads or writes another member shows up.
Value distinctValue(const platform::orm::Column& c, int i) {
    // The cases chosen by name have to come before the switch, because the value picked by kind
    // alone would not suit these columns.
    if (c.name == "foldsData") return Value("[1.5,3]");
    // The kind is Real, so the switch would give 0.25 + 5 = 5.25 for this sixth column of
    // PageLayout. The holder count drops the fraction and would read back 5, which differs from
    // what was written; 100 + 5 = 105 comes back whole.
    if (c.name == "numHolders") return Value(double(100 + i));  // a whole number by nature
    // The column is of kind Text but holds structured data, so the general "text8" is replaced by
    // a JSON list with one complete entry.
    if (c.name == "imageSizeData") return Value(R"([{"id":"small","remoteUrl":"u","width":2,"height":3}])");
    switch (c.type) {
        case ColumnType::Integer: return Value(100 + i);
        // A quarter has an exact binary form, so the value can be compared for equality. The
        // fraction also reveals a column that passes its number through an integer.
        case ColumnType::Real: return Value(0.25 + i);
        case ColumnType::Text: return Value("text" + std::to_string(i));
        // Only two values exist here, so neighbouring columns get opposite ones: true at even
        // positions, false at odd ones.
        case ColumnType::Boolean: return Value(i % 2 == 0);
        // Whole days in milliseconds. Adding 1 keeps the first column away from time 0, which has
        // a meaning of its own for Installation.migratedAt; position 4 gives 5 days, or 432000000.
        case ColumnType::Date: return Value::date(86400000.0 * (i + 1));
    }
    // Reached only by a kind that the switch does not list, since each case above returns.
    return Value();
}

// The key file is set through a static function and would outlast the test, so TearDown clears it
// again. GoogleTest calls TearDown before it destroys the fixture, which means the path is dropped
// while folder still exists. A test that reads or writes protected columns should use this
// fixture.
class DomainTablesRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { StoredCredential::setKeyFile(folder / "credentials.key"); }
    void TearDown() override { StoredCredential::setKeyFile(std::nullopt); }
    test_support::ScopedTempFolder folder;
};

// A protected column's stored text differs on every write (a fresh nonce);
// what it stands for is what must survive.
Value comparable(const Value& v) {
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The isText() check comes first so that asText() is asked of text values only.
    if (v.isText() && v.asText().rfind(StoredCredential::PREFIX, 0) == 0)
        return Value(StoredCredential::reveal(v.asText()));
    return v;
}

// Works in three passes: fill a record through its columns, copy it column by column into a second
// record, then compare both. New tables and columns are covered without a change here, unless they
// need a special value in distinctValue().
TEST_F(DomainTablesRoundTrip, EveryColumnOfEveryTableSurvivesARowCopy) {
    for (const auto* table : allTables()) {
        auto original = table->create();
        const auto& columns = table->columns();
        // The position i is the seed of the value. The comparison below calls distinctValue() with
        // the same i and gets the same value again, so nothing has to be remembered in between.
        for (size_t i = 0; i < columns.size(); ++i) columns[i].write(*original, distinctValue(columns[i], int(i)));

        auto copy = table->create();
        // Passes on what read() gives, as a stored row would. For a protected column the original
        // was given plain text while the copy is given the stored form, so write() has to accept
        // both.
        for (const auto& c : columns) c.write(*copy, c.read(*original));

        for (size_t i = 0; i < columns.size(); ++i) {
            const Value written = distinctValue(columns[i], int(i));
            const Value first = comparable(columns[i].read(*original));
            const Value again = comparable(columns[i].read(*copy));
            // The original is held against what was written. Equal JSON text is accepted as well
            // as strict equality, for a value that comes back in another form but stands for the
            // same data.
            EXPECT_TRUE(Value::strictEquals(first, written) || first.toJsonText() == written.toJsonText())
                << table->name() << "." << columns[i].name << ": " << first.toJsonText();
            // The copy is held against the original and not against the written value, so the
            // failing line tells whether the first write or the row copy lost the data.
            EXPECT_EQ(again.toJsonText(), first.toJsonText()) << table->name() << "." << columns[i].name;
        }
    }
}

// The row is built only from columns, and DataVersion has none for its latest version or its
// pending flag. The 12 and the true set on saved are therefore left behind, and the new record
// shows its initial -9999 and false, while versionNumber arrives as 11.
TEST(DomainTables, MembersThatAreNotColumnsComeBackAtTheirInitialValues) {
    mobile::model::domain::DataVersion saved;
    saved.setLatestVersion(12);
    saved.setIsPendingUpdate(true);
    saved.versionNumber = 11;
    auto row = mobile::model::domain::DataVersion::table().create();
    for (const auto& c : saved.tableInfo().columns()) c.write(*row, c.read(saved));
    // The cast is not checked at run time. It holds because the row was created by the table of
    // this very class.
    auto& read = static_cast<mobile::model::domain::DataVersion&>(*row);
    EXPECT_EQ(read.versionNumber, 11);
    EXPECT_EQ(read.getLatestVersion(), -9999);
    EXPECT_FALSE(read.getIsPendingUpdate());
}

// Time 0 is stored as a real date value and has to return as one, because isMigrated() depends on
// it: 0 means no, 2000 means yes. Setting firstRunAt has no influence on the answer.
TEST(DomainTables, TheZeroTimeMeansNotMigratedAndReadsBackUnchanged) {
    mobile::model::domain::Installation installation;
    installation.softwareVersionString = "7.4.0";
    installation.firstRunAt = common::util::date::Date(1000);
    EXPECT_FALSE(installation.isMigrated());
    const auto* migrated = installation.tableInfo().find("migratedAt");
    // Checks the value handed to the database itself: a date with time 0, not an empty value.
    EXPECT_TRUE(Value::strictEquals(migrated->read(installation), Value::date(0)));
    auto row = mobile::model::domain::Installation::table().create();
    for (const auto& c : installation.tableInfo().columns()) c.write(*row, c.read(installation));
    auto& read = static_cast<mobile::model::domain::Installation&>(*row);
    EXPECT_EQ(read.migratedAt.time(), 0);
    EXPECT_FALSE(read.isMigrated());
    read.migratedAt = common::util::date::Date(2000);
    EXPECT_TRUE(read.isMigrated());
    // Having been filled from columns does not make a record persisted. The answer changes only
    // when id is set to 1 below.
    EXPECT_FALSE(read.hasBeenPersisted());
    read.id = 1;
    EXPECT_TRUE(read.hasBeenPersisted());
}


// The holder count is stored as a number; a stored value no int can hold
// reads as 0 instead of an undefined conversion, both sides of each limit.
TEST(DomainTables, AHolderCountOutsideTheIntRangeReadsAsZero) {
    // The table is searched by name, as a test that knows only table and column names would do it;
    // the ASSERT guards the use of the pointer.
    const TableInfo* info = nullptr;
    for (const auto* t : allTables())
        if (t->name() == "PageLayout") info = t;
    ASSERT_TRUE(info);
    const auto* column = info->find("numHolders");
    ASSERT_TRUE(column);
    const double nan = std::nan("");
    // Pairs of stored and expected numbers. 2147483647 is the largest 32-bit int and is kept, one
    // more gives 0; -2147483648 is kept, one less gives 0. NaN has its own case because every
    // ordering comparison with it is false, so a check for "too small or too large" alone would
    // let it through. 3.9 is in range and is cut to 3, not rounded.
    const std::vector<std::pair<double, double>> cases = {
        {2147483647.0, 2147483647.0}, {2147483648.0, 0},   {-2147483648.0, -2147483648.0},
        {-2147483649.0, 0},           {-1e300, 0},         {1e300, 0},
        {INFINITY, 0},                {nan, 0},            {3.9, 3},
    };
    for (const auto& [stored, read] : cases) {
        // A new record for each case, so that a value left by the case before cannot make this one
        // pass.
        auto record = info->create();
        column->write(*record, Value(stored));
        EXPECT_EQ(column->read(*record).toNumber(), read) << stored;
    }
}

}  // namespace
