// Layout XML inflated into views: the input is the layout "Fuzz" of a small
// application folder of the fuzzer's own (under the temporary folder), read
// through the phone layout package and inflated with the shared class
// registry and the toolkit's components. A faulty layout may only ever be
// refused with std::invalid_argument.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "common/util/io/FileUtil.h"
#include "mobile/ui/IViewAssetLibrary.h"
#include "mobile/ui/layout/LayoutPackage.h"
#include "mobile/ui/style/StylePackage.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "support/FuzzSupport.h"
#include "util/system/DeviceScreen.h"

namespace fs = std::filesystem;
using namespace mobile::ui;

namespace {

// No graphics: every "@asset/" names a graphic that is missing.
class NoAssets : public IViewAssetLibrary {
public:
    ::mobile::controller::asset::GraphicTypePtr getAsset(std::string_view) const override { return nullptr; }
};

void write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

const fs::path& appFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "brisola-fuzz-layout-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::path f = pattern;
        write(f / "style/css/brisola.css", "Retailer{mainColor:#10986a;}TextDefaults{size:14;}");
        write(f / "style/css/phone.css", "");
        write(f / "style/xml/phone.xml", "<Styles/>");
        write(f / "style/xml/brisola.xml", R"(<Styles><Style name="Box" backgroundColor="#ffffff"/></Styles>)");
        write(f / "layout/phone/ScrollIndicator.xml", R"(<View width="4" height="30" marginRight="7"/>)");
        write(f / "layout/phone/TextInput.xml",
              R"(<TextInput width="fill_available" height="9mm" style="TextInput">)"
              R"(<TextView id="labelView"/><TextView id="labelSmallView"/><TextView id="textView"/>)"
              R"(<Button id="focusButton" width="fill_available" height="fill_available"/></TextInput>)");
        write(f / "layout/phone/TextInputMultiline.xml", R"(<TextInput height="30mm" multiline="@boolean/true"/>)");
        write(f / "layout/phone/Fuzz.xml", "<View/>");
        common::util::io::FileUtil::setApplicationDirectory(f);
        // A phone at 254 ppi: 10 pixels a millimetre.
        util::system::DeviceScreen::simulateDevice(254, 0.6 * 4 * 254, 0.8 * 4 * 254);
        util::system::DeviceScreen::setScreenSizeExtremities(4, 5);
        static const fs::path* made = new fs::path(f);  // outlives every static, for the clean-up
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(*made, ignored);
        });
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    write(appFolder() / "layout/phone/Fuzz.xml", fuzz::text(data, size));
    static view::ViewInflater inflater(std::make_shared<NoAssets>(), view::toolkitComponents());
    try {
        inflater.load(std::make_shared<layout::PhoneLayout>(), std::make_shared<style::PhoneStyle>());
        inflater.inflateResource("Fuzz");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
