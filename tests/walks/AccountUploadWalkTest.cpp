// Uploading device photos into an online album of the account, walked in
// the program's window on the phone layout: the side menu's photo uploads,
// "Upload photos to my account", an account made at the login on the way,
// a new album made on the album choice, three photos of a device album, and
// the uploads' status until every photo is uploaded; the demo backend's
// album then holds the three photos, through the upload script and through
// signed upload addresses.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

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
        pickDevicePhotos("Garden", 3);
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
};

TEST_F(AccountUploadWalk, ThreePhotosChosenForANewAlbumArriveInThatAlbum) {
    launch(Launch::phone());
    const long long album = uploadThreeIntoNewAlbum("ida.uploads@demo.invalid", "Garden party", "account-upload");
    waitFor([&](const Screen&) { return picturesIn(album) >= 3; }, "saw the three photos arrive in the album");
    EXPECT_EQ(picturesIn(album), 3u) << "the album holds other than the three photos chosen";
    EXPECT_EQ(runLog().find("Destination album doesn't exist"), std::string::npos);
    // The status has no way back of its own: the side menu, opened again,
    // leaves it; the album choice then counts the album's three photos.
    menu("Home");
    waitForScreen("HomeScreenController");
    menu("Photo uploads");
    waitForScreen("UploadsController");
    click("Upload photos to my account");
    // Every album of the demo backend lists its own set of photos, which the
    // account's Mobile album shows alone, then the photos uploaded into it.
    waitFor(
        [](const Screen& s) {
            const int mobile = countUnder(s, "Mobile"), garden = countUnder(s, "Garden party");
            return s.name == "UploadDestinationController" && s.settled() && mobile >= 0 && garden == mobile + 3;
        },
        "saw the album choice count the three photos uploaded");
    shot("account-upload-albums-after");
    // The side menu's contact panel: the retailer's phone and e-mail.
    menu("Contact us");
    waitForView("Contact us");
    shot("account-upload-contact");

}

// The same road where the retailer keeps its photos behind signed upload
// addresses instead of the upload script.
TEST_F(AccountUploadWalk, ThePhotosReachTheAlbumThroughSignedUploadAddressesToo) {
    startBackend({"--storage-type", "S3"});
    launch(Launch::phone());
    const long long album = uploadThreeIntoNewAlbum("ida.signed@demo.invalid", "Signed garden", "account-upload-signed");
    waitFor([&](const Screen&) { return picturesIn(album) >= 3; }, "saw the three photos arrive in the album");
    EXPECT_EQ(picturesIn(album), 3u) << "the album holds other than the three photos chosen";
}

}  // namespace
}  // namespace walks
