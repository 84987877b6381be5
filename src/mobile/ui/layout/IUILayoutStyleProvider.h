#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "mobile/ui/layout/LayoutPackage.h"
#include "mobile/ui/style/StylePackage.h"

namespace mobile::ui::layout {

// Gives each style load a fresh pair of layout and style packages.
class IUILayoutStyleProvider {
public:
    virtual ~IUILayoutStyleProvider() = default;
    virtual std::shared_ptr<LayoutPackage> getLayout() = 0;
    virtual std::shared_ptr<style::StylePackage> getStyle(std::optional<std::filesystem::path> retailerCSS) = 0;
};

// Phone packages on phone-sized screens (DeviceScreen::isPhoneSize), tablet
// packages on every other.
class BrisolaLayoutStyleProvider : public IUILayoutStyleProvider {
public:
    std::shared_ptr<LayoutPackage> getLayout() override;
    std::shared_ptr<style::StylePackage> getStyle(std::optional<std::filesystem::path> retailerCSS) override;
};

}  // namespace mobile::ui::layout
