/*
 * Builds databases in the form that older versions left behind, migrates them and checks the
 * schema, the kept rows and the event that ends the run. The files are written directly through
 * SQLite before openStorage() opens them and wires a MigratorImpl to the store, the property
 * store, a fake converter and a private event bus. A run ends with localDatabaseReady, or with
 * localDatabaseCheckRequired once the database has been replaced. After the second, this version
 * must be registered in the new database before migrate() is called again. StartupLoopTest joins
 * the installation check and the migrator over the bus to run that whole loop.
 */
#include "mobile/service/local/LocalStoreFixture.h"
#include "mobile/service/local/FailingCommits.h"

#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/MutablePropertyStoreImpl.h"
#include "mobile/service/local/migration/InstallationCheck.h"
#include "mobile/service/local/migration/InstallationRegistrar.h"
#include "mobile/service/local/migration/LegacyUrlConverter.h"
#include "mobile/service/local/migration/Migration.h"
#include "mobile/service/local/migration/Migrator.h"
#include "common/util/app/AppUtil.h"
#include "platform/core/EventDispatcher.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/CapturedDiagnostics.h"
#include "util/system/Platform.h"

using namespace local_test;
using mobile::service::local::migration::Migration;
using mobile::service::local::migration::MigratorImpl;
using platform::Value;
using util::system::Platform;

