#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace platform {

// The fonts text is drawn in. Text fields use embedded fonts only: the font
// files registered here (the application folder's fonts/ at first use), never
// the system's, so text looks and measures the same everywhere. Native text
// entry (StageText) uses the device's fonts, with the registered ones added.
//
// Family names are looked up without regard to case, through aliases (the
// fonts folder's fonts.json maps names such as "Arial" to the family that
// stands in for them); an unknown family falls back to the default family.
class FontRegistry {
public:
    // The registry, with the application's fonts registered.
    static FontRegistry& instance();

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Registers one font file (TrueType, OpenType, WOFF). False when the file
    // cannot be read as a font.
    bool registerFont(const std::filesystem::path& file);
    // Registers every font file of a folder and reads its fonts.json:
    //   {"default": "Liberation Sans", "aliases": {"Arial": "Liberation Sans"}}
    // Returns the number of fonts registered.
    int registerFolder(const std::filesystem::path& folder);

    void addAlias(const std::string& name, const std::string& family);
    // The registered family that draws `name`.
    std::string resolveFamily(const std::string& name) const;
    bool hasFamily(const std::string& name) const;
    // Registered family names.
    std::vector<std::string> families() const;
    const std::string& defaultFamily() const { return default_; }
    void setDefaultFamily(const std::string& family) { default_ = family; }

    // Font maps and contexts for laying out with pango (owned by the registry).
    PangoFontMap* embeddedFontMap();
    PangoContext* embeddedContext();
    PangoFontMap* deviceFontMap();
    PangoContext* deviceContext();

    // Rises with every registration.
    uint64_t generation() const { return generation_; }

private:
    FontRegistry();
    ~FontRegistry();
    void fontsChanged();
    static std::string key(const std::string& name);

    FcConfig* embedded_ = nullptr;
    FcConfig* device_ = nullptr;
    PangoFontMap* embeddedMap_ = nullptr;
    PangoFontMap* deviceMap_ = nullptr;
    PangoContext* embeddedContext_ = nullptr;
    PangoContext* deviceContext_ = nullptr;
    std::map<std::string, std::string> families_;  // key -> family as registered
    std::map<std::string, std::string> aliases_;   // key -> family
    std::set<std::string> files_;
    std::string default_ = "Liberation Sans";
    uint64_t generation_ = 1;
};

}  // namespace platform
