#include "mobile/service/remote/BackendSettings.h"

#include <gtest/gtest.h>

namespace mobile::service::remote {
namespace {

TEST(BackendSettings, TheBuildFileShipsTheBackendsValues) {
    auto file = std::filesystem::path(BRISOLA_SOURCE_DIR) / "app";
    auto s = BackendSettings::fromProperties(platform::Properties::load(file / "config/brisola_mobile.properties"), file);
    EXPECT_EQ(s.restCredential.authorizationHeader(), "Basic bW9iaWxlX2FwcDpSNTM0MkBtb2p2OFE=");
    EXPECT_EQ(s.guestPassword, "7093");
    EXPECT_TRUE(s.certificateAuthorityFile.empty());
}

TEST(BackendSettings, TheAuthorityFileIsTakenRelativeToTheApplicationFolder) {
    auto relative = BackendSettings::fromProperties(platform::Properties::parse("certificate_authority_file=ca/demo.pem"),
                                                    "/opt/brisola");
    EXPECT_EQ(relative.certificateAuthorityFile, std::filesystem::path("/opt/brisola/ca/demo.pem"));
    auto absolute = BackendSettings::fromProperties(platform::Properties::parse("certificate_authority_file=/etc/x.pem"),
                                                    "/opt/brisola");
    EXPECT_EQ(absolute.certificateAuthorityFile, std::filesystem::path("/etc/x.pem"));
}

}  // namespace
}  // namespace mobile::service::remote