namespace {

// The tables a 5.0.0 database held, as far as the migrations touch them
// (the settings columns always held a value).
const char* kSchemaAt500 = R"SQL(
CREATE TABLE Installation (id INTEGER PRIMARY KEY, firstRunAt DATE, migratedAt DATE, softwareVersionString TEXT);
CREATE TABLE LayoutDictionary (id INTEGER PRIMARY KEY);
CREATE TABLE PageLayoutGroup (id INTEGER PRIMARY KEY, remoteId INTEGER);
CREATE TABLE DesignViewModel (id INTEGER PRIMARY KEY, remoteId INTEGER, productRemoteId INTEGER);
CREATE TABLE DesignHolder (id INTEGER PRIMARY KEY, designViewModelId INTEGER);
CREATE TABLE Embellishment (id INTEGER PRIMARY KEY);
CREATE TABLE Background (id INTEGER PRIMARY KEY);
CREATE TABLE Template (id INTEGER PRIMARY KEY);
CREATE TABLE TemplateXml (id INTEGER PRIMARY KEY);
CREATE TABLE LocalSetting (id INTEGER PRIMARY KEY, settingName TEXT, settingValue TEXT);
CREATE TABLE MutableProperty (id INTEGER PRIMARY KEY, attribute TEXT, entity TEXT, value TEXT);
CREATE TABLE Product (id INTEGER PRIMARY KEY, remoteId INTEGER, maincatCode TEXT, objId INTEGER, name TEXT);
CREATE TABLE AdditionalObjProdLk (id INTEGER PRIMARY KEY, objRemoteId INTEGER, productRemoteId INTEGER);
CREATE TABLE ProductPriceBreak (id INTEGER PRIMARY KEY, productRemoteId INTEGER, price REAL);
CREATE TABLE Album (id INTEGER PRIMARY KEY, customerId INTEGER, remoteId INTEGER, name TEXT);
CREATE TABLE AlbumImage (id INTEGER PRIMARY KEY, albumId INTEGER, albumRemoteId INTEGER, remoteId INTEGER,
  nativeUrl TEXT, mediaSource TEXT, externalSourceId TEXT, createdAt DATE, areDimensionsMaximum BOOLEAN);
CREATE TABLE Calendar (id INTEGER PRIMARY KEY, oldColumn TEXT);
CREATE TABLE Profile (id INTEGER PRIMARY KEY);
CREATE TABLE ProfileCategory (id INTEGER PRIMARY KEY);
CREATE TABLE Maincat (id INTEGER PRIMARY KEY, remoteId INTEGER, name TEXT);
CREATE TABLE StockQuery (id INTEGER PRIMARY KEY);
CREATE TABLE GeneralSettings (id INTEGER PRIMARY KEY, tradingHours TEXT NOT NULL DEFAULT '', kioskOrderDeliveryPrice REAL NOT NULL DEFAULT 0,
  kioskDeliveryChargeMethod TEXT NOT NULL DEFAULT '', smallImageSize INTEGER NOT NULL DEFAULT 0, mediumImageSize INTEGER NOT NULL DEFAULT 0, largeImageSize INTEGER NOT NULL DEFAULT 0,
  deliveryDataCapture TEXT NOT NULL DEFAULT '', currencySymbol TEXT NOT NULL DEFAULT '', tieredPricing BOOLEAN NOT NULL DEFAULT 0, appUpdateInterval INTEGER NOT NULL DEFAULT 0,
  registrationDataCapture TEXT NOT NULL DEFAULT '', dataExpiryInterval INTEGER NOT NULL DEFAULT 0, payAtStoreEnabled BOOLEAN NOT NULL DEFAULT 0, allowOnlineImage BOOLEAN NOT NULL DEFAULT 0,
  updateCheckInterval INTEGER NOT NULL DEFAULT 0, payAtStoreDeliveryEnabled BOOLEAN NOT NULL DEFAULT 0, currencyCode TEXT NOT NULL DEFAULT '', taxInclusive BOOLEAN NOT NULL DEFAULT 0,
  currencyDecimalPlaces INTEGER NOT NULL DEFAULT 0, currencySymbolRight BOOLEAN NOT NULL DEFAULT 0, deliveryUserGroupId INTEGER NOT NULL DEFAULT 0, showLowestPrice BOOLEAN NOT NULL DEFAULT 0,
  selectDeliveryFrom BOOLEAN NOT NULL DEFAULT 0, imageDir TEXT NOT NULL DEFAULT '', termsConditions TEXT NOT NULL DEFAULT '', localNetowrk TEXT NOT NULL DEFAULT '', ftpHost TEXT NOT NULL DEFAULT '',
  highResolutionImageDimension INTEGER NOT NULL DEFAULT 0, termsConditionsOff BOOLEAN NOT NULL DEFAULT 0, transferMethod TEXT NOT NULL DEFAULT '', deviceRestriction TEXT NOT NULL DEFAULT '',
  ftpUser TEXT NOT NULL DEFAULT '', extAlbumsRefreshInterval INTEGER NOT NULL DEFAULT 0, ftpPort INTEGER NOT NULL DEFAULT 0, guestDataCapture TEXT NOT NULL DEFAULT '', defaultCountryCode TEXT NOT NULL DEFAULT '',
  allowEvents BOOLEAN NOT NULL DEFAULT 0, deviceSelectionLimit INTEGER NOT NULL DEFAULT 0, termsConditionsLocale TEXT NOT NULL DEFAULT '', ftpPassword TEXT NOT NULL DEFAULT '', taxRate REAL NOT NULL DEFAULT 0,
  paypalEnabled BOOLEAN NOT NULL DEFAULT 0, paypalConfigEmailAccount TEXT NOT NULL DEFAULT '', paypalLiveUrl TEXT NOT NULL DEFAULT '', paypalReturnPath TEXT NOT NULL DEFAULT '',
  paypalCancelPath TEXT NOT NULL DEFAULT '', paypalNotifyPath TEXT NOT NULL DEFAULT '', vcsEnabled BOOLEAN NOT NULL DEFAULT 0, vcsUrl TEXT NOT NULL DEFAULT '', vcsReturnUrl TEXT NOT NULL DEFAULT '', vcsCancelUrl TEXT NOT NULL DEFAULT '',
  vcsErrorUrl TEXT NOT NULL DEFAULT '', dibsEnabled BOOLEAN NOT NULL DEFAULT 0, dibsUrl TEXT NOT NULL DEFAULT '', dibsReturnUrl TEXT NOT NULL DEFAULT '', dibsCancelUrl TEXT NOT NULL DEFAULT '', quickpayEnabled BOOLEAN NOT NULL DEFAULT 0,
  quickpayUrl TEXT NOT NULL DEFAULT '', quickpayReturnUrl TEXT NOT NULL DEFAULT '', quickpayCancelUrl TEXT NOT NULL DEFAULT '', quickpayErrorUrl TEXT NOT NULL DEFAULT '', quickpayV10Enabled BOOLEAN NOT NULL DEFAULT 0,
  quickpayV10Url TEXT NOT NULL DEFAULT '', quickpayV10ReturnUrl TEXT NOT NULL DEFAULT '', quickpayV10CancelUrl TEXT NOT NULL DEFAULT '', facebookApiKey TEXT NOT NULL DEFAULT '',
  facebookRedirectUrl TEXT NOT NULL DEFAULT '', loginByFacebook BOOLEAN NOT NULL DEFAULT 0, allowFacebookConnectivity BOOLEAN NOT NULL DEFAULT 0, instagramClientId TEXT NOT NULL DEFAULT '',
  instagramRedirectUrl TEXT NOT NULL DEFAULT '', allowInstagramConnectivity BOOLEAN NOT NULL DEFAULT 0, dropboxClientId TEXT NOT NULL DEFAULT '', dropboxRedirectUrl TEXT NOT NULL DEFAULT '',
  allowDropboxConnectivity BOOLEAN NOT NULL DEFAULT 0);
)SQL";

