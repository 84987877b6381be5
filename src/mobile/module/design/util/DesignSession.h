#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObject;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::module::design::util {

// The time during which one design screen is active: which size of design
// assets it downloads ("small", "medium" or "large", from the size at which
// the design is shown) and the private temporary folder, named by a new
// identifier, where its downloads go. end() deletes that folder in the
// background; folders of sessions never ended go when the temporary storage
// folder is deleted at the next start.
//
// Sessions are made only by start(), which makes the new one current; a
// session current before stays active until it is ended itself.
class DesignSession final {
public:
    static constexpr const char* SMALL = "small";
    static constexpr const char* MEDIUM = "medium";
    static constexpr const char* LARGE = "large";

    static std::shared_ptr<DesignSession> start(std::shared_ptr<mobile::util::AssetResolver> assetResolver,
                                                const platform::DisplayObject& designContainer, double pageWidth,
                                                double pageHeight);
    // The session most recently started and not yet ended, or none.
    static const std::shared_ptr<DesignSession>& current() { return current_; }
    // The size class of a page shown fitted into a container (n = 0.8 x the
    // larger fitted side, truncated: up to 768 small, up to 1024 or on a
    // phone medium, else large; a size that is not a finite number small).
    static std::string sizeClass(double containerWidth, double containerHeight, double pageWidth, double pageHeight);

    DesignSession(std::shared_ptr<mobile::util::AssetResolver> assetResolver, std::string sizeName);

    const std::string& sizeName() const { return sizeName_; }
    const std::string& identifier() const { return identifier_; }
    bool active() const { return active_; }
    // Where the asset of that address is stored while the session is
    // active (MD5 of the address without its scheme, plus its extension, in
    // the session's folder); none after end(). Creates nothing.
    std::optional<std::filesystem::path> localFileForDesignAsset(const std::string& remoteUrl) const;
    // The session's folder (which exists only once something was stored).
    std::filesystem::path folder() const;
    void end();

    // Tests: no session is current.
    static void resetForTesting() { current_.reset(); }

private:
    static inline std::shared_ptr<DesignSession> current_;

    std::shared_ptr<mobile::util::AssetResolver> assetResolver_;
    std::string identifier_;
    std::string sizeName_;
    bool active_ = true;
};

using DesignSessionPtr = std::shared_ptr<DesignSession>;

}  // namespace mobile::module::design::util
