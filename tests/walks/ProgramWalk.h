#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/BackendProcess.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"
#include "support/ScopedTempFolder.h"
#include "support/XvfbDisplay.h"

namespace walks {

// One view that shows in the program's window, as its view report gives it
// (mobile::module::ViewReport): bounds in window pixels.
struct ShownView {
    std::string className;
    std::string layer;  // "alert", "screen" or "other"
    std::string text;
    std::string name;   // a form field's name
    std::string label;  // a text input's label
    std::string image;  // an image view's address
    // What a text input shows (its native field's text; its text is what it
    // holds), and what a text its box cuts with "..." shows: its text when it shows whole.
    std::string shown;
    int x = 0, y = 0, width = 0, height = 0;
    bool control = false, pressable = false, clipped = false, disabled = false, selected = false, focused = false, row = false, imageError = false;
    bool imagePending = false;  // its picture, a cached image, still waits for its raster
    bool drawn = true;          // false: it has a text, and its box in the window's picture shows none
    bool isInput() const { return className == "TextInput"; }
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    std::string describe() const;
};

// What the window shows at one moment.
struct Screen {
    long long sequence = 0;
    std::string name;  // the top screen's controller, "" before the first
    std::string process;
    bool enabled = false, transitioning = false, animating = false, scrolling = false, alert = false, tablet = false;
    int width = 0, height = 0;  // the window's
    std::vector<ShownView> views;

    // At rest: enabled, no screen change, no transition running, nothing on its way
    // to its place or size (a panel sliding in), nothing scrolling.
    bool settled() const { return enabled && !transitioning && !animating && !scrolling; }
    // The views of the layer a person looks at: the alert when one shows, else the screen's.
    std::vector<ShownView> front() const;
    // The front's view whose text (or field name, or input label) is
    // `textOrName`: one that takes presses (a button's caption) before one
    // that does not (a title reading the same), the innermost first; none
    // when nothing reads it. Then a pressable view over the screen outside
    // it (the side menu's options).
    std::optional<ShownView> find(const std::string& textOrName) const;
    // The texts shown, for a failure's message.
    std::string texts() const;
};

// How to start the program (brisola_mobile) for a walk. By default as
// scripts/run starts it: no size, density nor device named (the program's
// 540x960 window at 200 dpi, the phone layout, on the desktop), its photos
// the pictures folder of the private home (~/Pictures, holding the demo
// photos' albums, Beach and Garden, copied there once), which the desktop
// finds itself.
struct Launch {
    // The window's size and the density the screen is taken to have: none
    // named (the program's own) by default; tablet() gives the README's
    // tablet window.
    std::string size;
    int screenDpi = 0;
    // "android" or "ios" for an emulated phone; "" for the desktop.
    std::string device;
    // --photos naming the demo photos the application ships.
    bool photos = false;
    // The demo photos' albums in the private home's pictures folder.
    bool pictures = true;
    std::vector<std::string> extra;

    // As scripts/run starts the program.
    static Launch phone() { return {}; }
    // An emulated Android phone with the demo photos, as scripts/run --kiosk
    // starts it (a kiosk is reached from a phone).
    static Launch emulatedPhone() {
        Launch l;
        l.size = "540x960";
        l.screenDpi = 200;
        l.device = "android";
        l.photos = true;
        l.pictures = false;
        return l;
    }
    // No option and no pictures folder: the program's first start on a
    // desktop without photos of its own.
    static Launch plain() {
        Launch l;
        l.pictures = false;
        return l;
    }
    // As scripts/run --size 1280x800 starts it: the tablet layout.
    static Launch tablet() {
        Launch l;
        l.size = "1280x800";
        return l;
    }
};

// The whole program walked as a person walks it: the real brisola_mobile
// in a window on a private Xvfb display, against the real demo backend
// (brisola_demo_backend on loopback, with the emulated social sites),
// driven by real input events (xdotool: the mouse and the keyboard), read
// through its view report, its log and the demo backend's state.
//
//   TEST_F(ProgramWalk, ...) {
//       launch(Launch::phone());
//       waitForScreen("HomeScreenController");
//       click("Photo prints");             // a view reading it, on the front layer
//       type("Ida");                        // into the field that has the focus
//       key("Return");
//       auto orders = paidOrders();         // at the demo backend
//   }
//
// Every wait is on a condition (the report, a file, the log), bounded only
// so that a hang fails the walk. A walk that fails keeps the window's last
// picture as build/review/walks/<Suite>.<Test>.png (its log and last view
// report beside it), with the report's texts and the program's last log
// lines in the failure. Without Xvfb the walk
// is skipped, saying so. The program's home (storage, cache) stays for the
// test's life, so quit() and launch() again is a restart. Each run lists the
// injector lookups that found nothing (BRISOLA_MISSED_LOOKUPS); TearDown fails
// the walk on any that is not a service meant to be optional
// (support/OptionalLookups.h).
class ProgramWalk : public ::testing::Test {
public:
    // The demo photos the walks pick from (the application's own).
    static std::filesystem::path photoFolder();

protected:
    void SetUp() override;
    void TearDown() override;

