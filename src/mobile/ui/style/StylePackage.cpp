/*
 * Finds and reads the style texts and sheets for one device. Fixed lists of names decide which
 * per-view sheets exist and in which folder each lies; StylePackage asks the shared list first and
 * then its device style. PhoneStyle and TabletStyle play both parts, so the base class calls back
 * into the same object through deviceStyle_. A sheet whose name is in none of the lists is not
 * found, even when its file is there.
 */
#include "mobile/ui/style/StylePackage.h"

#include <pugixml.hpp>

#include <array>
#include <set>

#include "common/util/io/FileUtil.h"

namespace mobile::ui::style {

using ::util::EmbeddedLoader;
using ::util::EmbeddedResource;

namespace {

// Sheets looked up without asking the device. A name added here hides a device sheet of the same
// name, since sheetResource() checks this list first.
const std::set<std::string>& sharedSheets() {
    static const std::set<std::string> names{"ImageField",        "RetailerByCodeScreen", "ImageUploadView",
                                             "BrisolaAirHome",    "CalendarStartDate",    "CardSectionView",
                                             "EditPageButton",    "PageLayoutView",       "DesignSelectionView",
                                             "DesignTemplateView", "ImagePreview",         "LowResIcon",
                                             "ImageFailToLoadGraphic", "ProductSelection",   "PriceBreaksQuantity",
                                             "BestSellersContent"};
    return names;
}

// Per-view sheets both devices have, each with its own document.
const std::set<std::string>& deviceSheets() {
    static const std::set<std::string> names{
        "SideMenu",        "LoginPanel",         "AlbumSourceView",        "HomeContent",
        "MaincatView",     "ContactUsContent",   "BaseProductView",        "BestSellerView",
        "PrintsSelection", "DesignPreviewView",  "CartContent",            "SummaryContent",
        "JobDetailView",   "ConfirmationScreen", "BYODStoreSummaryScreen", "BYODCurrentStoreContent",
        "AppModeSelectionScreen", "SplashScreen", "AdditionalPagesOverlay", "PageNumberIndicator",
        "TransferButton",  "TransferCode",       "InsideCoverText",        "TGCartContent"};
    return names;
}

// Device sheets whose one document serves both devices.
const std::set<std::string>& singleDocumentSheets() {
    // Each name here must also be in deviceSheets() or in a device's own list; deviceSheet()
    // rejects unlisted names before it looks at this set.
    static const std::set<std::string> names{"AdditionalPagesOverlay", "MaincatView", "TransferButton"};
    return names;
}

// Joins the two lists without removing duplicates, so a name in both would be parsed twice by a
// caller that walks the result.
std::vector<std::string> namesOf(const std::set<std::string>& ownSheets) {
    std::vector<std::string> names(deviceSheets().begin(), deviceSheets().end());
    names.insert(names.end(), ownSheets.begin(), ownSheets.end());
    return names;
}

const std::set<std::string>& phoneOwnSheets() {
    static const std::set<std::string> names{"PriceBreakView", "CartItemViewPhone"};
    return names;
}

const std::set<std::string>& tabletOwnSheets() {
    static const std::set<std::string> names{"PaperTypeSelection", "PricesTable", "CartItemViewTablet"};
    return names;
}

std::optional<EmbeddedResource> deviceSheet(const std::string& device, const std::string& name,
                                            const std::set<std::string>& ownSheets) {
    // For the phone, "CartContent" gives style/xml/phone/CartContent.xml and "TransferButton"
    // gives style/xml/common/TransferButton.xml, while "PricesTable", a tablet name, gives
    // nothing.
    if (!deviceSheets().count(name) && !ownSheets.count(name)) return std::nullopt;
    if (singleDocumentSheets().count(name)) return EmbeddedResource::fromAppFile("style/xml/common/" + name + ".xml");
    return EmbeddedResource::fromAppFile("style/xml/" + device + "/" + name + ".xml");
}

}  // namespace

// Only binds the reference. PhoneStyle and TabletStyle pass themselves here before their
// IDeviceBaseStyle part is constructed, so css(), xml() and the sheet methods must not be called
// from this constructor.
StylePackage::StylePackage(std::optional<std::filesystem::path> retailerCSS, const IDeviceBaseStyle& deviceStyle)
    : retailerCSS_(std::move(retailerCSS)), deviceStyle_(deviceStyle) {}

EmbeddedResource StylePackage::commonCSS() { return EmbeddedResource::fromAppFile("style/css/brisola.css"); }

std::string StylePackage::getCSS() const { return getShippedCSS() + getRetailerCSS(); }

std::string StylePackage::getShippedCSS() const {
    return EmbeddedLoader::loadString(commonCSS()) + EmbeddedLoader::loadString(deviceStyle_.css());
}

std::string StylePackage::getRetailerCSS() const {
    if (!retailerCSS_) return "";
    std::error_code error;
    // The overload with an error code returns false for a missing or unreachable path instead of
    // throwing, so a bad path reads as no retailer text.
    if (!std::filesystem::is_regular_file(*retailerCSS_, error)) return "";
    // The file can still vanish or fail to read after the check above; that too ends as an empty
    // text.
    return common::util::io::FileUtil::readUTFBytes(*retailerCSS_).value_or("");
}

std::shared_ptr<pugi::xml_document> StylePackage::getCommonStyleSheet() const {
    auto common = EmbeddedLoader::loadXML(EmbeddedResource::fromAppFile("style/xml/brisola.xml"));
    // Without the common sheet there is nothing to append to, so the device sheet is not even
    // tried. A missing device sheet, in contrast, leaves the common one usable alone.
    if (!common) return nullptr;
    auto deviceResource = deviceStyle_.xml();
    auto device = deviceResource ? EmbeddedLoader::loadXML(*deviceResource) : nullptr;
    if (!device) return common;
    pugi::xml_node root = common->document_element();
    // append_copy makes deep copies owned by the common document, so the device document may be
    // freed on return. The device's entries follow the common ones, in their own order.
    for (pugi::xml_node entry : device->document_element().children()) root.append_copy(entry);
    return common;
}

std::optional<EmbeddedResource> StylePackage::sheetResource(const std::string& name) const {
    if (sharedSheets().count(name)) return EmbeddedResource::fromAppFile("style/xml/common/" + name + ".xml");
    return deviceStyle_.viewSheet(name);
}

// Lists names, not files: getStyleSheet() can still return null for one of them, so callers have
// to check each result.
std::vector<std::string> StylePackage::styleSheetNames() const {
    std::vector<std::string> names(sharedSheets().begin(), sharedSheets().end());
    for (auto& name : deviceStyle_.viewSheetNames()) names.push_back(name);
    return names;
}

// Goes by the name lists alone and does not look at the disk, so true is no promise that
// getStyleSheet() returns a document.
bool StylePackage::hasStyleSheet(const std::string& name) const { return sheetResource(name).has_value(); }

std::shared_ptr<pugi::xml_document> StylePackage::getStyleSheet(const std::string& name) const {
    auto resource = sheetResource(name);
    if (!resource) return nullptr;
    // Views without a sheet of their own are the rule, so a missing file is no warning.
    auto path = common::util::io::FileUtil::urlToNativePath("app:/" + resource->path());
    std::error_code error;
    // Null covers three cases here and below: a name that is not listed, a file that is not there,
    // and a document that does not load.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return nullptr;
    return EmbeddedLoader::loadXML(*resource);
}

std::string StylePackage::getDefaultSkinCSS() {
    std::string css = EmbeddedLoader::loadString(commonCSS());
    std::size_t end = css.find('}');
    // The +1 keeps the brace itself: in "Retailer{a:b;}X{}" the first "}" is at index 13, so the
    // first 14 characters are returned. Anything standing before the block is kept as well.
    return end == std::string::npos ? "" : css.substr(0, end + 1);
}

// Reached from getShippedCSS() through deviceStyle_, which for this class is the object itself.
EmbeddedResource PhoneStyle::css() const { return EmbeddedResource::fromAppFile("style/css/phone.css"); }
std::optional<EmbeddedResource> PhoneStyle::xml() const { return EmbeddedResource::fromAppFile("style/xml/phone.xml"); }
std::optional<EmbeddedResource> PhoneStyle::viewSheet(const std::string& name) const {
    return deviceSheet("phone", name, phoneOwnSheets());
}
std::vector<std::string> PhoneStyle::viewSheetNames() const { return namesOf(phoneOwnSheets()); }

EmbeddedResource TabletStyle::css() const { return EmbeddedResource::fromAppFile("style/css/tablet.css"); }
std::optional<EmbeddedResource> TabletStyle::xml() const { return EmbeddedResource::fromAppFile("style/xml/tablet.xml"); }
// "PricesTable" resolves to style/xml/tablet/PricesTable.xml, while the phone's own
// "PriceBreakView" gives nothing here.
std::optional<EmbeddedResource> TabletStyle::viewSheet(const std::string& name) const {
    return deviceSheet("tablet", name, tabletOwnSheets());
}
// Must offer the same own list as viewSheet(); a name left out here would still load for a screen
// but would be skipped when StyleLoader tries the retailer's values.
std::vector<std::string> TabletStyle::viewSheetNames() const { return namesOf(tabletOwnSheets()); }

}  // namespace mobile::ui::style