// The rows are picked so that the effect of a step can be counted. Product 50 exists and product
// 51 does not, so one of the two price breaks is an orphan. paypalEnabled is the one payment
// switch set to 1, which should give a single payment row. The image belongs to album 2, "online".
// localNetowrk has to be spelt as in the schema above.
const char* kDataAt500 = R"SQL(
INSERT INTO LocalSetting (settingName, settingValue) VALUES ('uploadAllowPause', 'true');
INSERT INTO Product (remoteId, maincatCode, name) VALUES (50, 'C', 'poster');
INSERT INTO ProductPriceBreak (productRemoteId, price) VALUES (50, 9.5);
INSERT INTO ProductPriceBreak (productRemoteId, price) VALUES (51, 1.0);
INSERT INTO Album (customerId, remoteId, name) VALUES (1, 0, 'temp');
INSERT INTO Album (customerId, remoteId, name) VALUES (1, 700, 'online');
INSERT INTO AlbumImage (albumId, albumRemoteId, remoteId, nativeUrl, mediaSource, areDimensionsMaximum)
  VALUES (2, 700, 33, 'file:a', 'device', 1);
INSERT INTO GeneralSettings (tradingHours, localNetowrk, ftpHost, paypalEnabled, paypalConfigEmailAccount,
  paypalLiveUrl, vcsEnabled, facebookApiKey, loginByFacebook, instagramClientId, dropboxClientId)
  VALUES ('9-5', 'lan', 'ftp.example', 1, 'pay@example', 'https://pay', 0, 'fbkey', 1, 'ig', 'db');
)SQL";

// A database as version `version` left it: the 5.0.0 schema with every
// migration step up to that version applied.
void buildDatabaseAt(const std::filesystem::path& file, const std::string& version) {
    // SQLite creates a missing file but not its folder.
    std::filesystem::create_directories(file.parent_path());
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(db.open(file, &e)) << e.details();
    ASSERT_TRUE(db.exec(kSchemaAt500, &e)) << e.details();
    ASSERT_TRUE(db.exec(kDataAt500, &e)) << e.details();
    common::data::SoftwareVersion v(version);
    for (const auto& step : Migration::getMigrations()) {
        // Steps come in rising order, so the first one newer than the wanted version ends the
        // loop. For "6.3.0" the steps 5.1.0, 5.2.0, 5.7.0 and 6.3.0 run and 6.7.0 stops it; for
        // "5.0.0" none runs.
        if (step.version().isGreaterThan(v)) break;
        for (const auto& sql : step.statements()) db.exec(sql, &e);
    }
}

// A migratedAt of 0 stands for an installation not yet migrated. firstRunAt gives the order, so
// the row with the greatest value, such as 200 against 100, is the current installation.
void addInstallation(const std::filesystem::path& file, const std::string& version, double firstRunAt,
                     double migratedAt) {
    platform::orm::SqliteDatabase db;
    platform::orm::DatabaseError e;
    ASSERT_TRUE(db.open(file, &e));
    ASSERT_TRUE(db.run("INSERT INTO Installation (firstRunAt, migratedAt, softwareVersionString) VALUES (?,?,?)",
                       {Value(static_cast<std::int64_t>(firstRunAt)), Value(static_cast<std::int64_t>(migratedAt)),
                        Value(version)},
                       nullptr, &e))
        << e.details();
}

