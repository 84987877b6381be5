#include "mobile/service/stock/translator/ProjectXmlWriter.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>

#include "mobile/model/CartItem.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "project_designer/utils/XMLUtil.h"

namespace d = mobile::model::domain;
namespace tr = mobile::model::transient;
using mobile::model::CartItem;
using mobile::model::ProductQuantity;
using mobile::service::stock::translator::OrderValidationError;
using mobile::service::stock::translator::ProjectXmlSettings;
using mobile::service::stock::translator::ProjectXmlWriter;

namespace {

class NoTranslator : public mobile::util::ObjectTranslator {
public:
    std::string convertToProjectXML(const CartItem&, bool) override { return ""; }
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const d::AlbumImage&) const override {
        return nullptr;
    }
};

// A cart item with the quantities and used photos the test gives.
class Item : public CartItem {
public:
    Item(const std::string& maincat, const std::string& module)
        : CartItem(std::make_shared<NoTranslator>(), "item-7", "1.0", 0) {
        auto record = std::make_shared<d::Maincat>();
        record->code = maincat;
        setMaincat(record);
        auto doc = project_designer::utils::XMLUtil::parse(module);
        moduleXml_ = mobile::model::ModuleXml(doc.release());
        invalidateUsedImages();
    }
    std::vector<ProductQuantity> getQuantities() const override { return quantities; }
    std::vector<ProductQuantity> quantities;
    std::vector<d::AlbumImagePtr> used;

protected:
    std::vector<d::AlbumImagePtr> generateUsedImages(const std::optional<std::string>&) override { return used; }
};

std::shared_ptr<d::Product> addProduct(CartItem& item, int32_t id, const std::string& maincat, double price) {
    auto product = std::make_shared<d::Product>(id);
    product->maincatCode = maincat;
    product->title = "Size " + std::to_string(id);
    product->description = "Gloss & matt";
    product->brisolaIdTitle = "t" + std::to_string(id);
    product->prodNum = "P" + std::to_string(id);
    product->width = 6;
    product->height = 4.5;
    auto lks = std::make_shared<tr::ProductPriceBreaksLks>(
        product, std::vector<d::ProductPriceBreakPtr>{std::make_shared<d::ProductPriceBreak>(price, 1, id),
                                                      std::make_shared<d::ProductPriceBreak>(price / 2, 10, id)});
    item.addProduct(lks);
    return product;
}

d::AlbumImagePtr photo(int32_t localId, int32_t remoteId, const std::string& source = "online") {
    auto image = std::make_shared<d::AlbumImage>(remoteId);
    image->id = localId;
    image->width = 1200;
    image->height = 800;
    image->mediaSource = source;
    image->originalFileName = "IMG_" + std::to_string(localId) + ".jpg";
    if (source != "device")
        image->setSizes({std::make_shared<d::AlbumImageSize>("https://img/" + std::to_string(localId) + "/o", 1200,
                                                             800, true, "original"),
                         std::make_shared<d::AlbumImageSize>("https://img/" + std::to_string(localId) + "/s", 160,
                                                             106, true, "small")});
    return image;
}

const char* PRINTS_MODULE =
    "<module><print><productId>11</productId><type>x</type><holder><data><type>images</type>"
    "<local_image_id>1</local_image_id><thumb_path>path</thumb_path><copy_path>path</copy_path></data></holder>"
    "</print></module>";

std::unique_ptr<Item> printsItem() {
    auto item = std::make_unique<Item>("D", PRINTS_MODULE);
    addProduct(*item, 10, "D", 0.5);
    addProduct(*item, 11, "D", 0.8);
    item->quantities = {{10, 0, 0}, {11, 3, 12}};
    item->projectImages.add(photo(1, 501));
    item->projectImages.add(photo(2, 502));
    item->used = {photo(1, 501)};
    return item;
}

std::string moduleText(const CartItem& item) {
    std::ostringstream out;
    item.moduleDataXML()->save(out);
    return out.str();
}

int errorOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const OrderValidationError& e) {
        EXPECT_STREQ(e.what(), "");
        return e.errorId();
    }
    return 0;
}