    // The demo backend, started with `options` (before launch, which starts
    // it without options when it was not).
    void startBackend(std::vector<std::string> options = {});
    demo_tests::BackendProcess& backend() { return *backend_; }
    // The demo backend's state folder: the walk's backend's, or the one
    // scripts/run keeps (launchAsUser).
    std::filesystem::path stateFolder() const;
    // Starts the program; a running one is quit first.
    void launch(const Launch& how = {});
    // The private home's pictures folder (~/Pictures), and the demo photos'
    // albums copied into it unless it is there already (a walk may fill it
    // with its own photos before the first launch).
    std::filesystem::path picturesFolder() const;
    void placePictures();
    // A walk's own album of the pictures folder, beside the demo photos'
    // albums (placed first): its folder, made, for the walk to fill before
    // it launches the program, which finds it by its name as a person does.
    std::filesystem::path pictureAlbum(const std::string& album);
    // Draws the album `album` of the pictures folder: photo01.jpg, photo02.jpg,
    // ... of 1200 x 900 pixels, the n-th (from 1) in `colourOf(n)` with the
    // white square `squareOf(n)`, so a photo is known by its colour in every
    // screen and order, and a crop by where its square lies.
    void drawAlbum(const std::string& album, int count, const std::function<uint32_t(int)>& colourOf,
                   const std::function<platform::Rectangle(int)>& squareOf, int jpegQuality = 85);
    // Starts the program as a person does on the desktop: plain scripts/run
    // (its own demo backend, whose state stays in the test's home, and the
    // seed database it makes on a first run; the default window at the
    // display's own density; no emulated device; the photos of ~/Pictures),
    // from this build's program and demo backend; only the view report is
    // asked for. The test's home is the person's HOME.
    void launchAsUser();
    // Ends the program as the system ends an app (SIGTERM) and waits for it.
    void quit();
    // Kills the program at once (SIGKILL), as a crash or a flat battery
    // would, and waits for it: nothing of its own runs after.
    void killNow();
    bool running() const { return pid_ > 0; }
    // The program's command line as it runs (its arguments after the program's own name).
    std::vector<std::string> commandLine() const;

