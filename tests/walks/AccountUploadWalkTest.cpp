// Uploading device photos into an online album of the account, walked in
// the program's window on the phone layout: the side menu's photo uploads,
// "Upload photos to my account", an account made at the login on the way,
// a new album made on the album choice, three photos of a device album, and
// the uploads' status until every photo is uploaded; the demo backend's
// album then holds the three photos, through the upload script and through
// signed upload addresses.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/SamePhoto.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class AccountUploadWalk : public ProgramWalk {
protected:
    // The id of the demo backend's album of this name in the account of this
    // e-mail address; 0 while there is none.
    long long albumAt(const std::string& email, const std::string& name) {
        std::ifstream in(backend().stateFolder() / "accounts.json");
        std::stringstream text;
        text << in.rdbuf();
        const auto data = nlohmann::json::parse(text.str(), nullptr, false);
        if (data.is_discarded() || !data.contains("accounts")) return 0;
        for (const auto& account : data["accounts"]) {
            if (account.value("email", "") != email || !account.contains("albums")) continue;
            for (const auto& album : account["albums"])
                if (album.value("album_name", "") == name) return album.value("album_id", 0LL);
        }
        return 0;
    }
    // The photos the demo's sample albums (the account's Mobile album) list:
    // the set it is started with and the one photo that lies. An album the
    // customer makes holds only what was uploaded into it.
    static constexpr int kAlbumSet = 6, kSampleAlbum = kAlbumSet + 1;
    void startTheBackend(std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--album-photos", std::to_string(kAlbumSet)});
        startBackend(options);
    }
    // The files of the pictures that arrived at the demo backend in this album.
    std::vector<fs::path> arrivedIn(long long album) {
        std::vector<fs::path> files;
        const fs::path folder = backend().stateFolder() / "uploads" / std::to_string(album);
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }
    // The album holds exactly the photos chosen, by content.
    void expectTheChosenPhotosIn(long long album) {
        const auto arrived = arrivedIn(album);
        ASSERT_EQ(arrived.size(), chosen_.size()) << "the album holds other than the photos chosen";
        std::vector<bool> matched(chosen_.size(), false);
        for (const auto& file : arrived) {
            bool found = false;
            for (std::size_t i = 0; i < chosen_.size() && !found; ++i)
                if (!matched[i] && test_support::samePhoto(chosen_[i], file)) matched[i] = found = true;
            EXPECT_TRUE(found) << file << " arrived in the album and is none of the photos chosen";
        }
    }
    // The pictures that arrived at the demo backend in this album.
    std::size_t picturesIn(long long album) {
        const fs::path folder = backend().stateFolder() / "uploads" / std::to_string(album);
        std::size_t count = 0;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file()) ++count;
        return count;
    }
    // The photo count the album tile named `name` shows ("7 photos"), -1 when none shows.
    static int countUnder(const Screen& s, const std::string& name) {
        const auto views = s.front();
        for (std::size_t i = 0; i + 1 < views.size(); ++i) {
            if (views[i].text != name) continue;
            const std::string& count = views[i + 1].text;
            const auto space = count.find(' ');
            if (space == std::string::npos || count.substr(space) != " photos") return -1;
            return std::stoi(count.substr(0, space));
        }
        return -1;
    }
    // Whether a view on any layer reads `text`.
    static bool told(const Screen& s, const std::string& text) {
        for (const auto& v : s.views)
            if (v.text == text) return true;
        return false;
    }
    // On the album choice: "New album", the name typed into the question and
    // OK; ends when the new album's tile shows on the choice.
    void newAlbum(const std::string& name, const std::string& picture) {
        waitForScreen("UploadDestinationController");
        click("New album");
        fill("Album name", name);
        shot(picture);
        click("Create");
        const auto created = waitFor([](const Screen& s) { return s.alert && s.settled(); }, "saw the album's creation told");
        EXPECT_TRUE(created.find("Album created")) << created.texts();
        click("OK");
        waitFor([&](const Screen& s) { return s.name == "UploadDestinationController" && s.settled() && !s.alert && s.find(name); },
                "saw the new album \"" + name + "\" among the albums");
    }
    // Home to the uploads' status: the side menu's photo uploads, "Upload
    // photos to my account", a new account, a new album `albumName`, three
    // photos of the device's Garden album; ends when the status tells that
    // all are uploaded. The album's id at the demo backend; the pictures
    // are kept under names that begin with `pictures`.
    long long uploadThreeIntoNewAlbum(const std::string& email, const std::string& albumName, const std::string& pictures) {
        waitForScreen("HomeScreenController");
        menu("Photo uploads");
        waitForScreen("UploadsController");
        shot(pictures + "-menu");
        click("Upload photos to my account");
        createAccount("Ida", "Moss", email);
        newAlbum(albumName, pictures + "-new-album");
        shot(pictures + "-albums");
        const long long album = albumAt(email, albumName);
        if (album <= 0) throw std::runtime_error("the new album is not in the account at the demo backend");
        click(albumName);
        chosen_.clear();
        for (const auto& name : pickDevicePhotos("Garden", 3)) chosen_.push_back(picturesFolder() / "Garden" / name);
        // The status of the "online" uploads, until it tells that all are
        // uploaded (a short note over the screen, which the demo backend's
        // quick answers may bring before the screen has settled).
        waitFor([](const Screen& s) { return s.name == "OnlineUploadsController" && told(s, "All photos are uploaded"); },
                "saw the uploads' status tell that all photos are uploaded");
        // Its picture once the note has faded away (while it fades, it shows pale).
        waitFor([](const Screen& s) { return s.settled() && !told(s, "All photos are uploaded"); },
                "saw the uploads' status at rest");
        shot(pictures + "-status");
        return album;
    }
    // From the home to the photo choice: whether it offers the online album
    // `name`, among its albums or under the account's source.
    bool offersOnlineAlbum(const std::string& name) {
        printsPhotoChoice();
        if (showsScrolling(name)) return true;
        const auto s = waitFor([](const Screen& s) { return s.settled(); }, "saw the photo choice settle");
        if (!s.find("My account")) return false;
        click("My account");
        return showsScrolling(name);
    }
    // Whether a front view reads `text`, the screen dragged up until it
    // does or a drag moves nothing more.
    bool showsScrolling(const std::string& text) {
        std::string before;
        for (int drags = 0; drags < 10; ++drags) {
            const auto s = waitFor([](const Screen& s) { return s.settled(); }, "saw the screen settle");
            if (s.find(text)) return true;
            std::string places;
            for (const auto& v : s.front()) places += std::to_string(v.x) + "," + std::to_string(v.y) + ";";
            if (places == before) return false;
            before = places;
            drag(s.width / 2, s.height * 6 / 10, s.width / 2, s.height * 3 / 10);
        }
        return false;
    }
    std::vector<fs::path> chosen_;  // the photos put into the new album
};