TEST(ProjectXml, ThePrintsProjectFormIdentifiesProductsAndPhotosAndKeepsTheModule) {
    auto item = printsItem();
    EXPECT_EQ(ProjectXmlWriter({}).write(*item, false),
              "<project maincat=\"D\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <type0>\n"
              "        <value>\n"
              "          <prodId>10</prodId>\n"
              "          <maincat>D</maincat>\n"
              "          <description_1>Size 10</description_1>\n"
              "          <brisola_id_description_1>t10</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "        </value>\n"
              "      </type0>\n"
              "      <type1>\n"
              "        <value>\n"
              "          <prodId>11</prodId>\n"
              "          <maincat>D</maincat>\n"
              "          <description_1>Size 11</description_1>\n"
              "          <brisola_id_description_1>t11</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "        </value>\n"
              "      </type1>\n"
              "    </template>\n"
              "    <items>\n"
              "      <item>\n"
              "        <local_image_id>1</local_image_id>\n"
              "      </item>\n"
              "      <item>\n"
              "        <local_image_id>2</local_image_id>\n"
              "      </item>\n"
              "    </items>\n"
              "    <module>\n"
              "      <print>\n"
              "        <productId>11</productId>\n"
              "        <type>x</type>\n"
              "        <holder>\n"
              "          <data>\n"
              "            <type>images</type>\n"
              "            <local_image_id>1</local_image_id>\n"
              "            <thumb_path>path</thumb_path>\n"
              "            <copy_path>path</copy_path>\n"
              "          </data>\n"
              "        </holder>\n"
              "      </print>\n"
              "    </module>\n"
              "  </description>\n"
              "</project>\n");
}

TEST(ProjectXml, ThePrintsOrderFormLeavesOutUnorderedSizesAndNamesThePrints) {
    auto item = printsItem();
    const std::string before = moduleText(*item);
    const std::string text = ProjectXmlWriter({}).write(*item, true);
    EXPECT_EQ(text,
              "<project maincat=\"D\" id=\"item-7\" name=\"Digital Prints\" class_name=\"DigitalPrintsOrder\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <type1>\n"
              "        <value>\n"
              "          <prodId>11</prodId>\n"
              "          <maincat>D</maincat>\n"
              "          <description_1>Size 11</description_1>\n"
              "          <brisola_id_description_1>t11</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "          <label>Size 11</label>\n"
              "          <prodNum>P11</prodNum>\n"
              "          <job_separator>0</job_separator>\n"
              "          <job_separator_product_id>0</job_separator_product_id>\n"
              "          <job_separator_width>0</job_separator_width>\n"
              "          <job_separator_height>0</job_separator_height>\n"
              "          <legal_image_scale>1</legal_image_scale>\n"
              "          <width>6</width>\n"
              "          <height>4.5</height>\n"
              "        </value>\n"
              "        <amount>3</amount>\n"
              "        <price>2.4</price>\n"
              "      </type1>\n"
              "    </template>\n"
              "    <items />\n"
              "    <module>\n"
              "      <print>\n"
              "        <productId>11</productId>\n"
              "        <type>type1</type>\n"
              "        <holder>\n"
              "          <data>\n"
              "            <type>images</type>\n"
              "            <local_image_id>1</local_image_id>\n"
              "            <thumb_path>https://img/1/s</thumb_path>\n"
              "            <copy_path>https://img/1/o</copy_path>\n"
              "            <remote_image_id>501</remote_image_id>\n"
              "            <path>https://img/1/o</path>\n"
              "          </data>\n"
              "        </holder>\n"
              "      </print>\n"
              "    </module>\n"
              "    <description_xml>\n"
              "      <paperTypes />\n"
              "    </description_xml>\n"
              "  </description>\n"
              "</project>\n");
    EXPECT_EQ(moduleText(*item), before);

    // Tiered pricing takes the cart-wide quantity's break for the price.
    item->tieredPricingEnabled = true;
    EXPECT_NE(ProjectXmlWriter({}).write(*item, true).find("<price>1.2</price>"), std::string::npos);
}

TEST(ProjectXml, FailuresCarryTheirCodes) {
    auto noQuantity = printsItem();
    noQuantity->quantities = {{10, 1, 1}};
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*noQuantity, false); }), 1002);

    auto emptyHolder = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>0</local_image_id></data></holder>"
             "</page></module>");
    auto canvas = addProduct(*emptyHolder, 40, "C", 30);
    emptyHolder->quantities = {{40, 1, 1}};
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*emptyHolder, true); }), 1003);
    canvas->getViews().push_back(std::make_shared<d::DesignViewModel>(8, 3));
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*emptyHolder, true); }), 2001);
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*emptyHolder, false); }), 0);

    auto device = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>4</local_image_id></data></holder>"
             "</page></module>");
    addProduct(*device, 40, "C", 30)->getViews().push_back(std::make_shared<d::DesignViewModel>(8, 3));
    device->quantities = {{40, 1, 1}};
    device->used = {photo(4, 0, "device")};
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*device, true); }), 2002);
    ProjectXmlSettings kiosk;
    kiosk.kioskMode = true;
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter(kiosk).write(*device, true); }), 2003);

    auto noModule = std::make_unique<Item>("C", "<module/>");
    noModule->restoreModuleDataXML(nullptr);
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*noModule, false); }), 1004);
}