    // The report as it stands (waiting for the first).
    Screen screen();
    // Waits until `done` holds for the report; fails (fatally) naming `what`.
    Screen waitFor(const std::function<bool(const Screen&)>& done, const std::string& what,
                   std::chrono::seconds bound = std::chrono::seconds(180));
    // Waits for the screen of this controller, settled; then checks the
    // window's picture (checkPicture).
    Screen waitForScreen(const std::string& controller, std::chrono::seconds bound = std::chrono::seconds(180));
    // Waits until a front view reads `textOrName` (text, field name or input
    // label), settled; fails when the window's picture shows no text in its
    // box, then checks the window's picture (checkPicture) and, for a view
    // found by its text, the text's ink (checkTextInk).
    ShownView waitForView(const std::string& textOrName, std::chrono::seconds bound = std::chrono::seconds(120));
    // Fails (fatally) when the window's picture, as its frames drew it,
    // differs from its stage drawn whole afresh (mobile::module::RedrawCheck),
    // naming the region and the texts in it; `where` names the step. Asked
    // of the program at rest: while something moves it asks again, and a
    // screen that does not come to rest fails, named (settledCheck).
    void checkPicture(const std::string& where);
    // Asks `ask` for the picture's check (the program's answer: "settled",
    // "differences") until an answer is at rest, and returns it; fails
    // naming `where` when none is within `bound` (a screen that never rests
    // goes unchecked no more).
    static nlohmann::json settledCheck(const std::function<nlohmann::json()>& ask, const std::string& where,
                                       std::chrono::milliseconds bound);
    // A time limit made as long as this build and machine need: five times
    // under the sanitizers, BRISOLA_WALK_PATIENCE times on a machine that
    // says it is loaded (the larger). Every wait of the walk takes it.
    static std::chrono::milliseconds patient(std::chrono::milliseconds bound);
    // Fails (fatally) when the front view `view`, which reads `text`, shows
    // in the window's picture no ink against its background or too little
    // for its letters (support/TextInk.h); a second look is taken first, as
    // the view may have moved between the report and the picture.
    void checkTextInk(const ShownView& view, const std::string& text);
    // Waits until no front view reads `text`.
    void waitForGone(const std::string& text, std::chrono::seconds bound = std::chrono::seconds(120));

    // A left click at the middle of the front view reading `textOrName`
    // (waited for), or of a view, or at a window position.
    void click(const std::string& textOrName, std::chrono::seconds bound = std::chrono::seconds(120));
    void click(const ShownView& view);
    void clickAt(int x, int y);
    // Clicks into the text input named or labelled `textOrName`, waits for
    // it to have the focus, takes back what it holds (takeBack: from its
    // end, wherever the click left the caret) and types `text`.
    void fill(const std::string& textOrName, const std::string& text);
    // As a person fills a form: clicks where the text input named or
    // labelled `textOrName` shows (on the screen under an open drop-down
    // too, whose list the click closes), waits for it to take the focus,
    // takes back what it holds with BackSpace and types `text` (no select-all,
    // no Escape); fails unless the field then holds and shows exactly `text`.
    void typeInto(const std::string& textOrName, const std::string& text);
    // Takes back what the focused text input holds (`held`) as a person does:
    // the caret to its end, then BackSpace once a character.
    void takeBack(const std::string& held);
    // Every field (named or labelled so) holds and shows exactly its text
    // (a password field: as many characters), each field's fault said.
    void expectFields(const std::vector<std::pair<std::string, std::string>>& fields);
    // As a quick person does: clicks into the text input and types at once,
    // without waiting for the focus; then waits for the field to hold exactly `text`.
    void clickAndType(const std::string& textOrName, const std::string& text);
    // Types text on the keyboard; presses a key (an X key name: "Return",
    // "Tab", "Escape", "BackSpace").
    void type(const std::string& text);
    void key(const std::string& name);
    // Drags with the left button held from one window position to another.
    void drag(int fromX, int fromY, int toX, int toY);

    // The window's picture now (asked for from the program).
    platform::BitmapDataPtr picture();
    // The window's picture once two looks in a row are alike, at most
    // `looks` looks; null when it never stood still that long.
    platform::BitmapDataPtr stillPicture(int looks);
    // The window's picture once it stands still (a few looks at most), else as it is.
    platform::BitmapDataPtr restingPicture();
    // Keeps the window's picture, once it stands still (a few looks at most),
    // as build/review/walks/<name>.png, through the review pictures' writer:
    // it fails the walk, writing nothing, when the picture is blank or a
    // text the window lists is a text key or holds an unfilled parameter.
    void shot(const std::string& name);
    // Where the colour (0xRRGGBB) shows in a picture: its bounding box (empty when nowhere).
    static platform::Rectangle findColour(const platform::BitmapData& picture, unsigned rgb);
    // Waits until the colour shows in the window and stands still; its box.
    platform::Rectangle waitForColour(unsigned rgb, const std::string& what,
                                      std::chrono::seconds bound = std::chrono::seconds(120));