std::vector<std::string> columnsOf(const std::filesystem::path& file, const std::string& table) {
    std::vector<std::string> out;
    for (auto& r : query(file, "PRAGMA table_info(" + table + ")")) out.push_back(r.get("name").toString());
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Takes the place of the photo library: it keeps each batch of addresses it was asked for and
// answers from a map that the test fills.
class FakeConverter : public mobile::service::local::migration::LegacyUrlConverter {
public:
    bool authorised = true;
    std::vector<std::vector<std::string>> calls;
    std::map<std::string, std::string> answers;
    bool isAuthorised() const override { return authorised; }
    void convert(const std::vector<std::string>& urls, Result onComplete) override {
        calls.push_back(urls);
        std::vector<std::optional<std::string>> out;
        for (auto& u : urls) {
            auto it = answers.find(u);
            // The answers match the addresses by position, so an unknown address still gets an
            // entry, an empty one.
            out.push_back(it == answers.end() ? std::nullopt : std::optional<std::string>(it->second));
        }
        // The answer is posted, so it arrives on a later turn and not inside convert(). The lambda
        // holds copies because the locals are gone by then.
        platform::FrameLoop::main().post([onComplete, out] { onComplete(out); });
    }
};

class MigratorTest : public LocalStoreTest {
protected:
    MigratorTest() {
        for (const char* type : {MigratorImpl::LOCAL_DATABASE_READY, MigratorImpl::LOCAL_DATABASE_CHECK_REQUIRED})
            bus.addEventListener(type, [this](platform::Event& e) { events.push_back(e.type()); });
    }
    void TearDown() override {
        // The migrator works on a store it does not own, so it has to go before the base class
        // closes that store.
        migrator.reset();
        LocalStoreTest::TearDown();
        // The simulated platform and the descriptor outlive a single test, so both are put back,
        // or an iOS test would change the tests that run after it.
        Platform::simulatePlatform(Platform::LINUX);
        common::util::app::AppUtil::setDescriptor(std::nullopt);
    }

    // Unlike open(), this stops before initialise(): the migrator must find the old tables as they
    // were, and the store is initialised in the course of the migration.
    void openStorage() {
        store = makeStore();
        std::optional<bool> opened;
        store->createStorage([&](bool ok) { opened = ok; });
        until([&] { return opened.has_value(); });
        // The fixture's unique_ptr stays the owner. The deleter does nothing, so the store is not
        // deleted twice, but shared does not keep it alive either and has to be made again after
        // each close().
        shared = std::shared_ptr<mobile::service::local::LocalDataStore>(store.get(), [](auto*) {});
        app = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
        propertyStore = std::make_shared<mobile::service::local::MutablePropertyStoreImpl>(shared, tableNamed("MutableProperty"));
        migrator = std::make_unique<MigratorImpl>(shared, raw ? raw : shared, app, propertyStore, converter, bus);
    }

    void migrateAndWait() {
        // Clears the events of an earlier run, which would otherwise end the wait at once.
        events.clear();
        migrator->migrate();
        until([&] { return !events.empty(); });
        // The event may come while writes are still queued; they must be done before query() reads
        // the file over its own connection.
        settle();
    }

    std::shared_ptr<mobile::service::local::LocalDataStore> shared;
    // While this is null, openStorage() gives the migrator the store itself for raw statements.
    std::shared_ptr<mobile::service::local::RawDataManipulator> raw;
    std::shared_ptr<mobile::service::local::ApplicationPropertiesImpl> app;
    std::shared_ptr<mobile::service::local::MutablePropertyStoreImpl> propertyStore;
    std::shared_ptr<FakeConverter> converter = std::make_shared<FakeConverter>();
    platform::EventDispatcher bus;
    std::unique_ptr<MigratorImpl> migrator;
    std::vector<std::string> events;
};

TEST_F(MigratorTest, FromEveryListedVersionTheDatabaseReachesTheCurrentForm) {
    for (const char* version : {"5.0.0", "5.1.0", "5.2.0", "5.7.0", "6.3.0", "6.7.0", "6.9.0", "7.0.0", "7.1.0",
                                "7.3.0", "7.4.0", "7.7.0"}) {
        SCOPED_TRACE(version);
        // The store has to let go of the file before the folder is emptied for the next version.
        close();
        std::filesystem::remove_all(tmp / "storage");
        buildDatabaseAt(localFile(), version);
        addInstallation(localFile(), version, 100, 100);
        // 18.5.0 ran last and is not migrated, so it is the current installation, and the row
        // above tells where the migration starts.
        addInstallation(localFile(), "18.5.0", 200, 0);
        openStorage();
        test_support::CapturedDiagnostics diags;
        migrateAndWait();
        EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseReady"}));
        // A step of the version migrated from already ran in that version:
        // running it again fails (a column added twice) or changes kept rows.
        EXPECT_FALSE(diags.anyContains("SQLError during migrations")) << diags.all();
        auto gs = columnsOf(localFile(), "GeneralSettings");
        EXPECT_TRUE(has(gs, "localNetowrk"));
        EXPECT_TRUE(has(gs, "orderSurcharge"));
        EXPECT_TRUE(has(gs, "imageStorageType"));
        EXPECT_FALSE(has(gs, "ftpHost"));
        EXPECT_FALSE(has(gs, "paypalEnabled"));
        EXPECT_FALSE(has(gs, "ftpPassive"));
        auto settings = query(localFile(), "SELECT tradingHours, localNetowrk FROM GeneralSettings");
        ASSERT_EQ(settings.size(), 1u);
        EXPECT_EQ(settings[0].get("localNetowrk").toString(), "lan");
        auto payments = query(localFile(), "SELECT code, accountEmail, paymentUrl FROM PaymentConfig");
        // Only PayPal is switched on in kDataAt500, so one row is expected. Depending on the
        // version, it was written by buildDatabaseAt() or by the migrator, and the result has to
        // be the same.
        ASSERT_EQ(payments.size(), 1u);
        EXPECT_EQ(payments[0].get("code").toString(), "PayPal");
        EXPECT_EQ(payments[0].get("accountEmail").toString(), "pay@example");
        auto social = query(localFile(), "SELECT sourceId, clientId, ssoEnabled FROM SocialIntegrationConfig ORDER BY id");
        // One row each for the Facebook, Instagram and Dropbox settings; ordered by id, the
        // Facebook key is at index 0 and dropbox at index 2.
        ASSERT_EQ(social.size(), 3u);
        EXPECT_EQ(social[0].get("clientId").toString(), "fbkey");
        EXPECT_EQ(social[2].get("sourceId").toString(), "dropbox");
        EXPECT_TRUE(query(localFile(), "SELECT name FROM sqlite_master WHERE name IN ('StockQuery','LocalSetting',"
                                       "'GeneralSettings_old','Profile')")
                        .empty());
        EXPECT_EQ(query(localFile(), "SELECT price FROM ProductPriceBreak").size(), 1u)
            << "breaks without their product went in 5.7.0";
        auto installs = query(localFile(), "SELECT migratedAt FROM Installation ORDER BY firstRunAt DESC");
        // Sorted by firstRunAt downwards, row 0 is 18.5.0, which was written with migratedAt 0.
        EXPECT_GT(installs[0].get("migratedAt").toNumber(), 0) << "the current installation is migrated";
    }
}

TEST_F(MigratorTest, ThePreviousInstallationIsTheLatestMigratedOrElseTheEarliest) {
    // In the first case 7.4.0 is the only migrated row, so the newer 7.7.0 is passed over. In the
    // second none is migrated and the earliest, 6.2.0, is taken. In the third two are migrated and
    // the later of them, 5.1.0, wins.
    struct Case {
        std::vector<std::pair<std::string, bool>> installations;  // latest first, migrated?
        std::string from;
    } cases[] = {
        {{{"7.8.0", false}, {"7.7.0", false}, {"7.4.0", true}}, "7.4.0"},
        {{{"8.0.0", false}, {"7.0.0", false}, {"6.2.0", false}}, "6.2.0"},
        {{{"8.0.0", false}, {"5.1.0", true}, {"5.0.0", true}}, "5.1.0"},
    };
    for (const auto& c : cases) {
        close();
        std::filesystem::remove_all(tmp / "storage");
        // The version need not be that of a step: for 6.2.0 the build stops after 5.7.0.
        buildDatabaseAt(localFile(), c.from);
        double t = 1000;
        // t counts down from 1000, so the first installation listed gets the latest date. The 5 is
        // just a date other than 0.
        for (const auto& [v, migrated] : c.installations) addInstallation(localFile(), v, t--, migrated ? 5 : 0);
        openStorage();
        test_support::CapturedDiagnostics diags;
        migrateAndWait();
        EXPECT_TRUE(diags.anyContains("Migrating from version: " + c.from)) << diags.all();
        EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseReady"}));
    }
}

TEST_F(MigratorTest, AnUnsupportedDatabaseIsMovedAsideAndTheStartUpChecksAgain) {
    for (const char* version : {"4.9.3", ""}) {
        SCOPED_TRACE(version);
        close();
        std::filesystem::remove_all(tmp / "storage");
        // The tables have the supported 5.0.0 form both times, so it is the Installation rows
        // alone that make the database unsupported.
        buildDatabaseAt(localFile(), "5.0.0");
        // Without this row 18.5.0 is the only installation and there is no earlier version to
        // migrate from.
        if (*version) addInstallation(localFile(), version, 100, 100);
        addInstallation(localFile(), "18.5.0", 200, 0);
        openStorage();
        migrateAndWait();
        EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseCheckRequired"}));
        int aside = 0;
        for (auto& e : std::filesystem::directory_iterator(tmp / "storage")) aside += e.path().extension() == ".aside";
        EXPECT_EQ(aside, 1) << "the old database is kept, not deleted";
        // LocalSetting belongs to the 5.0.0 schema, so finding no columns for it shows that the
        // old file is no longer in use.
        EXPECT_EQ(columnsOf(localFile(), "LocalSetting").size(), 0u) << "a new database is in place";
        // The check registers this version on the new database; migrating again takes it as new.
        mobile::service::local::migration::InstallationRegistrarImpl registrar(shared, app, tableNamed("Installation"));
        registrar.registerInstallation(common::util::date::Date(0));
        // The registered row must be written before migrate() looks up the installations.
        settle();
        migrateAndWait();
        EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseReady"}));
        EXPECT_TRUE(store->isInitialised());
    }
}

TEST_F(MigratorTest, AFailedCommitReplacesTheDatabaseFromTheSeedAndNeverLoops) {
    // Seed and local file are built at different versions so that the columns reveal which of them
    // is in place: the 7.7.0 form has no ftpHost.
    buildDatabaseAt(seedFile(), "7.7.0");
    addInstallation(seedFile(), "7.7.0", 50, 50);
    buildDatabaseAt(localFile(), "7.0.0");
    addInstallation(localFile(), "7.0.0", 100, 100);
    addInstallation(localFile(), "18.5.0", 200, 0);
    openStorage();
    // The wrapper needs the store that openStorage() has just made, so it can't be set beforehand,
    // and the migrator is built a second time to use it.
    raw = std::make_shared<local_test::FailingCommits>(shared);
    migrator = std::make_unique<MigratorImpl>(shared, raw, app, propertyStore, converter, bus);
    migrateAndWait();
    EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseCheckRequired"}));
    EXPECT_TRUE(has(columnsOf(localFile(), "GeneralSettings"), "localNetowrk"));
    EXPECT_FALSE(has(columnsOf(localFile(), "GeneralSettings"), "ftpHost")) << "the seed (7.7.0) is in place";
    mobile::service::local::migration::InstallationRegistrarImpl registrar(shared, app, tableNamed("Installation"));
    registrar.registerInstallation(common::util::date::Date(0));
    settle();
    migrateAndWait();  // fails to commit again: goes on rather than loop
    // Another localDatabaseCheckRequired would start check and migration over again, with the same
    // failure each time; ready is what ends it.
    EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseReady"}));
}

TEST_F(MigratorTest, OnIosDevicePhotoAddressesAreConvertedOnceAndSharedAddressesSentOnce) {
    Platform::simulatePlatform(Platform::IOS);
    buildDatabaseAt(localFile(), "6.9.0");
    {
        platform::orm::SqliteDatabase db;
        platform::orm::DatabaseError e;
        ASSERT_TRUE(db.open(localFile(), &e));
        // Together with the row from kDataAt500 there are five device photos with three different
        // addresses: file:a three times, file:b and file:gone once each. The facebook row is no
        // device photo and must keep its address.
        db.exec("INSERT INTO AlbumImage (albumId, nativeUrl, mediaSource, areDimensionsMaximum) VALUES "
                "(1, 'file:a', 'device', 1), (1, 'file:b', 'device', 1), (1, 'file:a', 'device', 1), "
                "(1, 'file:gone', 'device', 1), (1, 'social', 'facebook', 1)",
                &e);
    }
    addInstallation(localFile(), "6.9.0", 100, 100);
    addInstallation(localFile(), "18.5.0", 200, 0);
    // file:gone is left out, so the converter answers it with an empty entry.
    converter->answers = {{"file:a", "ph://A"}, {"file:b", "ph://B"}};
    openStorage();
    migrateAndWait();
    EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseReady"}));
    ASSERT_EQ(converter->calls.size(), 1u);
    // Each address is sent once, in the order of its first appearance, and "social" is not sent.
    EXPECT_EQ(converter->calls[0], (std::vector<std::string>{"file:a", "file:b", "file:gone"}));
    std::vector<std::string> urls;
    // Five rows are expected for album 1, though one of the five inserted above is removed. The
    // first is the row from kDataAt500, written with albumId 2, so the test also relies on the
    // migration having moved it to album 1.
    for (auto& r : query(localFile(), "SELECT nativeUrl FROM AlbumImage WHERE albumId=1 ORDER BY id"))
        urls.push_back(r.get("nativeUrl").toString());
    // The photo with no converted address goes; the others share theirs.
    EXPECT_EQ(urls, (std::vector<std::string>{"ph://A", "ph://A", "ph://B", "ph://A", "social"}));
}

TEST_F(MigratorTest, WithoutPhotoLibraryAccessTheRowsStayAndTheConversionIsPending) {
    Platform::simulatePlatform(Platform::IOS);
    buildDatabaseAt(localFile(), "6.9.0");
    addInstallation(localFile(), "6.9.0", 100, 100);
    addInstallation(localFile(), "18.5.0", 200, 0);
    converter->authorised = false;
    openStorage();
    migrateAndWait();
    EXPECT_TRUE(converter->calls.empty());
    // Having no access is not the same as having no converted address: the row must stay, because
    // its photo may still be converted later.
    EXPECT_EQ(query(localFile(), "SELECT id FROM AlbumImage WHERE mediaSource='device'").size(), 1u);
    EXPECT_EQ(propertyStore->getProperty("Migration", "legacyUrlConversionPending"), std::optional<std::string>("true"));
    bool loaded = false;
    // The flag was seen through the property store just above. Loading the properties and querying
    // the file then shows that it was also written, and as one row only.
    propertyStore->load([&] { loaded = true; });
    until([&] { return loaded; });
    settle();
    EXPECT_EQ(query(localFile(), "SELECT value FROM MutableProperty WHERE entity='Migration'").size(), 1u);
    converter->authorised = true;
    converter->answers = {{"file:a", "ph://A"}};
    bool done = false;
    // Picks up the postponed conversion outside a migration, now that access is given.
    migrator->convertPendingLegacyUrls([&] { done = true; });
    until([&] { return done; });
    settle();
    EXPECT_EQ(query(localFile(), "SELECT nativeUrl FROM AlbumImage")[0].get("nativeUrl").toString(), "ph://A");
    // The property is set to "false" and not removed.
    EXPECT_EQ(propertyStore->getProperty("Migration", "legacyUrlConversionPending"), std::optional<std::string>("false"));
}

TEST_F(MigratorTest, OnAndroidNoAddressIsConverted) {
    Platform::simulatePlatform(Platform::ANDROID);
    buildDatabaseAt(localFile(), "6.9.0");
    addInstallation(localFile(), "6.9.0", 100, 100);
    addInstallation(localFile(), "18.5.0", 200, 0);
    openStorage();
    migrateAndWait();
    // kDataAt500 holds a device photo and the converter is authorised by default, so the platform
    // alone is what prevents the call.
    EXPECT_TRUE(converter->calls.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"localDatabaseReady"}));
}

