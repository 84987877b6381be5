#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace texttest {

// The bundled test font: every character 0.6 em wide, ascent 0.8 em, descent
// 0.2 em; at 20 pixels a character is 12 wide and a line 20 high.
inline const char* kFont = "TestFixed";

inline void registerTestFont() {
    static bool done = platform::FontRegistry::instance().registerFont(std::string(BRISOLA_TEST_DATA) +
                                                                      "/platform_text/TestFixed.ttf");
    ASSERT_TRUE(done);
}

inline platform::TextFormat testFormat(double size = 20, uint32_t color = 0) {
    return platform::TextFormat(kFont, size, color);
}

inline std::shared_ptr<platform::TextField> field(const std::string& text, double size = 20) {
    auto tf = std::make_shared<platform::TextField>();
    tf->setDefaultTextFormat(testFormat(size));
    tf->setText(text);
    return tf;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestFont(); }
};

}  // namespace texttest