std::unique_ptr<Item> photoBook(int pages, bool layFlat) {
    std::string module = "<module><pages>";
    for (int p = 1; p <= pages; ++p)
        module += "<page><n>" + std::to_string(p) + "</n><holder><data><type>images</type><local_image_id>" +
                  std::to_string(p) + "</local_image_id></data></holder></page>";
    auto item = std::make_unique<Item>("F", module + "</pages></module>");
    auto product = addProduct(*item, 60, "F", 25);
    auto book = std::make_shared<d::Book>();
    book->setWidth(200);
    book->setHeight(150.5);
    book->minPages = 21;
    book->setSingleSide(true);
    book->setLayFlat(layFlat);
    product->setObj(book);
    auto cover = std::make_shared<d::Cover>();
    cover->setRemoteId(3);
    item->additionalObj = cover;
    item->quantities = {{60, 1, 1}};
    for (int p = 1; p <= pages; ++p) item->used.push_back(photo(p, 900 + p));
    return item;
}

std::vector<std::string> pageNumbers(const std::string& text) {
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    std::vector<std::string> numbers;
    for (auto hit : doc.select_nodes("//page/n")) numbers.push_back(hit.node().child_value());
    return numbers;
}

TEST(ProjectXml, ALayFlatBookLosesItsSecondThirdAndLastButOnePages) {
    const auto flat = pageNumbers(ProjectXmlWriter({}).write(*photoBook(8, true), true));
    EXPECT_EQ(flat, (std::vector<std::string>{"1", "4", "5", "8"}));
    EXPECT_EQ(pageNumbers(ProjectXmlWriter({}).write(*photoBook(8, false), true)).size(), 8u);
    EXPECT_EQ(pageNumbers(ProjectXmlWriter({}).write(*photoBook(8, true), false)).size(), 8u);
}

TEST(ProjectXml, ABookOrderCarriesCoverAndBookValues) {
    const std::string text = ProjectXmlWriter({}).write(*photoBook(1, false), true);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    auto templ = doc.child("project").child("description").child("template");
    EXPECT_EQ(std::string(templ.first_child().name()), "coverType");
    EXPECT_STREQ(templ.child("coverType").child("value").child_value("coverProdId"), "3");
    EXPECT_STREQ(templ.child("coverType").child("value").child_value("covertype"), "NORMAL");
    auto value = templ.child("moduleType").child("value");
    EXPECT_STREQ(value.child_value("height"), "150.5");
    EXPECT_STREQ(value.child_value("singleside"), "true");
    EXPECT_STREQ(value.child_value("pagemin"), "10.5");
    EXPECT_STREQ(value.child_value("lay_flat"), "false");
    EXPECT_FALSE(value.child("extra"));
    EXPECT_FALSE(value.child("salePrc"));  // production values only in the kiosk mode
    EXPECT_FALSE(doc.child("project").child("description").child("items").first_child());
}

TEST(ProjectXml, SocialPhotosTravelWithTheirIdsAndTheCustomersToken) {
    auto item = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>5</local_image_id>"
             "<copy_path>path</copy_path></data></holder></page></module>");
    addProduct(*item, 40, "C", 30)->getViews().push_back(std::make_shared<d::DesignViewModel>(8, 3));
    item->quantities = {{40, 1, 1}};
    auto facebook = photo(5, 77, "facebook");
    facebook->externalSourceId = "fb-123";
    item->used = {facebook};
    ProjectXmlSettings settings;
    settings.customer = std::make_shared<d::Customer>();
    settings.customer->facebookAccessToken = "EAAB-token";
    pugi::xml_document doc;
    ProjectXmlWriter(settings).build(doc, *item, true);
    auto data = doc.select_node("//holder/data").node();
    EXPECT_STREQ(data.child_value("originated_from"), "FACEBOOK");
    EXPECT_STREQ(data.child_value("facebook_image_id"), "fb-123");
    EXPECT_STREQ(data.child_value("facebook_user_access_token"), "EAAB-token");
    EXPECT_STREQ(data.child_value("remote_image_id"), "77");

    facebook->externalSourceId = "";
    pugi::xml_document again;
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter(settings).build(again, *item, true); }), 2004);
}

}  // namespace