    // What the program (all its runs) and this run wrote to stderr.
    std::string log() const;
    std::string runLog() const;
    // Waits until this run's log holds `text`.
    void waitForLog(const std::string& text, std::chrono::seconds bound = std::chrono::seconds(120));

    // The demo backend's orders (state/orders/N.json, "order" object) and
    // payment records (N.payment.json), by order number.
    std::map<long long, nlohmann::json> orders();
    std::map<long long, nlohmann::json> payments();
    // The orders whose payment succeeded.
    std::map<long long, nlohmann::json> paidOrders();
    // The demo backend's customer account of this id (state/accounts.json), null when none.
    nlohmann::json account(long long customerId);
    // A GET of an admin route with the REST credential: the answer's JSON.
    nlohmann::json adminGet(const std::string& path);

    // --- the roads' common steps (WalkSteps.cpp), from the screen each starts on
    // Waits until the screen rests with its pictures drawn (none waiting for
    // its raster, the window's picture standing still: nothing fading in),
    // checks the window's picture (checkPicture) and keeps it as `name`
    // (shot); fails on a picture shown as broken.
    void lookAt(const std::string& name);
    // Clicks the front's list row at `index` (in the order shown), waiting for it.
    void clickRow(std::size_t index = 0);
    // The front's view of this class and form field name, if one shows.
    std::optional<ShownView> control(const std::string& className, const std::string& name);
    // Ticks the tick box of the form field `name` (waiting for it, scrolled
    // into sight); a ticked one stays.
    void tick(const std::string& name);
    // Waits until every picture the front shows has come (none still waiting
    // for its raster); fails naming any shown as the broken-picture icon.
    Screen waitForPictures(const std::string& what);
    // Every front row whose class (the report's) begins with `rowClass` (a
    // list's row: "JobDetailView", "CartItemView") shows its picture: an
    // image view with an address, loaded (neither the empty-picture icon nor
    // the broken one); `what` names the rows.
    static void expectRowsPictured(const Screen& s, const std::string& rowClass, const std::string& what);
    // Drags the screen's content up until a view reads `textOrName`, wholly in sight.
    void scrollTo(const std::string& textOrName);
    // From the home: scrolls to the tile reading `tile` and opens it, again
    // when the tile moved out of sight or the click opened nothing.
    void openHomeTile(const std::string& tile);
    // Drags the screen's content up until `shows` holds.
    void scrollUntil(const std::function<bool(const Screen&)>& shows, const std::string& what);
    // What a road calls on each screen it comes to, at rest, with the
    // screen's short name: a walk's own looks (shots, checks) on the way.
    using Look = std::function<void(const std::string& where)>;
    // Home to the cart: Photo prints, the first size, Gloss, `count` photos
    // of the device's album `album`, the quantity, the prints editor's Add to
    // cart; ends on the cart. `look` is called on "product-choice",
    // "paper-type", "photo-choice" (the photos ticked), "quantity" and
    // "prints-editor" (its hint put away).
    void orderPrints(const std::string& album, int count, const Look& look = {});
    // Ticks `count` photos of the device's album (on the photo choice), then
    // Continue; `look` is called on "photo-choice" before Continue. The
    // photos' file names, in the order ticked.
    std::vector<std::string> pickDevicePhotos(const std::string& album, int count, const Look& look = {});
    // From the home: Photo prints, the first size, Gloss; ends on the photo choice, at rest.
    Screen printsPhotoChoice();
    // Waits for the prints editor to show its prints and puts its first-run hint away.
    void waitForPrintsEditor();
    // From the prints' product choice: the first size, Gloss, `count` photos of
    // the device's album, one of each; ends in the prints editor, its prints
    // shown. The photos' file names, in the order ticked.
    std::vector<std::string> glossPrintsOf(const std::string& album, int count);
    // From the home or the choice of the way of working: "Print in store" at
    // the store of this name, found through "Find a store"; ends on its home.
    void printInStoreAt(const std::string& store);
    // The same way, up to the store finder's list of stores; on the choice
    // of the way of working its texts read whole (expectWhole), and `look`
    // is called on "mode-choice".
    void openStoreFinder(const Look& look = {});
    // Waits for the front view reading `text` and fails unless it reads
    // whole in the window: drawn with its ink (waitForView), wholly in
    // sight and not cut with "..." by its box. The view.
    ShownView expectWhole(const std::string& text);
    // Fails for every text of the front that its box cuts with "...".
    static void expectNoTextCut(const Screen& s, const std::string& where);
    // Ticks the first `count` photos of the album shown (the emulated
    // device's photo grid, which also shows the social sources' photos), then
    // Continue. The photos' file names, in the order ticked.
    std::vector<std::string> pickGridPhotos(int count, const Look& look = {});
    // Opens the side menu (the header's right-most button) and clicks its option `text`.
    void menu(const std::string& text);
    // A pressable view reading `text` on any layer (a designer's help or page
    // editor lies over the screen, outside its alerts).
    static std::optional<ShownView> anywhere(const Screen& s, const std::string& text);
    // Every text shown, on every layer.
    static std::string allTexts(const Screen& s);
    // Waits for the help's button reading `text` (on any layer) and clicks it
    // until the help has gone (a tour's tip may take the click as its "tap
    // anywhere" and show the next one).
    void clickOverlay(const std::string& text);
    // Opens the side menu; with `settled`, waits until it stands open (its options shown).
    Screen openMenu(bool settled = true);
    // On the side menu: drags its option `text` into sight when the window
    // cuts it off; the screen then (the option in it if the menu holds it).
    Screen menuOptionInSight(const std::string& text);
    // On the side menu: clicks its option `text` until the menu closes.
    void chooseFromMenu(const std::string& text);
    // The cart's check-out button (on the cart).
    void checkOut();
    // The cart's check-out, then "Create an account" with these details
    // (the offers left unticked); ends where the order's delivery is chosen.
    void checkOutAsNewCustomer(const std::string& firstName, const std::string& lastName, const std::string& email,
                               const std::string& password = "Walk-s3cret");
    // On the login: "Create an account" with these details (the offers left
    // unticked), the welcome taken; ends where the login's flow goes on.
    void createAccount(const std::string& firstName, const std::string& lastName, const std::string& email,
                       const std::string& password = "Walk-s3cret");
    // The delivery: pick-up in store, the store named; then the check-out
    // with its terms accepted; ends on the payment's choice. `look` is
    // called on "check-out" before its terms are ticked.
    void pickUpInStore(const std::string& store, const Look& look = {});
    // Windcave on the payment's choice (or its page at once, when the order may go to it alone), its page in the web view: the name
    // typed into its field and Pay clicked; ends on the confirmation.
    void payOnWindcave(const std::string& cardholder);
    // Pays on Windcave's page as `cardholder`, waits for the thanks and gives
    // the one order the demo backend has held as paid since it held
    // `paidBefore` (fails when it holds none or more).
    nlohmann::json payAndFindTheOrder(const std::string& cardholder, std::size_t paidBefore);

    const std::filesystem::path& home() const { return home_.path(); }
    // Where run `run` of the program lists the lookups that found nothing.
    std::filesystem::path missedLookupsFile(int run) const;
    void checkMissedLookups();

private:
    // Starts `args` with the test's private HOME and display (and `env`
    // beside); `ownGroup`: in a process group of its own, which quit() ends whole.
    void start(std::vector<std::string> args, const std::vector<std::string>& env, bool ownGroup);
    void keepPicture();
    static bool holdsTyped(const std::optional<ShownView>& input, const std::string& text);
    std::string failureContext();
    void xdotool(const std::string& arguments);
    std::string windowId();

    std::optional<test_support::XvfbDisplay> display_;
    test_support::ScopedTempFolder home_{"brisola-walk"};
    std::unique_ptr<demo_tests::BackendProcess> backend_;
    pid_t pid_ = -1;
    bool group_ = false;
    std::filesystem::path scriptState_;
    int runs_ = 0;
    std::string window_;
    std::filesystem::path report_;
    Screen last_;
    long long checks_ = 0;
};

}  // namespace walks
