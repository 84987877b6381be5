#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {
class BitmapData;
class Stage;
}

namespace mobile {
class BrisolaMobileApp;
}

namespace mobile::module {

// What the application shows, written out for a program that drives it from
// outside (the whole-program walks, `--view-report FILE`): the top screen's
// controller and every view that shows, with its class, its text and its
// bounds in stage pixels (the window's pixels at scale 1).
//
//   {"sequence": 12, "screen": "HomeScreenController", "enabled": true,
//    "transitioning": false, "animating": false, "scrolling": false,
//    "alert": false, "tablet": false,
//    "views": [{"class": "Button", "text": "Add to cart", "layer": "screen",
//               "x": 10, "y": 900, "width": 200, "height": 48,
//               "control": true, "disabled": false, "selected": false}, ...]}
//
// A view shows when it and its displays up to the stage are visible and
// some of it lies on the stage; its bounds are clipped by the scrolling
// containers it lies in; "scrolling" tells that one of those is moving;
// "animating" that a screen transition runs or something else is on its way
// to its place or size (a panel sliding in, a page fitted to its room; not a
// fade, nor a blinking mark).
// "layer" is "alert" for the alert on show,
// "screen" for the top screen's views and "other" for the rest (the
// navigation frame, a screen still sliding out); the named displays of the
// stage's overlay (native views, such as the emulated photo grid's photos
// "photo N FILE" and their marks "mark N FILE" / "marked N FILE") follow with
// layer "native", class "NativeDisplay" and their name; the named displays a
// designer draws in its placeholder (a page's "edit page N", a "photo
// holder", the "inside cover") follow their placeholder with class "Display",
// their name and, as "text", the texts drawn in them, one a line. Optional fields: "name" (a
// form field's name, also on the input inside it), "label" (a text input's
// label), "clipped" (part of it lies outside the window or its scrolling
// container), "shown" (what a text input's native field shows, and what a
// text view shows where its box cuts its text with "..."), "focused" (a
// text input with the focus), "pressable" (a control
// that takes presses, or a view inside one, where a press at its middle
// reaches it: not while a dialogue, a wait panel or a view laid over it
// takes that press), "row" (a list row),
// "image" (an image view: the address it shows, "" for none), "imageError"
// (it shows the error picture) and "imagePending" (its picture, a cached
// image, still waits for its raster: a list starts no drag of it until then)
// and "drawn": false (a view with a text whose box in the window's picture
// shows one colour alone: the report lists the text, the window shows none).
//
// The report is taken from the picture the render before it drew: update()
// runs after the stage's render of the same frame.
// update() writes the file again (as a temporary file renamed into place,
// so a reader never sees half of it) when what shows has changed since the
// last write; "sequence" counts the writes.
class ViewReport {
public:
    ViewReport(std::filesystem::path file, platform::Stage& stage);

    // The description of what shows now (without "sequence"); with the
    // stage's picture, its texts say whether it shows them ("drawn").
    static nlohmann::json describe(const BrisolaMobileApp* app, const platform::Stage& stage,
                                   const platform::BitmapData* picture = nullptr);

    void update(const BrisolaMobileApp* app);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    platform::Stage& stage_;
    std::string last_;
    long long sequence_ = 0;
};

}  // namespace mobile::module
