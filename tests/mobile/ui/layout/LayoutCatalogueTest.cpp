// The names the shipped layout packages answer to: every name the screens,
// the templates and the resource lookups use, on the device that has it, and
// the device variants as each device keeps them (a phone turned on its side
// gets a layout of its own where it has one, not the portrait one).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/layout/LayoutPackage.h"

namespace mobile::ui::layout {
namespace {

enum Where { BOTH, PHONE, TABLET };

struct Name {
    const char* key;
    Where where;
};

// Every key of the two packages, by the area it serves.
const Name kCatalogue[] = {
    // Common layouts
    {"ScrollIndicator", BOTH}, {"TextInput", BOTH}, {"TextInputMultiline", BOTH},
    // Toolkit dialogues, alerts and toasts
    {"Dialogue", BOTH}, {"AlertContent", BOTH}, {"AlertContentLandscape", PHONE}, {"AlertButton", BOTH},
    {"AlertButtonEmphasis", BOTH}, {"AlertButtonEmphasisAlt", BOTH}, {"AlertButtonsRow", BOTH},
    {"AlertButtonsColumn", BOTH}, {"ProgressDialogue", BOTH}, {"Toast", BOTH}, {"ActivityIndicator", BOTH},
    {"ToolTip", BOTH},
    // Toolkit screen frame and navigation bar
    {"NavigableScreen", BOTH}, {"Header", BOTH}, {"Footer", BOTH}, {"Dock", BOTH}, {"DockRow", BOTH},
    {"NavBar", BOTH}, {"NavButton", BOTH}, {"NavButtonCart", BOTH}, {"IconButtonHeader", BOTH},
    // Toolkit list rows and list states
    {"ListLoadingView", BOTH}, {"ListErrorView", BOTH}, {"ListMessageView", BOTH}, {"ListTitleView", TABLET},
    {"ListPaddingView", TABLET}, {"OptionView", BOTH}, {"LabelOptionView", BOTH}, {"ItemPressedIndicator", BOTH},
    {"DividingLine", BOTH}, {"DividingLabel", BOTH}, {"FormContent", BOTH},
    // Native check-box images rendered at start-up
    {"NativeAssets", BOTH}, {"NativeTickBox", BOTH},
    // Toolkit buttons and tabs
    {"TextButton", BOTH}, {"IconButton", BOTH}, {"IconTextButton", BOTH}, {"TextIconButton", BOTH},
    {"IconTextSmallButton", TABLET}, {"LinkButton", BOTH}, {"AddItemButton", BOTH}, {"TextTab", BOTH},
    {"ToolTab", BOTH}, {"ToolIconTextTab", BOTH}, {"IconTab", PHONE}, {"IconTextTab", TABLET}, {"TickBox", BOTH},
    {"CheckBox", BOTH}, {"RadioButton", BOTH}, {"SwitchButton", BOTH},
    // Toolkit value controls, menus and pickers
    {"NumStepper", BOTH}, {"Slider", BOTH}, {"ProgressBar", BOTH}, {"PageIndicator", BOTH}, {"TabMenu", BOTH},
    {"SearchTextInput", BOTH}, {"DropDownMenu", BOTH}, {"DropDownList", BOTH}, {"IconMenu", BOTH},
    {"ColorPicker", BOTH}, {"ColorPickerList", BOTH}, {"ColorView", BOTH}, {"DatePicker", BOTH},
    {"DatePickerList", BOTH}, {"DateView", BOTH}, {"DayView", BOTH},
    // Toolkit form fields
    {"TextInputField", BOTH}, {"TextAreaField", BOTH}, {"SelectField", BOTH}, {"CheckBoxField", BOTH},
    {"CheckBoxWithLinkField", BOTH}, {"ImageField", BOTH}, {"RadioGroupFieldPortrait", BOTH},
    {"RadioGroupFieldLandscape", BOTH},
    // Side menu, slide show and date input
    {"SideMenu", BOTH}, {"SideMenuOptionView", BOTH}, {"SlideShowView", TABLET}, {"DateInputView", BOTH},
    {"DateItemView", BOTH},
    // Splash, app mode and retailer choice
    {"SplashScreen", BOTH}, {"AppModeSelectionScreen", BOTH}, {"AppModeSelection", BOTH}, {"AppModeButton", BOTH},
    {"RetailerByCodeScreen", BOTH},
    // Home and language
    {"HomeScreen", BOTH}, {"HomeContent", BOTH}, {"MaincatView", BOTH}, {"LanguageView", BOTH},
    {"LanguagesList", BOTH},
    // Settings and legal texts
    {"SettingsContent", BOTH}, {"ApplicationUpdateContent", BOTH}, {"DataUpdateContent", BOTH},
    {"UploadsSettingsContent", BOTH}, {"SettingSwitchView", BOTH}, {"SocialAccountsContent", BOTH},
    {"TermsContent", BOTH}, {"PrivacyFooter", BOTH}, {"ResetContent", TABLET}, {"ClearCacheContent", TABLET},
    // Debug overlay
    {"DebugLogOverlay", BOTH}, {"DebugOverlayButton", BOTH},
    // Account
    {"LoginPanel", BOTH}, {"ForgotPasswordContent", BOTH}, {"CustomerAuthentication", BOTH},
    {"PasswordAuthenticateOverlay", BOTH}, {"AccountContent", BOTH}, {"AddressBook", BOTH},
    {"AddressEntryContent", BOTH}, {"AddressViewTablet", TABLET}, {"EmptyItemView", BOTH}, {"OrdersList", BOTH},
    {"OrderViewTablet", TABLET}, {"OrderDetail", BOTH},
    // Product catalogue and choices
    {"ProductSelection", BOTH}, {"BaseProductView", BOTH}, {"GroupLevelView", BOTH}, {"BestSellersContent", BOTH},
    {"BestSellerView", BOTH}, {"AdditionalObjSelection", BOTH}, {"BaseAdditionalObjView", BOTH},
    {"ItemDetailView", BOTH}, {"DesignSelection", BOTH}, {"DesignSelectionView", BOTH}, {"DesignPreviewView", BOTH},
    {"PaperTypeSelection", BOTH}, {"PriceBreaksQuantity", BOTH}, {"PriceBreakView", BOTH}, {"PricesTable", BOTH},
    {"PricesTableDialogue", TABLET},
    // Prints
    {"PrintsSelection", BOTH}, {"PrintsCropInfoView", BOTH}, {"DigitalPrintView", BOTH}, {"PrintSizeView", BOTH},
    // Personalised products
    {"FairyStyleFormContent", BOTH}, {"FairyHeading", BOTH}, {"FairyLabel", BOTH}, {"FairyButton", BOTH},
    {"FairyStaticPreview", BOTH}, {"FairyDynamicPreview", BOTH},
    // Product designers, editing screens
    {"CanvasDesign", BOTH}, {"CanvasDesignLandscape", PHONE}, {"PageEditingScreen", TABLET},
    {"PageEditingScreenPortrait", PHONE}, {"PageEditingScreenLandscape", PHONE}, {"ProductEditingScreen", TABLET},
    {"EditHolderButtonContainer", BOTH},
    // Product designers, books, calendars and cards
    {"BookDesignScreen", TABLET}, {"BookDesignScreenPortrait", PHONE}, {"BookDesignScreenLandscape", PHONE},
    {"PageNumberIndicator", BOTH}, {"InsideCoverText", BOTH}, {"ArrangePicturesScreen", BOTH},
    {"ArrangePicturesScreenLandscape", PHONE}, {"ArrangePicturesContent", BOTH}, {"ArrangePictureView", BOTH},
    {"PagePicturesItemView", BOTH}, {"CalendarDesignScreen", TABLET}, {"CalendarDesignScreenPortrait", PHONE},
    {"CalendarDesignScreenLandscape", PHONE}, {"CalendarStartDate", BOTH}, {"CardDesignScreen", TABLET},
    {"CardDesignScreenPortrait", PHONE}, {"CardDesignScreenLandscape", PHONE}, {"CardSectionView", TABLET},
    {"CardSectionViewPortrait", PHONE}, {"CardSectionViewLandscape", PHONE},
    // Product designers, help overlays
    {"BookDesignHelpOverlay", BOTH}, {"BookDesignHelpOverlayLandscape", PHONE}, {"PageEditHelp", BOTH},
    {"PageEditHelpLandscape", PHONE}, {"ArrangePicturesHelp", BOTH}, {"ArrangePicturesHelpLandscape", PHONE},
    {"TapAndHoldIndicator", BOTH},
    // Product designers, tool panels and editors
    {"DesignScreenTabMenu", BOTH}, {"DesignScreenTabMenuLandscape", PHONE}, {"TabMenuVertical", BOTH},
    {"ToolTabVertical", BOTH}, {"ControlContainer", BOTH}, {"ControlContainerLeftPanel", PHONE},
    {"ControlList", BOTH}, {"ControlGridList", PHONE}, {"PictureControl", BOTH}, {"PictureControlLandscape", PHONE},
    {"BackgroundControl", BOTH}, {"BackgroundControlLandscape", PHONE}, {"BackgroundImageView", TABLET},
    {"BackgroundImageViewPortrait", PHONE}, {"BackgroundImageViewLandscape", PHONE}, {"GridControl", BOTH},
    {"GridControlLandscape", PHONE}, {"GridNavigableControl", BOTH}, {"GridNavigableControlLandscape", PHONE},
    {"DesignsNavigableControl", TABLET}, {"PageLayoutGroupView", TABLET}, {"PageLayoutGroupViewPortrait", PHONE},
    {"PageLayoutGroupViewLandscape", PHONE}, {"PageLayoutView", TABLET}, {"PageLayoutViewPortrait", PHONE},
    {"PageLayoutViewLandscape", PHONE}, {"DesignTemplateView", TABLET}, {"DesignTemplateViewPortrait", PHONE},
    {"DesignTemplateViewLandscape", PHONE}, {"AlbumImageView", BOTH}, {"AlbumImageViewLandscape", PHONE},
    {"PageEditor", TABLET}, {"PageEditorPortrait", PHONE}, {"PageEditorLandscape", PHONE}, {"TextEditor", BOTH},
    {"TextEditorLandscape", PHONE}, {"PhotoEditor", BOTH}, {"PhotoEditorLandscape", PHONE}, {"CropControl", BOTH},
    {"CropControlLandscape", PHONE}, {"CorrectionControl", BOTH}, {"CorrectionControlLandscape", PHONE},
    {"EffectsControl", BOTH}, {"EffectsControlLandscape", PHONE}, {"EffectButton", BOTH}, {"SharpnessControl", BOTH},
    {"SharpnessControlLandscape", PHONE},
    // Designer graphics asked for by resource name
    {"DragDropGraphic", BOTH}, {"LowResIcon", BOTH}, {"ImageFailToLoadGraphic", BOTH}, {"Preloader", BOTH},
    {"EditPageButton", BOTH},
    // Photo sources and media selection
    {"WebAuthentication", BOTH}, {"ShareImageView", BOTH}, {"AlbumSourceSelection", BOTH},
    {"AlbumSourceSelectionLandscape", PHONE}, {"AlbumSourceView", BOTH}, {"AlbumSourceViewLandscape", PHONE},
    {"AlbumSelection", BOTH}, {"AlbumSelectionLandscape", PHONE}, {"AlbumView", BOTH}, {"NewAlbumOverlay", BOTH},
    {"EventAlbumView", BOTH}, {"EventsEditor", BOTH}, {"ImageSelectionScreenLandscape", PHONE},
    {"ImageSelection", BOTH}, {"ImageSelectionLandscape", PHONE}, {"ImageGrid", BOTH}, {"ImageGridLandscape", PHONE},
    {"SelectionGrid", BOTH}, {"SelectableImageView", BOTH}, {"ImagePreview", BOTH}, {"ImageSelectGuide", BOTH},
    {"AdditionalPagesOverlay", BOTH},
    // Cart
    {"CartContent", BOTH}, {"CartItemViewPhone", PHONE}, {"CartItemMenu", PHONE}, {"CartItemOption", PHONE},
    {"CartItemViewTablet", TABLET}, {"ItemConflictContent", BOTH}, {"ConflictItemView", BOTH},
    // Uploads
    {"UploadsContent", BOTH}, {"UploadDestinationContent", BOTH}, {"ImageUploadView", BOTH},
    {"KioskOrderUploadContent", BOTH}, {"UploadStatusContent", BOTH}, {"UploadStatusContentDialogue", BOTH},
    // Checkout, logistics, promotions and payment
    {"LogisticsSelection", BOTH}, {"LogisticChoiceView", BOTH}, {"DeliveryAddressView", BOTH},
    {"PromotionsEditor", BOTH}, {"PromotionView", BOTH}, {"SummaryContent", BOTH}, {"SummaryCostView", BOTH},
    {"SummaryLabel", BOTH}, {"SummaryPanel", PHONE}, {"SummaryPanelContent", TABLET}, {"SummaryPanelHeader", BOTH},
    {"JobDetailView", BOTH}, {"PaymentSelection", BOTH}, {"PaymentMethodView", BOTH}, {"ConfirmationScreen", BOTH},
    // Stores, contact and kiosk ordering
    {"StoreSelection", BOTH}, {"LocationBasedStoreSelection", BOTH}, {"StoresMapView", BOTH}, {"StoreView", BOTH},
    {"ContactUsContent", BOTH}, {"TermsOverlay", BOTH}, {"BYODStoreSummaryScreen", BOTH},
    {"BYODCurrentStoreContent", BOTH},
    // Wireless photo transfer, the BrisolaAir mode
    {"BrisolaAirHome", BOTH}, {"TransferButton", BOTH}, {"TransferCode", BOTH}, {"TransferProgress", BOTH},
    {"TransferComplete", BOTH}, {"TransferConnectError", BOTH}, {"TransferFailedImages", BOTH},
    {"FailedTransferView", BOTH},
    // Talgrove retailer edition
    {"TGHomeContent", BOTH}, {"TGLoginPanel", BOTH}, {"TGForgotPasswordContent", BOTH}, {"TGCartContent", BOTH},
    {"TGUploadsContent", BOTH}, {"TGCheckoutNavigableScreen", BOTH}, {"TGCloseButton", BOTH},
    {"TGCancelButton", BOTH},
};

// The names with variant keys, and the keys each device has for them:
// "plain" the name itself, L, P and D its "Landscape", "Portrait" and
// "Dialogue" keys; "plain = P file" a plain key that answers with the
// portrait layout; "L only" and "none" as they say.
struct Variants {
    const char* name;
    const char* phone;
    const char* tablet;
};
const Variants kVariants[] = {
    {"AlertContent", "plain, L", "plain"},
    {"RadioGroupField", "P, L", "P, L"},
    {"PricesTable", "plain", "plain, D"},
    {"UploadStatusContent", "plain, D", "plain, D"},
    {"CanvasDesign", "plain, L", "plain"},
    {"AlbumSourceSelection", "plain, L", "plain"},
    {"AlbumSourceView", "plain, L", "plain"},
    {"AlbumSelection", "plain, L", "plain"},
    {"ImageSelection", "plain, L", "plain"},
    {"ImageGrid", "plain, L", "plain"},
    {"ImageSelectionScreen", "L only", "none"},
    {"AlbumImageView", "plain = P file, L", "plain"},
    {"TextEditor", "plain = P file, L", "plain"},
    {"PhotoEditor", "plain = P file, L", "plain"},
    {"CropControl", "plain = P file, L", "plain"},
    {"CorrectionControl", "plain = P file, L", "plain"},
    {"EffectsControl", "plain = P file, L", "plain"},
    {"SharpnessControl", "plain = P file, L", "plain"},
    {"BackgroundControl", "plain = P file, L", "plain"},
    {"PictureControl", "plain = P file, L", "plain"},
    {"ArrangePicturesScreen", "plain = P file, L", "plain"},
    {"BookDesignHelpOverlay", "plain = P file, L", "plain"},
    {"PageEditHelp", "plain = P file, L", "plain"},
    {"ArrangePicturesHelp", "plain = P file, L", "plain"},
    {"DesignScreenTabMenu", "plain = P file, L", "plain"},
    {"GridNavigableControl", "plain = P file, L", "plain"},
    {"GridControl", "plain = P file, L", "plain"},
    {"PageEditor", "P, L", "plain"},
    {"PageEditingScreen", "P, L", "plain"},
    {"BackgroundImageView", "P, L", "plain"},
    {"BookDesignScreen", "P, L", "plain"},
    {"CalendarDesignScreen", "P, L", "plain"},
    {"CardDesignScreen", "P, L", "plain"},
    {"CardSectionView", "P, L", "plain"},
    {"PageLayoutView", "P, L", "plain"},
    {"DesignTemplateView", "P, L", "plain"},
    {"PageLayoutGroupView", "P, L", "plain"},
};

// The keys a cell of the variant table names.
struct VariantKeys {
    bool plain = false;
    bool plainIsPortrait = false;
    bool landscape = false;
    bool portrait = false;
    bool dialogue = false;
};
VariantKeys keysOf(const std::string& cell) {
    VariantKeys keys;
    std::stringstream entries(cell);
    for (std::string entry; std::getline(entries, entry, ',');) {
        entry.erase(0, entry.find_first_not_of(' '));
        if (entry == "plain") keys.plain = true;
        else if (entry == "plain = P file") keys.plain = keys.plainIsPortrait = true;
        else if (entry == "L" || entry == "L only") keys.landscape = true;
        else if (entry == "P") keys.portrait = true;
        else if (entry == "D") keys.dialogue = true;
        else EXPECT_EQ(entry, "none") << "in \"" << cell << "\"";
    }
    return keys;
}

class LayoutCatalogueTest : public ::testing::Test {
protected:
    test::ScopedAppFolder app;  // the shipped app/ folder
    PhoneLayout phone;
    TabletLayout tablet;