TEST(MigrationTest, TwelveStepsInOrderWithTheStatementsAsShipped) {
    auto steps = Migration::getMigrations();
    std::vector<std::string> versions;
    for (auto& s : steps) versions.push_back(s.version().toString());
    EXPECT_EQ(versions, (std::vector<std::string>{"5.1.0", "5.2.0", "5.7.0", "6.3.0", "6.7.0", "6.9.0", "7.0.0", "7.1.0",
                                                  "7.3.0", "7.4.0", "7.7.0", "18.4.0"}));
    // The indexes follow the list above: 8 is 7.3.0 and 10 is 7.7.0. A step inserted earlier in
    // the list would shift them.
    EXPECT_EQ(steps[8].statements().size(), 19u);
    EXPECT_EQ(steps[10].statements().size(), 4u);
    // Index 2 is 5.7.0. The search is exact, so the two spaces after UNION are part of the text
    // and must not be tidied.
    EXPECT_NE(steps[2].statements()[9].find("UNION  ALL SELECT 0"), std::string::npos);
}

}  // namespace

namespace {

// The start-up's storage steps: check, migrate on demand, check again after
// a replacement, until the database is ready.
class StartupLoopTest : public MigratorTest {
protected:
    // Returns 0 if the database never got ready, otherwise 1 plus the number of replacements: 1
    // for a direct start, 2 after one replacement. The listeners refer to locals of this call and
    // stay on the bus, so run it once per test.
    int runStartup() {
        auto registrar = std::make_shared<mobile::service::local::migration::InstallationRegistrarImpl>(
            shared, app, tableNamed("Installation"));
        mobile::service::local::migration::InstallationCheck check(shared, registrar, app, bus);
        int steps = 0;
        bool ready = false;
        bus.addEventListener(mobile::service::local::migration::InstallationCheck::CURRENT_INSTALLATION_REQUIRES_MIGRATION,
                             [&](platform::Event&) { migrator->migrate(); });
        bus.addEventListener(MigratorImpl::LOCAL_DATABASE_CHECK_REQUIRED, [&](platform::Event&) { check.check(); });
        bus.addEventListener(MigratorImpl::LOCAL_DATABASE_READY, [&](platform::Event&) { ready = true; });
        // The listeners must be in place first, since the events of this check drive everything
        // that follows.
        check.check();
        // The limit makes a start-up that goes round for ever end as a failure and not as a
        // hanging test.
        for (; steps < 20000 && !ready; ++steps) platform::FrameLoop::main().turn(false);
        settle();
        return ready ? 1 + static_cast<int>(std::count(events.begin(), events.end(), "localDatabaseCheckRequired")) : 0;
    }
};

TEST_F(StartupLoopTest, ANewDatabaseRegistersThisVersionAsMigrated) {
    // The descriptor supplies the version that the check registers, so it is set before the
    // start-up runs.
    common::util::app::AppUtil::setDescriptor(
        "<application xmlns=\"http://ns.adobe.com/air/application/33.1\"><versionNumber>18.5.0</versionNumber></application>");
    openStorage();
    EXPECT_EQ(runStartup(), 1);
    auto rows = query(localFile(), "SELECT softwareVersionString, migratedAt FROM Installation");
    // With no database and no seed there is nothing to migrate from, yet the one row must carry a
    // migration date, so that the next start does not take this version for one still to be
    // migrated.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].get("softwareVersionString").toString(), "18.5.0");
    EXPECT_GT(rows[0].get("migratedAt").toNumber(), 0);
}

TEST_F(StartupLoopTest, AnUpgradeMigratesTheKeptDatabase) {
    common::util::app::AppUtil::setDescriptor(
        "<application xmlns=\"http://ns.adobe.com/air/application/33.1\"><versionNumber>18.5.0</versionNumber></application>");
    buildDatabaseAt(localFile(), "7.4.0");
    // Only the old installation is written by hand; unlike in the tests that call migrate()
    // directly, the row for 18.5.0 comes from the check.
    addInstallation(localFile(), "7.4.0", 100, 100);
    openStorage();
    EXPECT_EQ(runStartup(), 1) << "ready without a replacement";
    EXPECT_FALSE(has(columnsOf(localFile(), "GeneralSettings"), "ftpHost"));
    // These are the two albums of kDataAt500, "temp" and "online".
    EXPECT_EQ(query(localFile(), "SELECT name FROM Album").size(), 2u) << "the user's albums survive the upgrade";
}

TEST_F(StartupLoopTest, ASeedWithoutInstallationsEndsReadyAfterOneReplacement) {
    common::util::app::AppUtil::setDescriptor(
        "<application xmlns=\"http://ns.adobe.com/air/application/33.1\"><versionNumber>18.5.0</versionNumber></application>");
    // 18.4.0 is the last step, so the tables are already in their current form. What the seed
    // lacks is an Installation row, and so a version to migrate from.
    buildDatabaseAt(seedFile(), "18.4.0");
    openStorage();
    EXPECT_EQ(runStartup(), 2) << "replaced once, then taken as new";
    EXPECT_TRUE(store->isInitialised());
}

}  // namespace
