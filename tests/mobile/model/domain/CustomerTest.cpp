/*
 * Checks customers, the tokens they store and their addresses. Promotions, clones and registration
 * records are tested on plain objects, while the StoredTokens fixture sends tokens through the
 * customer table's columns: reading a column gives the protected text, writing one turns it back
 * into the plain token. The key file, the key keeper and the guest email domain are static
 * settings shared between tests, so they are put back after use. Setting the key file again, even
 * to the same path, stands for a new start of the program.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/StoredCredential.h"
#include "mobile/model/transient/Address.h"
#include "support/ScopedTempFolder.h"

namespace {

using common::util::crypt::Obfuscator;
using mobile::model::domain::Customer;
using mobile::model::domain::CustomerPreference;
using mobile::model::domain::Promotion;
using mobile::model::domain::StoredCredential;
using mobile::model::transient::Address;
using platform::Value;

// The second constructor argument stays empty, so promotions in these tests differ by id and code
// alone.
std::shared_ptr<Promotion> promo(int id, std::string code) {
    return std::make_shared<Promotion>(id, "", std::move(code));
}

// Keeps the list's order, so a single comparison checks both which promotions are listed and
// where. The entries must not be null.
std::vector<std::string> codes(const std::vector<std::shared_ptr<Promotion>>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p->getPromoCode());
    return out;
}

TEST(CustomerPromotions, AddingAListedPromotionReplacesItInPlace) {
    Customer c;
    c.addManualPromotion(promo(1, "A"));
    c.addManualPromotion(promo(2, "B"));
    // Id 1 is already listed, so its entry becomes A2 in first place and the list stays at two.
    // Appending would give A, B, A2, and removing first and then appending would give B, A2.
    c.addManualPromotion(promo(1, "A2"));
    EXPECT_EQ(codes(c.getManualPromotion()), (std::vector<std::string>{"A2", "B"}));
    // Nothing listed has id 3, so the removal changes nothing and raises no error.
    c.removeManualPromotion(promo(3, "X"));
    EXPECT_EQ(codes(c.getManualPromotion()), (std::vector<std::string>{"A2", "B"}));
    // The match is by id: this is a different object with an empty code, yet it takes A2 out.
    c.removeManualPromotion(promo(1, ""));
    EXPECT_EQ(codes(c.getManualPromotion()), (std::vector<std::string>{"B"}));
    c.setExcludePromotion({promo(4, "E")});
    // One call empties both the manual and the excluded list.
    c.resetPromotions();
    EXPECT_TRUE(c.getManualPromotion().empty());
    EXPECT_TRUE(c.getExcludePromotion().empty());
}

TEST(CustomerCopies, ACloneKeepsTheRowAndDetailsButNotTitleLoginOrLink) {
    Customer c(12, "a@b.c", "Ann", "Lee", true, "04", "03", "R9", "crypt");
    // The 12 given here is the remote id, while id is a separate number set to 3 below. They
    // differ so that a clone mixing them up would fail.
    c.id = 3;
    c.title = "Dr";
    c.loggedInAt = common::util::date::Date(5000);
    c.facebookLinked = true;
    c.facebookAccessToken = "fbtoken";
    c.dropboxUserId = "dbx";
    c.loginId = "ann";
    c.isGuest = true;
    c.birthdate = "1990-01-01 00:00:00";
    c.addManualPromotion(promo(1, "A"));
    const auto copy = c.clone();
    EXPECT_EQ(copy->id, 3);
    EXPECT_EQ(copy->getRemoteId(), 12);
    EXPECT_EQ(copy->emailAddress, "a@b.c");
    EXPECT_EQ(copy->cryptedPassword, "crypt");
    EXPECT_EQ(copy->facebookAccessToken, "fbtoken");
    EXPECT_EQ(copy->dropboxUserId, "dbx");
    EXPECT_EQ(copy->loginId, "ann");
    EXPECT_TRUE(copy->isGuest);
    EXPECT_EQ(copy->birthdate, "1990-01-01 00:00:00");
    // The title, login time, link flag and promotion were all set on the source, so their empty
    // values here show that clone leaves them out. The link flag goes although the access token
    // stays, so a copy does not count as linked.
    EXPECT_EQ(copy->title, "");
    EXPECT_FALSE(copy->loggedInAt.has_value());
    EXPECT_FALSE(copy->facebookLinked);
    EXPECT_TRUE(copy->getManualPromotion().empty());
    // A third number, apart from the row's id and the remote id: it is 0 although those are 3 and
    // 12.
    EXPECT_EQ(copy->customerId, 0);
}

TEST(CustomerRecords, TheRegistrationRecordCarriesTheDetails) {
    Customer c(0, "a@b.c", "Ann", "Lee", true, "04", "03", "R9", "crypt");
    c.title = "Ms";
    c.loginId = "ann";
    c.business = "Shop";
    const Value vo = c.toRegistrationVO();
    // The whole text is compared, so the order of the keys counts as well as their values. Details
    // that were not set are written as empty strings, and the marketing choice is the number 1,
    // not true.
    EXPECT_EQ(vo.toJsonText(),
              R"({"LOGIN_ID":"ann","TITLE":"Ms","EMAIL":"a@b.c","PASS_WORD":"crypt","FIRST_NAME":"Ann",)"
              R"("LAST_NAME":"Lee","PHONE":"03","MOBILE":"04","ACCEPT_MARKETING":1,"FAX":"","BUSINESS":"Shop",)"
              R"("ABN_ACN_NO":"","REWARD_NUMBER":"R9","BIRTHDATE":""})");
    // With no address set the key is absent altogether, unlike the unset details above, which are
    // present and empty.
    EXPECT_FALSE(vo.has("ADDRESS"));
    c.marketingOptIn = false;
    // The record is built from the fields at the time of the call, so the changed choice shows as
    // 0.
    EXPECT_EQ(c.toRegistrationVO()["ACCEPT_MARKETING"].toInt(), 0);
}

TEST(CustomerRecords, GuestsAndSocialUsers) {
    // The leading space is part of a guest's name. Both names must be written so: "guest" without
    // the space fails below, and so does " guest" with the last name Lee.
    Customer guest(0, "x1@guest.example", " guest", " guest");
    EXPECT_TRUE(guest.isGuestName());
    EXPECT_FALSE(guest.isGuestEmailAddress());  // no domain configured
    // The domain is static, so it applies at once to the guest built before it was set. It is
    // cleared again after the check, or it would carry over into later tests.
    Customer::setGuestEmailDomain("@guest.example");
    EXPECT_TRUE(guest.isGuestEmailAddress());
    Customer::setGuestEmailDomain("");
    EXPECT_FALSE(Customer(0, "", "guest", "guest").isGuestName());
    EXPECT_FALSE(Customer(0, "", " guest", "Lee").isGuestName());

    Customer social;
    social.setSocialAccessToken("facebook", "tok");
    // The network's name chooses the field, so "instagram" lands in instagramUserId.
    social.setSocialUserId("instagram", "ig");
    EXPECT_EQ(social.instagramUserId, "ig");
    EXPECT_EQ(social.getSocialAccessToken("facebook"), "tok");
    // Holding a token and a user id is not enough. The link flag makes this a social user, and the
    // guest flag then overrules the link.
    EXPECT_FALSE(social.isSocialUser());
    social.facebookLinked = true;
    EXPECT_TRUE(social.isSocialUser());
    social.isGuest = true;
    EXPECT_FALSE(social.isSocialUser());
    // An unknown network name throws instead of giving an empty id, so a misspelt name cannot pass
    // for an unlinked one.
    EXPECT_THROW(social.getSocialUserId("flickr"), std::invalid_argument);
}

TEST(CustomerRecords, PreferencesReadNameCustomerAndValue) {
    // The text is the name, the customer in brackets, then the value after a colon.
    EXPECT_EQ(CustomerPreference(3, "deliveryAddressId", "-1").toString(), "deliveryAddressId[3]:-1");
    const auto& defaults = CustomerPreference::PREFERENCES();
    // Defaults are held as texts, so a number reads "-1" and a flag reads "false".
    EXPECT_EQ(defaults.size(), 5u);
    EXPECT_EQ(defaults.at("logisticPickupStoreId"), "-1");
    EXPECT_EQ(defaults.at("orderUploadManuallyPaused"), "false");
}

// Gives each test a key path in a temporary folder of its own. The store folder in that path is
// not made here, so the first use of the key has to create it.
class StoredTokens : public ::testing::Test {
protected:
    void SetUp() override { StoredCredential::setKeyFile(folder / "store/credentials.key"); }
    // These settings are static and would outlive the test. TearDown runs before the fixture's
    // members are destroyed, so they are cleared while the folder still exists.
    void TearDown() override {
        StoredCredential::setKeyKeeper(std::nullopt);
        StoredCredential::setKeyFile(std::nullopt);
    }

    // Reads the value through the column's definition, so a token comes out in its stored form;
    // load goes the other way. The result of find is used directly, so the name must be one of the
    // table's columns.
    Value stored(const Customer& c, const char* column) { return Customer::table().find(column)->read(c); }
    void load(Customer& c, const char* column, Value v) { Customer::table().find(column)->write(c, v); }

    test_support::ScopedTempFolder folder;
};

TEST_F(StoredTokens, TokensAreStoredProtectedAndReadBackPlain) {
    Customer c;
    c.facebookAccessToken = "EAAB-secret";
    c.dropboxAccessToken = "dbx-secret";
    for (const char* column : {"facebookAccessToken", "dropboxAccessToken"}) {
        const std::string text = stored(c, column).asText();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(text.rfind("enc1:", 0), 0u) << column;
        EXPECT_EQ(text.find("secret"), std::string::npos) << column;
    }
    // Protecting the same token twice gives two different texts. Stored texts therefore cannot be
    // compared to see whether a token has changed; the plain values must be.
    EXPECT_NE(stored(c, "facebookAccessToken").asText(), stored(c, "facebookAccessToken").asText());
    Customer back;
    load(back, "facebookAccessToken", stored(c, "facebookAccessToken"));
    EXPECT_EQ(back.facebookAccessToken, "EAAB-secret");
    // An empty token is stored as empty text, without the prefix.
    EXPECT_EQ(stored(Customer(), "instagramAccessToken").asText(), "");

    struct stat info {};
    ASSERT_EQ(::stat((folder / "store/credentials.key").c_str(), &info), 0);
    // The mask drops the file type bits. What is left must be reading and writing for the owner
    // and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(StoredTokens, PlainTokensStoredEarlierAreStillReadAndTheKeyIsKept) {
    Customer c;
    // Without the "enc1:" prefix the text is taken to be the token itself.
    load(c, "instagramAccessToken", Value("IGQV-plain"));
    EXPECT_EQ(c.instagramAccessToken, "IGQV-plain");
    c.externalAuthToken = "ext";
    // Protected under the key as it is now. Were a new key made when the path is set again,
    // instead of the existing one being read, this text would no longer open.
    const Value protectedText = stored(c, "externalAuthToken");
    StoredCredential::setKeyFile(folder / "store/credentials.key");  // read the same key anew
    load(c, "externalAuthToken", protectedText);
    EXPECT_EQ(c.externalAuthToken, "ext");
}

TEST_F(StoredTokens, AnUnreadableProtectedTokenIsDroppedWithoutLoggingIt) {
    // Created before the loads, so that the checks at the end see the warnings they cause.
    mobile_model_test::LoggedWarnings log;
    Customer c;
    // The prefix claims a protected value, but @ and - are not in the standard base64 alphabet.
    // The field ends up empty instead of holding the raw text.
    load(c, "facebookAccessToken", Value("enc1:@@not-base64@@"));
    EXPECT_EQ(c.facebookAccessToken, "");
    StoredCredential::setKeyFile(folder / "other.key");
    c.facebookAccessToken = "EAAB-secret";
    Customer other;
    // Made under the key in other.key, then read below under the one in store/credentials.key.
    const Value text = stored(c, "facebookAccessToken");
    StoredCredential::setKeyFile(folder / "store/credentials.key");
    load(other, "facebookAccessToken", text);
    EXPECT_NE(other.facebookAccessToken, "EAAB-secret");  // another installation's key
    // The log must tell that reading failed without quoting any of the token, hence the second
    // check for its first letters.
    EXPECT_TRUE(log.anyContains("could not be read"));
    EXPECT_FALSE(log.anyContains("EAAB"));
}

// Gives the permission bits of the path itself: lstat does not follow a link, so a link would show
// its own mode. If the call fails, the test is marked failed and the zeroed struct yields 0, which
// matches none of the modes expected here.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// The key is readable by the user alone: a new one in a private folder, one
// an earlier version left open to others narrowed with a warning and still
// read, a key file that is a link to elsewhere not used at all.
TEST_F(StoredTokens, TheKeyAndItsFolderAreKeptReadableByTheUserAlone) {
    const auto store = folder / "store";
    const auto key = store / "credentials.key";
    Customer c;
    c.facebookAccessToken = "EAAB-secret";
    // This first use of the key creates both the key file and its folder. The text is kept to
    // prove later that the key stayed the same.
    const Value text = stored(c, "facebookAccessToken");
    EXPECT_EQ(modeOf(store), 0700u);
    EXPECT_EQ(modeOf(key), 0600u);

    ::chmod(store.c_str(), 0755);
    ::chmod(key.c_str(), 0644);
    {
        mobile_model_test::LoggedWarnings log;
        // Setting the path again makes the next check look at the file and the folder afresh, now
        // that both have been opened up.
        StoredCredential::setKeyFile(key);
        EXPECT_TRUE(StoredCredential::checkKey());
        EXPECT_TRUE(log.anyContains("folder was open to others"));
        EXPECT_TRUE(log.anyContains("key file was open to others"));
    }
    EXPECT_EQ(modeOf(store), 0700u);
    EXPECT_EQ(modeOf(key), 0600u);
    Customer back;
    // The text from before the modes were changed still opens, so narrowing kept the key and did
    // not replace it.
    load(back, "facebookAccessToken", text);
    EXPECT_EQ(back.facebookAccessToken, "EAAB-secret");

    const auto elsewhere = folder / "linked";
    std::filesystem::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    // The folder is private and the link leads to a key that works, so being a link is the one
    // reason left for refusing it.
    std::filesystem::create_symlink(key, elsewhere / "credentials.key");
    StoredCredential::setKeyFile(elsewhere / "credentials.key");
    EXPECT_FALSE(StoredCredential::checkKey());
    // With no usable key the column gives empty text; the plain token is not stored in its place.
    EXPECT_EQ(stored(c, "facebookAccessToken").asText(), "") << "not kept rather than kept under a borrowed key";
}

// A first start in a fresh home makes the key's folder 0700 and the key file
// 0600 from the start: no warning of what it has just made itself.
TEST_F(StoredTokens, AFirstStartMakesTheFolderAndTheKeyPrivateWithoutAWarning) {
    // None of these folders exists yet, so the whole path has to be made along with the key.
    const auto store = folder / "fresh" / "home" / "store";
    mobile_model_test::LoggedWarnings log;
    StoredCredential::setKeyFile(store / "credentials.key");
    ASSERT_TRUE(StoredCredential::checkKey());
    EXPECT_EQ(modeOf(store), 0700u);
    EXPECT_EQ(modeOf(store / "credentials.key"), 0600u);
    EXPECT_FALSE(log.anyContains("open to others"));
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

// A storage folder that is a link of the user's (a home whose
// ~/.local/share lives on another disk) is followed: the folder it names is
// checked (narrowed here) and holds the key, which is read at the next start.
TEST_F(StoredTokens, AStorageFolderThatIsALinkToAFolderOfTheUsersIsFollowed) {
    const auto disk = folder / "disk" / "store";
    // The mode of a folder made this way depends on the umask, so the chmod that follows sets 0755
    // for certain.
    std::filesystem::create_directories(disk);
    ::chmod(disk.c_str(), 0755);
    std::filesystem::create_directories(folder / "home");
    std::filesystem::create_directory_symlink(disk, folder / "home" / "store");
    const auto key = folder / "home" / "store" / "credentials.key";
    StoredCredential::setKeyFile(key);
    ASSERT_TRUE(StoredCredential::checkKey());
    // Asked of the real folder, because modeOf does not follow links and home/store would report
    // the link's own mode.
    EXPECT_EQ(modeOf(disk), 0700u);
    EXPECT_EQ(modeOf(disk / "credentials.key"), 0600u);
    Customer c;
    c.facebookAccessToken = "EAAB-secret";
    const Value text = stored(c, "facebookAccessToken");
    StoredCredential::setKeyFile(key);  // a new start
    Customer back;
    load(back, "facebookAccessToken", text);
    EXPECT_EQ(back.facebookAccessToken, "EAAB-secret");
}

// What stands in the key's place, if not a file, is named for what it is
// (and the key is not used), never "not the user's own".
TEST_F(StoredTokens, ALinkAFifoOrAFolderInTheKeysPlaceIsNamedForWhatItIs) {
    const auto store = folder / "store";
    // Makes a real key, which is then moved away. That frees its place for the cases and gives the
    // first of them a working key to link to.
    ASSERT_TRUE(StoredCredential::checkKey());
    const auto key = store / "credentials.key";
    std::filesystem::rename(key, folder / "elsewhere.key");
    // Each case puts something in the key's place and gives the words the warning must use for it.
    // The functions return nothing, as an ASSERT inside them requires; a failed one leaves only
    // that function, not the test.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"a link to a key", [&] { std::filesystem::create_symlink(folder / "elsewhere.key", key); }, "is a link, not a file"},
        {"a link to nothing", [&] { std::filesystem::create_symlink(folder / "gone.key", key); }, "is a link, not a file"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(key.c_str(), 0600), 0); }, "is a FIFO, not a file"},
        {"a folder", [&] { std::filesystem::create_directory(key); }, "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        mobile_model_test::LoggedWarnings log;
        StoredCredential::setKeyFile(key);
        EXPECT_FALSE(StoredCredential::checkKey());
        EXPECT_TRUE(log.anyContains(std::string("The credential key's key file ") + c.said));
        EXPECT_FALSE(log.anyContains("not the user's own"));
        // Frees the place for the next case. Removing a link leaves its target alone, an empty
        // folder is removed too, and with the error code a failure does not throw.
        std::error_code ec;
        std::filesystem::remove(key, ec);
    }
}

// With the desktop's secret store the storage folder, which holds what the
// key protects, is kept readable by the user alone all the same.
TEST_F(StoredTokens, WithTheSecretStoreTheStorageFolderIsMadePrivateToo) {
    const auto store = folder / "kept";
    std::filesystem::create_directories(store);
    ::chmod(store.c_str(), 0755);
    std::optional<std::string> kept;
    StoredCredential::setKeyKeeper(StoredCredential::KeyKeeper{[&] { return kept; }, [&](const std::string& k) {
                                                                   kept = k;
                                                                   return true;
                                                               }});
    StoredCredential::setKeyFile(store / "credentials.key");
    ASSERT_TRUE(StoredCredential::checkKey());
    EXPECT_TRUE(kept.has_value());
    EXPECT_EQ(modeOf(store), 0700u);
    ::chmod(store.c_str(), 0755);
    StoredCredential::setKeyFile(store / "credentials.key");  // a later start, the key in the store
    ASSERT_TRUE(StoredCredential::checkKey());
    // The folder was opened up again before this start. It is narrowed although the key was
    // already in the store and none had to be made.
    EXPECT_EQ(modeOf(store), 0700u);
}

// With the desktop's secret store the key is kept there: a key file left
// from before moves into it (and is gone from the folder), values protected
// under it still read; a store that keeps nothing leaves the key in its file.
TEST_F(StoredTokens, TheKeyMovesIntoTheDesktopsSecretStoreWhenTheSessionOffersOne) {
    const auto key = folder / "store" / "credentials.key";
    Customer c;
    c.facebookAccessToken = "EAAB-secret";
    const Value before = stored(c, "facebookAccessToken");  // under the file's key
    ASSERT_TRUE(std::filesystem::exists(key));

    std::optional<std::string> kept;
    bool keeps = true;
    StoredCredential::setKeyKeeper(StoredCredential::KeyKeeper{[&] { return kept; }, [&](const std::string& k) {
                                                                   if (keeps) kept = k;
                                                                   return keeps;
                                                               }});
    Customer back;
    // The first use of the key after the keeper is set. By the time it returns, the key must be in
    // kept and its file gone, and the text protected under the file's key must still open.
    load(back, "facebookAccessToken", before);
    EXPECT_EQ(back.facebookAccessToken, "EAAB-secret");
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(std::filesystem::exists(key)) << "the key left beside the database";
    StoredCredential::setKeyFile(key);  // a new start: the key comes from the store alone
    Customer again;
    load(again, "facebookAccessToken", before);
    EXPECT_EQ(again.facebookAccessToken, "EAAB-secret");
    EXPECT_FALSE(std::filesystem::exists(key));

    // A store that keeps nothing: a new key in the file, as without a store.
    kept.reset();
    keeps = false;
    // A path with no file yet, so a key found there afterwards must have been newly made.
    StoredCredential::setKeyFile(folder / "other" / "credentials.key");
    EXPECT_TRUE(StoredCredential::checkKey());
    EXPECT_TRUE(std::filesystem::exists(folder / "other" / "credentials.key"));
    // The keeper's functions refer to local variables of this test, so it is taken out while they
    // still exist.
    StoredCredential::setKeyKeeper(std::nullopt);
}

TEST(Addresses, TitlesFallBackFromDescriptionToLineToNames) {
    // A text of nothing but a space, a tab and a newline counts as empty, so the title falls
    // through to the names. The steps below then fill in the stronger sources one by one.
    Address a(1, "", "", "", "", " \t\n", "", "Ann", "Lee");
    EXPECT_EQ(a.getDisplayTitle(), "Ann Lee");
    a.addressLineOne = "1 Main St";
    EXPECT_EQ(a.getDisplayTitle(), "1 Main St");
    a.description = "Home";
    EXPECT_EQ(a.toString(), "Home");
    // With both names empty there is no stray space between them.
    EXPECT_EQ(Address().getDisplayTitle(), "");
}

TEST(Addresses, DisplayLinesSkipEmptyParts) {
    Address onlyPostCode;
    onlyPostCode.postCode = "3053";
    // The missing suburb and state leave neither spaces nor empty lines behind.
    EXPECT_EQ(onlyPostCode.getDisplayLines(), (std::vector<std::string>{"3053"}));

    Address a(1, "", "", "Australia", "AU", "", "", "Ann", "Lee", "3053", "VIC", "Carlton");
    // Passing false leaves out the line with the person's name, which the default call below puts
    // first.
    EXPECT_EQ(a.getDisplayLines(false), (std::vector<std::string>{"Carlton VIC 3053", "Australia"}));
    a.addressLineTwo = "Unit 2";
    // The second address line appears although the first is empty, and no blank line marks the
    // gap.
    EXPECT_EQ(a.getDisplayLines(), (std::vector<std::string>{"Ann Lee", "Unit 2", "Carlton VIC 3053", "Australia"}));
}

TEST(Addresses, UpdateAnnouncesTheChangeFromTheAddress) {
    Address a;
    std::vector<std::string> seen;
    // Collects the type of every event received, so the comparison below fails both when none
    // arrives and when one arrives twice.
    a.addEventListener("accountAddressUpdated", [&](platform::Event& e) { seen.push_back(e.type()); });
    a.update();
    EXPECT_EQ(seen, (std::vector<std::string>{"accountAddressUpdated"}));
}

}  // namespace
