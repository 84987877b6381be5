#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/util/logging/Log.h"
#include "common/util/text/Barcode128.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "support/ScopedTempFolder.h"
#include "support/ShellCommand.h"

using common::util::logging::Log;
using common::util::text::Barcode128;

using test_support::runCommand;

namespace {

TEST(Barcode128Test, EncodesByTheFontsSymbolTable) {
    struct Row {
        std::string text;
        std::vector<uint32_t> codes;
    };
    const std::vector<Row> rows = {
        {"1234", {210, 44, 66, 114, 211}},                            // start C, 12, 34, check 82
        {"ABC", {209, 65, 66, 67, 33, 211}},                          // start B, check 1
        {"123", {209, 49, 50, 51, 40, 211}},                          // three digits stay in B
        {"A1234567", {209, 65, 204, 44, 66, 88, 205, 55, 35, 211}},   // six digits switch, odd one back to B
        {"98765", {210, 203, 108, 205, 53, 50, 211}},                 // the pair 98 is code 203
        {"AB1234", {209, 65, 66, 204, 44, 66, 207, 211}},             // four left: switch to C; check 102
        {"A12345", {209, 65, 49, 204, 55, 77, 96, 211}},              // "1" in B, then exactly four left
        {" ~", {209, 32, 126, 118, 211}},                             // the printable ends; check 86
    };
    for (const auto& r : rows) EXPECT_EQ(Barcode128::encodeCodes(r.text), r.codes) << r.text;
}

TEST(Barcode128Test, EncodeGivesTheCodesAsUtf8) {
    EXPECT_EQ(Barcode128::encode("1234"), "\xC3\x92,Br\xC3\x93");  // U+00D2 , B r U+00D3
    EXPECT_EQ(Barcode128::encode("ABC"), "\xC3\x91" "ABC!\xC3\x93");
}

TEST(Barcode128Test, TextsItCannotEncodeGiveTheEmptyText) {
    Log::clearHistory();
    const std::vector<std::string> bad = {"", "caf\xC3\xA9", "line\nbreak", "tab\t", std::string("A\xCB"), "\x7F"};
    for (const auto& text : bad) {
        EXPECT_EQ(Barcode128::encode(text), "") << text;
        EXPECT_TRUE(Barcode128::encodeCodes(text).empty()) << text;
    }
    bool logged = false;
    for (const auto& line : Log::lines())
        if (line.message.find("Cannot encode the character code 203") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
}

// Draws the text in the application's Code 128 font and reads it back with
// zbarimg: the strongest check that the symbols, check value and font agree.
TEST(Barcode128Test, RenderedInTheCode128FontItScansBack) {
    int status = 0;
    runCommand("command -v zbarimg >/dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    auto& fonts = platform::FontRegistry::instance();
    if (!fonts.hasFamily("Code128")) {
        fonts.registerFont(std::filesystem::path(BRISOLA_SOURCE_DIR) / "app/fonts/Code128.ttf");
        if (!fonts.hasFamily("Code128")) GTEST_SKIP() << "no Code 128 font";
    }

    test_support::ScopedTempFolder tmp("fnd2-barcode");
    const std::vector<std::string> texts = {"1234",     "ABC",    "A1234567",  "98765",
                                            "20231105", "K-0042", "Order 77!", "12345678901",
                                            "AB1234",   "A12345", " ~"};
    for (const auto& text : texts) {
        platform::TextField field;
        field.setDefaultTextFormat(platform::TextFormat("Code128", 80, 0x000000));
        field.setAutoSize(platform::TextFieldAutoSize::Left);
        field.setText(Barcode128::encode(text));
        const int width = int(field.width()) + 80;
        const int height = int(field.height()) + 40;
        platform::BitmapData bitmap(width, height, false, 0xFFFFFFFF);
        bitmap.draw(field, platform::Matrix(1, 0, 0, 1, 40, 20));
        const auto file = tmp / "code.png";
        ASSERT_TRUE(platform::ImageCodec::writePNG(bitmap, file.string()));
        std::string out = runCommand("zbarimg --quiet --raw -Sdisable -Scode128.enable '" + file.string() + "' 2>/dev/null",
                                     &status);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        EXPECT_EQ(out, text);
    }
}

}  // namespace
