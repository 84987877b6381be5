#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mobile/ui/IViewAssetLibrary.h"
#include "mobile/ui/layout/LayoutPackage.h"
#include "mobile/ui/parsing/StyleParser.h"
#include "mobile/ui/style/StyleLoader.h"
#include "mobile/ui/style/StylePackage.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewDescription.h"
#include "ui/display/CachedImage.h"
#include "ui/display/IBackgroundProvider.h"

namespace pugi {
class xml_node;
}

namespace mobile::ui::view {

// Builds every view tree of the application from the layouts of a layout
// package, styled from a style package.
//
//   inflater.load(provider.getLayout(), provider.getStyle(retailerFile));
//   auto screen = inflater.inflate<NavigableScreen>();
//   auto button = inflater.inflateResource("AlertButton");
//
// Each layout and each per-view sheet is read at most once per load and
// kept as a description; later inflations only instantiate it. Elements
// name base view types, common layouts (TextInput) or other layouts, which
// they use as templates with their own attributes over them. Children with
// an id bind to the nearest ancestor that has a property of that name
// (ClassRegistry); other attributes are view parameters ("@asset/", "@file",
// "@string/", "@boolean/", "@number/", "@style/" or plain text). Controls
// get init() once complete.
//
// load() must come first and may come again: it forgets every description,
// style, sheet and cached picture of the load before (views made earlier
// keep theirs, the pictures too). Errors are std::invalid_argument (faulty
// layouts) or std::logic_error (misuse), with the texts the header comments
// of the operations name; a failed inflation hands back nothing. A layout
// whose views (its templates' included) nest deeper than MAX_NESTING is
// faulty: "Layout nests views deeper than 500, at N" (describing and making
// views recurse along the nesting, so a deeper one would end the process).
class ViewInflater {
public:
    static constexpr int MAX_NESTING = 500;

    ViewInflater(std::shared_ptr<const IViewAssetLibrary> library, std::vector<const ViewClass*> commonComponents = {});
    ~ViewInflater();
    ViewInflater(const ViewInflater&) = delete;
    ViewInflater& operator=(const ViewInflater&) = delete;

    void load(std::shared_ptr<layout::LayoutPackage> layoutPackage, std::shared_ptr<style::StylePackage> stylePackage);

    // A view of `viewClass` from the layout of the class, its variant, or the
    // nearest base class that has one; "Undefined layout for class: [class X]".
    ::ui::view::ViewPtr inflate(const ViewClass& viewClass, std::optional<LayoutModifier> modifier = std::nullopt);
    template <class V>
    std::shared_ptr<V> inflate(std::optional<LayoutModifier> modifier = std::nullopt) {
        return std::dynamic_pointer_cast<V>(inflate(ClassRegistry::shared().of<V>(), modifier));
    }
    // A view from the layout of exactly that name; "Undefined layout resource: N".
    ::ui::view::ViewPtr inflateResource(const std::string& layoutRes);

    // The plain style of that name; null for an unknown name or a group.
    ::ui::style::StylePtr getStyle(const std::string& styleName) const;
    // A property of a dialect block: the text, or its value (a colour for
    // "#...", else a number or pixels); none when block or property is missing.
    std::optional<std::string> getStyleText(const std::string& block, const std::string& property) const;
    std::optional<double> getStyleValue(const std::string& block, const std::string& property) const;
    // Applies a dialect block to a style; nothing when the block is missing.
    void applyStyle(const ::ui::style::StylePtr& target, const std::string& block) const;
    // Applies a dialect block to anything else, one property at a time.
    void applyStyle(const parsing::StyleParser::PropertySink& target, const std::string& block) const;

    // Registers components under their short names; a name given again
    // replaces the class, except within one call, where the first wins.
    void addComponents(const std::vector<const ViewClass*>& components);

    // The bitmap of a style's backgroundAsset ("@asset/N" or "@asset/cache/N").
    platform::BitmapDataPtr getBackground(const std::string& assetName, int color, double alpha);

    // The margin the scroll indicator got at the last load.
    int scrollIndicatorMargin() const { return scrollIndicatorMargin_; }
    bool isLoaded() const { return static_cast<bool>(layoutPackage_); }

private:
    class BackgroundProxy;
    class Nesting;

    void requireLoad() const;
    void loadCommonLayouts();
    void loadScrollIndicator();
    static void loadDeviceMetrics();

    ViewDescriptionPtr loadViewDescription(const std::string& viewName, const char* suffix);
    void parseSheetFor(const std::string& key, const std::string& bareName, bool hasSuffix, const pugi::xml_node& root);
    ViewDescriptionPtr getViewDescription(const std::string& viewName, const pugi::xml_node& element,
                                          const DescribedStyle& baseStyle);
    ViewDescriptionPtr newDescription(const ViewClass& viewClass, const pugi::xml_node& element,
                                      const DescribedStyle& baseStyle);
    ViewDescriptionPtr getUpdatedDescription(const ViewDescriptionPtr& templ, const pugi::xml_node& element,
                                             const DescribedStyle& baseStyle);
    std::shared_ptr<const std::vector<ViewChild>> describeChildren(const pugi::xml_node& element);
    DescribedStyle styleNamed(const std::string& name) const;
    const ViewClass* baseViewType(const std::string& name) const;

    ::ui::view::ViewPtr makeView(const ViewDescription& description, const ViewClass* rootClass);
    void complete(::ui::view::View& view, const ViewDescription& description, const style::StyleGroupPtr& group,
                  const ::ui::view::View& root);
    ::ui::view::ViewPtr makeChild(const ViewChild& child, const style::StyleGroupPtr& group,
                                  style::StyleGroupPtr& childGroup);
    void assignViewParams(::ui::view::View& view, const parsing::ViewParams& params);
    PropertyValue valueOf(::ui::view::View& view, const std::string& property, const std::string& text, bool& done);
    platform::DisplayObjectPtr getAsset(const std::string& assetName);
    platform::BitmapDataPtr makeBackground(const std::string& assetName, int color, double alpha);

    std::shared_ptr<const IViewAssetLibrary> library_;
    std::map<std::string, const ViewClass*> components_;
    std::shared_ptr<layout::LayoutPackage> layoutPackage_;
    std::shared_ptr<style::StylePackage> stylePackage_;
    std::map<std::string, ViewDescriptionPtr> descriptions_;
    style::StyleTables tables_;
    std::set<std::string> parsedSheets_;
    std::map<std::string, ::mobile::controller::asset::GraphicTypePtr> assetClasses_;
    std::map<std::string, ::ui::display::CachedImagePtr> cachedImages_;
    std::map<std::string, platform::BitmapDataPtr> cachedBackgrounds_;
    std::shared_ptr<BackgroundProxy> backgroundProxy_;
    platform::DisplayObjectPtr scrollIndicator_;
    int scrollIndicatorMargin_ = 5;
    int nesting_ = 0;  // of the description being made
};

}  // namespace mobile::ui::view