TEST_F(AccountUploadWalk, ThreePhotosChosenForANewAlbumArriveInThatAlbum) {
    startTheBackend();
    launch(Launch::phone());
    const long long album = uploadThreeIntoNewAlbum("ida.uploads@demo.invalid", "Garden party", "account-upload");
    waitFor([&](const Screen&) { return picturesIn(album) >= 3; }, "saw the three photos arrive in the album");
    expectTheChosenPhotosIn(album);
    EXPECT_EQ(runLog().find("Destination album doesn't exist"), std::string::npos);
    // The status has no way back of its own: the side menu, opened again,
    // leaves it; the album choice then counts the album's three photos.
    menu("Home");
    waitForScreen("HomeScreenController");
    menu("Photo uploads");
    waitForScreen("UploadsController");
    click("Upload photos to my account");
    // The account's Mobile album lists the demo's sample photos; the new
    // album exactly the three uploaded into it.
    const auto albums = waitFor(
        [](const Screen& s) {
            return s.name == "UploadDestinationController" && s.settled() && countUnder(s, "Mobile") >= 0 &&
                   countUnder(s, "Garden party") >= 0;
        },
        "saw the album choice count its albums' photos");
    EXPECT_EQ(countUnder(albums, "Mobile"), kSampleAlbum) << albums.texts();
    EXPECT_EQ(countUnder(albums, "Garden party"), 3) << albums.texts();
    shot("account-upload-albums-after");

    // Logged in, the photo choice offers the account's online albums; logged
    // out, it offers them no more.
    menu("Home");
    EXPECT_TRUE(offersOnlineAlbum("Garden party")) << "the photo choice offers no online album while logged in\n"
                                                   << screen().texts();
    lookAt("account-upload-photo-choice-logged-in");
    menu("Home");
    waitForScreen("HomeScreenController");
    menu("Log out");
    waitForLog("customer set up: a new empty customer");
    EXPECT_FALSE(offersOnlineAlbum("Garden party")) << "the logged-out customer's online album is still offered\n"
                                                    << screen().texts();
    lookAt("account-upload-photo-choice-logged-out");
    // The login it asks for is left with its header's back button.
    if (screen().name == "LoginController") {
        const auto login = waitFor([](const Screen& s) { return s.settled() && !s.alert; }, "saw the login at rest");
        std::optional<ShownView> back;
        for (const auto& v : login.views)
            if (v.className == "Button" && v.y < 60 && (!back || v.x < back->x)) back = v;
        ASSERT_TRUE(back) << login.texts();
        click(*back);
        waitForScreen("ImageSelectionScreenController");
    }

    // The side menu's contact panel: the retailer's phone and e-mail.
    menu("Contact us");
    waitForView("Contact us");
    shot("account-upload-contact");
}

// The same road where the retailer keeps its photos behind signed upload
// addresses instead of the upload script.
TEST_F(AccountUploadWalk, ThePhotosReachTheAlbumThroughSignedUploadAddressesToo) {
    startTheBackend({"--storage-type", "S3"});
    launch(Launch::phone());
    const long long album = uploadThreeIntoNewAlbum("ida.signed@demo.invalid", "Signed garden", "account-upload-signed");
    waitFor([&](const Screen&) { return picturesIn(album) >= 3; }, "saw the three photos arrive in the album");
    expectTheChosenPhotosIn(album);
}

}  // namespace
}  // namespace walks
