#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/style/IDeviceBaseStyle.h"

namespace pugi {
class xml_document;
}

namespace mobile::ui::style {

// The style texts of one inflater load: the common dialect file and sheet,
// the device's dialect file, sheet and per-view sheets (IDeviceBaseStyle),
// the shared per-view sheets, and the retailer's dialect file.
//
// Nothing is kept: each call reads its files from the application folder
// again. Documents that are not well-formed read as absent (null); a
// retailer file that is missing, a folder or unreadable reads as empty.
// `deviceStyle` must outlive the package (PhoneStyle and TabletStyle are
// their own device style).
class StylePackage {
public:
    StylePackage(std::optional<std::filesystem::path> retailerCSS, const IDeviceBaseStyle& deviceStyle);
    virtual ~StylePackage() = default;

    // getShippedCSS() followed by getRetailerCSS(), nothing between them.
    std::string getCSS() const;
    // The common dialect file followed by the device's.
    std::string getShippedCSS() const;
    std::string getRetailerCSS() const;
    // The common sheet with every entry of the device sheet appended.
    std::shared_ptr<pugi::xml_document> getCommonStyleSheet() const;
    // A per-view sheet of the device or a shared one; null when none.
    std::shared_ptr<pugi::xml_document> getStyleSheet(const std::string& name) const;
    // Whether this device has a per-view sheet of that name.
    bool hasStyleSheet(const std::string& name) const;
    // The names of every per-view sheet of this device, the shared ones included.
    std::vector<std::string> styleSheetNames() const;

    // The common dialect file up to and including its first "}": the
    // shipped Retailer block ("" when the file has no block).
    static std::string getDefaultSkinCSS();

    static ::util::EmbeddedResource commonCSS();

private:
    std::optional<::util::EmbeddedResource> sheetResource(const std::string& name) const;

    std::optional<std::filesystem::path> retailerCSS_;
    const IDeviceBaseStyle& deviceStyle_;
};

// The phone's style package: phone_css, the phone sheet and its per-view sheets.
class PhoneStyle : public StylePackage, public IDeviceBaseStyle {
public:
    explicit PhoneStyle(std::optional<std::filesystem::path> retailerCSS = std::nullopt)
        : StylePackage(std::move(retailerCSS), *this) {}
    ::util::EmbeddedResource css() const override;
    std::optional<::util::EmbeddedResource> xml() const override;
    std::optional<::util::EmbeddedResource> viewSheet(const std::string& name) const override;
    std::vector<std::string> viewSheetNames() const override;
};

// The tablet's style package: tablet_css, the tablet sheet and its per-view sheets.
class TabletStyle : public StylePackage, public IDeviceBaseStyle {
public:
    explicit TabletStyle(std::optional<std::filesystem::path> retailerCSS = std::nullopt)
        : StylePackage(std::move(retailerCSS), *this) {}
    ::util::EmbeddedResource css() const override;
    std::optional<::util::EmbeddedResource> xml() const override;
    std::optional<::util::EmbeddedResource> viewSheet(const std::string& name) const override;
    std::vector<std::string> viewSheetNames() const override;
};

}  // namespace mobile::ui::style