    static bool answers(const LayoutPackage& package, const std::string& key) {
        if (LayoutPackage::isCommonLayout(key)) return package.getCommonLayouts().count(key) > 0;
        return package.getLayout(key) != nullptr;
    }
};

TEST_F(LayoutCatalogueTest, EveryNameAnswersOnItsDeviceAndOnlyThere) {
    for (const auto& [key, where] : kCatalogue) {
        SCOPED_TRACE(key);
        bool onPhones = where != TABLET;
        bool onTablets = where != PHONE;
        EXPECT_EQ(answers(phone, key), onPhones) << (onPhones ? "missing on phones" : "only tablets have it");
        EXPECT_EQ(answers(tablet, key), onTablets) << (onTablets ? "missing on tablets" : "only phones have it");
    }
}

// Nothing beyond the catalogue: every ordinary key a package holds is one
// the catalogue lists for that device (a layout file no name asks for is
// not shipped under a name of its own), and the packages hold as many keys
// as the catalogue lists, the three common ones included.
TEST_F(LayoutCatalogueTest, EachPackageHoldsTheCatalogueKeysOfItsDeviceAndNoOthers) {
    const struct {
        const char* device;
        const LayoutPackage& package;
        Where other;
        size_t keys;
    } packages[] = {{"phone", phone, TABLET, 278}, {"tablet", tablet, PHONE, 251}};
    for (const auto& [device, package, other, count] : packages) {
        SCOPED_TRACE(device);
        std::set<std::string> listed;
        for (const auto& [key, where] : kCatalogue)
            if (where != other) listed.insert(key);
        EXPECT_EQ(listed.size(), count) << "the catalogue's keys for this device";
        size_t held = package.getCommonLayouts().size();
        for (const auto& [key, file] : package.keys()) {
            ++held;
            EXPECT_TRUE(listed.count(key)) << key << " (" << file << ") is not in the catalogue";
        }
        EXPECT_EQ(held, count);
    }
}

// The package has the keys of the variant table's cell for `name`, each
// with a layout of its own, and no other variant key of that name.
void expectVariants(const LayoutPackage& package, const std::string& name, const std::string& cell) {
    const VariantKeys keys = keysOf(cell);
    const auto table = package.keys();
    auto fileOf = [&](const std::string& key) {
        auto found = table.find(key);
        return found == table.end() ? std::string() : found->second;
    };
    const std::string plain = fileOf(name);
    EXPECT_EQ(!plain.empty(), keys.plain) << "the plain key";
    const std::tuple<const char*, bool> variants[] = {
        {"Landscape", keys.landscape}, {"Portrait", keys.portrait}, {"Dialogue", keys.dialogue}};
    for (const auto& [suffix, wanted] : variants) {
        const std::string file = fileOf(name + suffix);
        if (wanted) {
            EXPECT_NE(file, "") << "no " << suffix << " variant";
            EXPECT_NE(file, plain) << "the " << suffix << " variant answers with the plain layout";
        } else if (keys.plainIsPortrait && std::string(suffix) == "Portrait") {
            EXPECT_TRUE(file.empty() || file == plain) << "the portrait key and the plain key differ";
        } else {
            EXPECT_EQ(file, "") << suffix << " is not a variant on this device";
        }
    }
}

TEST_F(LayoutCatalogueTest, EachVariantAnswersWithItsOwnLayout) {
    for (const auto& [name, phoneKeys, tabletKeys] : kVariants) {
        SCOPED_TRACE(name);
        {
            SCOPED_TRACE(std::string("phone: ") + phoneKeys);
            expectVariants(phone, name, phoneKeys);
        }
        {
            SCOPED_TRACE(std::string("tablet: ") + tabletKeys);
            expectVariants(tablet, name, tabletKeys);
        }
    }
}

}  // namespace
}  // namespace mobile::ui::layout
