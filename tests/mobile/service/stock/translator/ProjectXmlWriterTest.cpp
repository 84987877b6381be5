/*
 * Checks the XML document written for a cart item in two forms, chosen by the last argument. The
 * project form (false) identifies products and photos and keeps the module as it is; the order
 * form (true) adds sale values and photo addresses, and in the kiosk mode production values as
 * well. Each test fills an Item with products, quantities, photos and a module, then compares the
 * whole text or single nodes. Input that cannot be written ends in an error with a number. The
 * CartItemTranslator tests cover the class that calls this writer and turns photos and pages into
 * selections.
 */
#include "mobile/service/stock/translator/ProjectXmlWriter.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/service/stock/translator/CartItemTranslator.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace d = mobile::model::domain;
namespace tr = mobile::model::transient;
using mobile::model::transient::CartItem;
using mobile::model::transient::ProductQuantity;
using mobile::service::stock::translator::OrderValidationError;
using mobile::service::stock::translator::ProjectXmlSettings;
using mobile::service::stock::translator::ProjectXmlWriter;

namespace {

// A cart item has to be given a translator, but most tests call the writer directly. Both methods
// return nothing useful, so an item that went through its own translator would show up as an empty
// result.
class NoTranslator : public mobile::model::transient::ObjectTranslator {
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
    // The module is given as text and the quantities and used photos start empty, so a test sets
    // just what it is about.
    Item(const std::string& maincat, const std::string& module)
        : CartItem(std::make_shared<NoTranslator>(), "item-7", "1.0", 0) {
        auto record = std::make_shared<d::Maincat>();
        record->code = maincat;
        setMaincat(record);
        auto doc = project_designer::utils::XMLUtil::parse(module);
        // The parsed document is released from its first owner, so the item's module alone owns it
        // from here on.
        moduleXml_ = mobile::model::transient::ModuleXml(doc.release());
        // The module was assigned straight to the member, so the list of used photos has to be
        // invalidated by hand.
        invalidateUsedImages();
    }
    // Reads the public field each time, so a test can change the quantities between two writes of
    // one item.
    std::vector<ProductQuantity> getQuantities() const override { return quantities; }
    std::vector<ProductQuantity> quantities;
    // Photos placed in the module, as opposed to projectImages, which holds the photos of the
    // whole project. The project form lists the latter and the order form works with these.
    std::vector<d::AlbumImagePtr> used;

protected:
    // Returns the given list without looking at the module, so a test itself has to keep the local
    // ids of both in step.
    std::vector<d::AlbumImagePtr> generateUsedImages(const std::optional<std::string>&) override { return used; }
};

// Builds a product whose texts follow from its id, for example 11 gives Size 11, t11 and P11, so
// an expected value shows which product it came from. The product is returned because the item
// shares it: objects and views added later are seen by the writer.
std::shared_ptr<d::Product> addProduct(CartItem& item, int32_t id, const std::string& maincat, double price) {
    auto product = std::make_shared<d::Product>(id);
    product->maincatCode = maincat;
    product->title = "Size " + std::to_string(id);
    // The ampersand makes the escaping visible: it has to appear as an entity in the written text.
    product->description = "Gloss & matt";
    product->brisolaIdTitle = "t" + std::to_string(id);
    product->prodNum = "P" + std::to_string(id);
    product->width = 6;
    // A fraction next to a whole number shows that neither is rounded or padded in the output.
    product->height = 4.5;
    // Two price steps: the given price from 1 piece on and half of it from 10 on. With 0.8 that is
    // 0.8 for 3 pieces and 0.4 for 12.
    auto lks = std::make_shared<tr::ProductPriceBreaksLks>(
        product, std::vector<d::ProductPriceBreakPtr>{std::make_shared<d::ProductPriceBreak>(price, 1, id),
                                                      std::make_shared<d::ProductPriceBreak>(price / 2, 10, id)});
    item.addProduct(lks);
    return product;
}

// The local id is what the module refers to, the remote id is the server's number for the photo; a
// device photo is given 0 for the latter.
d::AlbumImagePtr photo(int32_t localId, int32_t remoteId, const std::string& source = "online") {
    auto image = std::make_shared<d::AlbumImage>(remoteId);
    image->id = localId;
    image->width = 1200;
    image->height = 800;
    image->mediaSource = source;
    image->originalFileName = "IMG_" + std::to_string(localId) + ".jpg";
    // A device photo gets no sizes and so has no web address; the writer must then find a network
    // path. Other photos get an original ending in /o and a small one ending in /s, which tells
    // the two apart in the expected text.
    if (source != "device")
        image->setSizes({std::make_shared<d::AlbumImageSize>("https://img/" + std::to_string(localId) + "/o", 1200,
                                                             800, true, "original"),
                         std::make_shared<d::AlbumImageSize>("https://img/" + std::to_string(localId) + "/s", 160,
                                                             106, true, "small")});
    return image;
}

// The type x and the two paths are fillers. The project form must keep them and the order form
// must replace them, so a filler left in an order is easy to see.
const char* PRINTS_MODULE =
    "<module><print><productId>11</productId><type>x</type><holder><data><type>images</type>"
    "<local_image_id>1</local_image_id><thumb_path>path</thumb_path><copy_path>path</copy_path></data></holder>"
    "</print></module>";

// The opening of the prints order form up to the sale values, for size 11
// (the only size ordered), and the closing every order form without paper
// types shares.
const std::string PRINTS_ORDER_HEAD =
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
    "          <job_separator_height>0</job_separator_height>\n";
// Starts with the closing tag of the module, so the text put before it has to end inside a module
// that has content.
const std::string ORDER_TAIL =
    "    </module>\n"
    "    <description_xml>\n"
    "      <paperTypes />\n"
    "    </description_xml>\n"
    "  </description>\n"
    "</project>\n";

// Makes a new item on each call, so a test may change its item freely.
std::unique_ptr<Item> printsItem() {
    auto item = std::make_unique<Item>("D", PRINTS_MODULE);
    addProduct(*item, 10, "D", 0.5);
    addProduct(*item, 11, "D", 0.8);
    // Each entry holds product id, own quantity and cart-wide quantity. Size 10 is not ordered;
    // size 11 has 3 of its own and 12 in the cart, which lie on either side of the price step at
    // 10.
    item->quantities = {{10, 0, 0}, {11, 3, 12}};
    // Two photos belong to the project but only the first is used, so the two lists give different
    // results.
    item->projectImages.add(photo(1, 501));
    item->projectImages.add(photo(2, 502));
    item->used = {photo(1, 501)};
    return item;
}

// Serialises the item's module so that two states of it can be compared as text.
std::string moduleText(const CartItem& item) {
    std::ostringstream out;
    item.moduleDataXML()->save(out);
    return out.str();
}

// Gives the number of the error thrown, or 0 when the write went through. Other exception types
// are not caught here and fail the test that caused them.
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
    // Both sizes appear although size 10 has a quantity of 0, numbered type0 and type1 by their
    // place in the item. Both project photos are listed too, the unused one included.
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
    // Taken before the write, because the order form changes values inside the module.
    const std::string before = moduleText(*item);
    const std::string text = ProjectXmlWriter({}).write(*item, true);
    // Size 11 stays type1 although type0 is left out, and the print's own type is set to the same
    // name, which ties it to its template entry. The price is the total for the amount: 3 x 0.8 =
    // 2.4.
    EXPECT_EQ(text,
              PRINTS_ORDER_HEAD +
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
                  + ORDER_TAIL);
    // The order form must rewrite a copy: the item's module still holds its fillers, so the item
    // can be saved or ordered again afterwards.
    EXPECT_EQ(moduleText(*item), before);

    // Tiered pricing takes the cart-wide quantity's break for the price.
    item->tieredPricingEnabled = true;
    // The amount stays 3, but 12 pieces in the cart reach the step at 10, so the unit price is 0.4
    // and the total 3 x 0.4 = 1.2.
    EXPECT_NE(ProjectXmlWriter({}).write(*item, true).find("<price>1.2</price>"), std::string::npos);
}

TEST(ProjectXml, FailuresCarryTheirCodes) {
    auto noQuantity = printsItem();
    // Only size 10 is named here, so size 11 has no quantity entry at all, which differs from an
    // entry of 0. Even the project form refuses that.
    noQuantity->quantities = {{10, 1, 1}};
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*noQuantity, false); }), 1002);

    // A local image id of 0 marks a holder with no photo in it.
    auto emptyHolder = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>0</local_image_id></data></holder>"
             "</page></module>");
    auto canvas = addProduct(*emptyHolder, 40, "C", 30);
    emptyHolder->quantities = {{40, 1, 1}};
    // The canvas has two shortcomings, no view and an empty holder. The missing view is reported
    // first, and the empty holder shows only once a view has been added.
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*emptyHolder, true); }), 1003);
    // The item shares this product, so the new view counts in the next write without adding the
    // product again.
    canvas->getViews().push_back(std::make_shared<d::DesignViewModel>(8, 3));
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*emptyHolder, true); }), 2001);
    // An unfinished design can still be saved: the project form accepts the empty holder that the
    // order form refuses.
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*emptyHolder, false); }), 0);

    auto device = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>4</local_image_id></data></holder>"
             "</page></module>");
    addProduct(*device, 40, "C", 30)->getViews().push_back(std::make_shared<d::DesignViewModel>(8, 3));
    device->quantities = {{40, 1, 1}};
    // The local id 4 matches the module, so the holder does find its photo; what it lacks is an
    // address.
    device->used = {photo(4, 0, "device")};
    // The same photo fails with different numbers: 2002 in the standard mode and 2003 in the kiosk
    // mode, where a network path would be enough.
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*device, true); }), 2002);
    ProjectXmlSettings kiosk;
    kiosk.kioskMode = true;
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter(kiosk).write(*device, true); }), 2003);
    // Changes the photo held by the item itself, so the same item can be written again with
    // another path.
    device->used[0]->setNetworkPath("");
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter(kiosk).write(*device, true); }), 2003);
    device->used[0]->setNetworkPath("\\\\kiosk\\4.jpg");
    // With a network path the kiosk order goes through, although the photo has neither sizes nor a
    // remote id.
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter(kiosk).write(*device, true); }), 0);

    auto noModule = std::make_unique<Item>("C", "<module/>");
    // The constructor needs a module to parse, so it is taken away afterwards. The item has no
    // product either, yet the number reported is the one for the missing module.
    noModule->restoreModuleDataXML(nullptr);
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*noModule, false); }), 1004);
}

// Builds a book with one photo per page. The number inside each page has no meaning for the
// writer; it lets a test see which pages are left.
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
    // An odd minimum on a single-sided book, so that halving it in the order gives a fraction.
    book->minPages = 21;
    book->setSingleSide(true);
    book->setLayFlat(layFlat);
    // The book is the product's object, while the cover chosen by the customer belongs to the
    // item.
    product->setObj(book);
    auto cover = std::make_shared<d::Cover>();
    // Only the id is set, so any other cover value in the output is a default.
    cover->setRemoteId(3);
    item->additionalObj = cover;
    item->quantities = {{60, 1, 1}};
    // Each page needs its photo here, since the order form refuses a holder it cannot fill. Remote
    // ids follow the page: page 3 has 903.
    for (int p = 1; p <= pages; ++p) item->used.push_back(photo(p, 900 + p));
    return item;
}

// Returns the numbers of the pages in document order. They are copied into strings because
// child_value points into a document that ends with this function.
std::vector<std::string> pageNumbers(const std::string& text) {
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    std::vector<std::string> numbers;
    for (auto hit : doc.select_nodes("//page/n")) numbers.push_back(hit.node().child_value());
    return numbers;
}

TEST(ProjectXml, ALayFlatBookLosesItsSecondThirdAndLastButOnePages) {
    const auto flat = pageNumbers(ProjectXmlWriter({}).write(*photoBook(8, true), true));
    // Of eight pages 2, 3, 6 and 7 are gone: the two after the first page and the two before the
    // last. The others keep their order.
    EXPECT_EQ(flat, (std::vector<std::string>{"1", "4", "5", "8"}));
    // Both conditions are needed for pages to go: a book that is not lay-flat keeps all eight in
    // the order, and a lay-flat book keeps them in its project form.
    EXPECT_EQ(pageNumbers(ProjectXmlWriter({}).write(*photoBook(8, false), true)).size(), 8u);
    EXPECT_EQ(pageNumbers(ProjectXmlWriter({}).write(*photoBook(8, true), false)).size(), 8u);
}

TEST(ProjectXml, ABookOrderCarriesCoverAndBookValues) {
    const std::string text = ProjectXmlWriter({}).write(*photoBook(1, false), true);
    pugi::xml_document doc;
    // Parsing the result also shows that it is well-formed; the lookups below would find nothing
    // otherwise.
    ASSERT_TRUE(doc.load_string(text.c_str()));
    auto templ = doc.child("project").child("description").child("template");
    // The cover comes before the book's own entry in the template.
    EXPECT_EQ(std::string(templ.first_child().name()), "coverType");
    EXPECT_STREQ(templ.child("coverType").child("value").child_value("coverProdId"), "3");
    // No type was set on the cover, so this is the default.
    EXPECT_STREQ(templ.child("coverType").child("value").child_value("covertype"), "NORMAL");
    auto value = templ.child("moduleType").child("value");
    EXPECT_STREQ(value.child_value("height"), "150.5");
    EXPECT_STREQ(value.child_value("singleside"), "true");
    // The minimum counts pages, while a single-sided book is given in halves: 21 / 2 = 10.5,
    // written without rounding.
    EXPECT_STREQ(value.child_value("pagemin"), "10.5");
    EXPECT_STREQ(value.child_value("lay_flat"), "false");
    EXPECT_FALSE(value.child("extra"));
    EXPECT_FALSE(value.child("salePrc"));  // production values only in the kiosk mode
    // The book does use a photo, but the standard mode names it in the module only and leaves the
    // list empty.
    EXPECT_FALSE(doc.child("project").child("description").child("items").first_child());
}

TEST(ProjectXml, SocialPhotosTravelWithTheirIdsAndTheCustomersToken) {
    auto item = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>5</local_image_id>"
             "<copy_path>path</copy_path></data></holder></page></module>");
    // A canvas order without a view fails before its photos are looked at, so one is added
    // although the test is about the photo.
    addProduct(*item, 40, "C", 30)->getViews().push_back(std::make_shared<d::DesignViewModel>(8, 3));
    item->quantities = {{40, 1, 1}};
    // Kept in a variable of its own, because the test changes this photo after the first write.
    auto facebook = photo(5, 77, "facebook");
    facebook->externalSourceId = "fb-123";
    item->used = {facebook};
    ProjectXmlSettings settings;
    // The access token belongs to the customer, not to the photo, and reaches the writer through
    // its settings.
    settings.customer = std::make_shared<d::Customer>();
    settings.customer->facebookAccessToken = "EAAB-token";
    pugi::xml_document doc;
    // Builds into a document of the caller, so the nodes can be read without parsing the text
    // again.
    ProjectXmlWriter(settings).build(doc, *item, true);
    auto data = doc.select_node("//holder/data").node();
    // The source is written in capitals, whatever its case in the photo.
    EXPECT_STREQ(data.child_value("originated_from"), "FACEBOOK");
    EXPECT_STREQ(data.child_value("facebook_image_id"), "fb-123");
    EXPECT_STREQ(data.child_value("facebook_user_access_token"), "EAAB-token");
    // The photo's own remote id is sent next to the external one, not replaced by it.
    EXPECT_STREQ(data.child_value("remote_image_id"), "77");

    facebook->externalSourceId = "";
    // A fresh document, so nothing from the first build can mix with the second.
    pugi::xml_document again;
    // The token is still set, so the number stands for the photo's missing external id alone.
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter(settings).build(again, *item, true); }), 2004);
}

}  // namespace

namespace {

// A canvas with one view, one holder in it and one device photo, which together touch the parts
// that only a kiosk order writes.
std::unique_ptr<Item> kioskCanvas() {
    auto item = std::make_unique<Item>(
        "C", "<module><page><holder><data><type>images</type><local_image_id>4</local_image_id>"
             "<thumb_path>path</thumb_path><copy_path>path</copy_path></data></holder></page></module>");
    auto product = addProduct(*item, 40, "C", 30);
    // Appears unchanged as turn_around_time, in minutes.
    product->turnaroundMinutes = 60;
    // The view's own id is 8 and its image id is 3; the order shows the image id and the image
    // size of 800 by 600.
    auto view = std::make_shared<d::DesignViewModel>(8, 3, "jpg", std::nullopt, "Front", 800, 600);
    // The holder has image id 0, meaning no image, so the order has both a case with a stock image
    // and one without.
    auto holder = std::make_shared<d::DesignHolder>(0);
    holder->width = 400;
    holder->height = 300;
    holder->printWidth = 200;
    holder->printHeight = 150;
    holder->x = holder->y = holder->wrapX = holder->wrapY = holder->bleedX = holder->bleedY = 0;
    // The only fraction among the holder's values; the zeros around it show that zero values are
    // written out and not left out.
    holder->trimX = holder->trimY = 1.5;
    view->getHolders().push_back(holder);
    product->getViews().push_back(view);
    // Two pieces at 30 give the price of 60 in the order, while salePrc keeps the unit price.
    item->quantities = {{40, 2, 2}};
    auto device = photo(4, 0, "device");
    // The only address this photo has, so path, copy path and thumbnail path all carry it.
    device->setNetworkPath("\\\\kiosk\\in\\4.jpg");
    device->fileSize = 2048;
    item->used = {device};
    return item;
}

TEST(ProjectXml, AKioskCanvasOrderCarriesProductionValuesViewsAndKioskPaths) {
    ProjectXmlSettings kiosk;
    kiosk.kioskMode = true;
    // The settings supply the function that finds stock images, so the writer itself knows nothing
    // about where they are kept.
    kiosk.stockImageUrl = [](const d::IDomainObjectWithImageInfo& item) -> std::optional<std::string> {
        // The view's image 3 gets an address; the holder's image 0 gives nullopt, which the writer
        // turns into an empty image_url element, not a missing one.
        if (item.getImageRemoteId() < 1) return std::nullopt;
        return "https://stock/" + std::to_string(item.getImageRemoteId()) + "." + item.getImageExtension().value_or("");
    };
    // A device photo has no server number: image_id repeats the local id 4, and remote_image_id in
    // the module is 0. The photo list is present here because of the kiosk mode.
    EXPECT_EQ(ProjectXmlWriter(kiosk).write(*kioskCanvas(), true),
              "<project maincat=\"C\" id=\"item-7\" name=\"Canvases\" class_name=\"CanvasOrder\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <moduleType>\n"
              "        <value>\n"
              "          <prodId>40</prodId>\n"
              "          <maincat>C</maincat>\n"
              "          <description_1>Size 40</description_1>\n"
              "          <brisola_id_description_1>t40</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "          <label>Size 40</label>\n"
              "          <prodNum>P40</prodNum>\n"
              "          <job_separator>0</job_separator>\n"
              "          <job_separator_product_id>0</job_separator_product_id>\n"
              "          <job_separator_width>0</job_separator_width>\n"
              "          <job_separator_height>0</job_separator_height>\n"
              "          <outstore_user_group_id>0</outstore_user_group_id>\n"
              "          <print_output>JPG</print_output>\n"
              "          <turn_around_time>60</turn_around_time>\n"
              "          <delivery_turn_around_time>0</delivery_turn_around_time>\n"
              "          <taxRate>0</taxRate>\n"
              "          <objId>0</objId>\n"
              "          <subcat_description />\n"
              "          <salePrc>30</salePrc>\n"
              "          <retailPrc>0</retailPrc>\n"
              "          <legal_image_scale>1</legal_image_scale>\n"
              "          <legal_image_ids>-1</legal_image_ids>\n"
              "          <layout_dictionary_id>-1</layout_dictionary_id>\n"
              "          <category_app_font_id>-1</category_app_font_id>\n"
              "          <category_app_font_path />\n"
              "          <categories>-1</categories>\n"
              "          <items>\n"
              "            <item>\n"
              "              <image>3</image>\n"
              "              <image_url>https://stock/3.jpg</image_url>\n"
              "              <original_image_width>800</original_image_width>\n"
              "              <original_image_height>600</original_image_height>\n"
              "              <holders>\n"
              "                <holder>\n"
              "                  <image>0</image>\n"
              "                  <image_url />\n"
              "                  <width>400</width>\n"
              "                  <height>300</height>\n"
              "                  <print_width>200</print_width>\n"
              "                  <print_height>150</print_height>\n"
              "                  <x>0</x>\n"
              "                  <y>0</y>\n"
              "                  <effect />\n"
              "                  <wrap_x>0</wrap_x>\n"
              "                  <wrap_y>0</wrap_y>\n"
              "                  <bleedx>0</bleedx>\n"
              "                  <bleedy>0</bleedy>\n"
              "                  <trimx>1.5</trimx>\n"
              "                  <trimy>1.5</trimy>\n"
              "                  <orig_shape_output>false</orig_shape_output>\n"
              "                </holder>\n"
              "              </holders>\n"
              "            </item>\n"
              "          </items>\n"
              "        </value>\n"
              "        <amount>2</amount>\n"
              "        <price>60</price>\n"
              "      </moduleType>\n"
              "    </template>\n"
              "    <items>\n"
              "      <item>\n"
              "        <local_image_id>4</local_image_id>\n"
              "        <width>1200</width>\n"
              "        <height>800</height>\n"
              "        <rotation>0</rotation>\n"
              "        <image_id>4</image_id>\n"
              "        <path>\\\\kiosk\\in\\4.jpg</path>\n"
              "        <copy_path>\\\\kiosk\\in\\4.jpg</copy_path>\n"
              "        <thumb_path>\\\\kiosk\\in\\4.jpg</thumb_path>\n"
              "        <file_size>2048</file_size>\n"
              "        <file_name>IMG_4.jpg</file_name>\n"
              "      </item>\n"
              "    </items>\n"
              "    <module>\n"
              "      <page>\n"
              "        <holder>\n"
              "          <data>\n"
              "            <type>images</type>\n"
              "            <local_image_id>4</local_image_id>\n"
              "            <thumb_path>\\\\kiosk\\in\\4.jpg</thumb_path>\n"
              "            <copy_path>\\\\kiosk\\in\\4.jpg</copy_path>\n"
              "            <remote_image_id>0</remote_image_id>\n"
              "            <path>\\\\kiosk\\in\\4.jpg</path>\n"
              "          </data>\n"
              "        </holder>\n"
              "      </page>\n"
                  + ORDER_TAIL);
}

// A product made from a style with two fields. Its module is a list of field values, not pages,
// and holds a value for field 1 only.
std::unique_ptr<Item> personalised() {
    auto item = std::make_unique<Item>("L", "<items><item><fieldId>1</fieldId><fieldValue>Ann</fieldValue></item></items>");
    addProduct(*item, 70, "L", 12);
    auto style = std::make_shared<d::FairyStyle>(14);
    style->title = "Birthday";
    style->styleNum = "B1";
    auto name = std::make_shared<d::FairyStyleField>(1);
    name->type = "TEXTINPUT";
    name->label = "Name";
    // Sent as the field's length in the order form.
    name->maxLength = 20;
    // An image field that the module gives no value for; a project may be saved like this but not
    // ordered.
    auto picture = std::make_shared<d::FairyStyleField>(2);
    picture->type = "IMAGE";
    style->setFields({name, picture});
    // The same member holds the cover for a book; here it holds the style, and the writer finds
    // out which by its type.
    item->additionalObj = style;
    item->quantities = {{70, 1, 1}};
    return item;
}

TEST(ProjectXml, APersonalisedProjectKeepsItsValuesInsideTheProductElement) {
    // The field values move into the product's value element, next to the style id, and the module
    // element stays empty. The items element further down is the photo list, also empty, as the
    // project has no photos. The missing image value of field 2 does not matter here.
    EXPECT_EQ(ProjectXmlWriter({}).write(*personalised(), false),
              "<project maincat=\"L\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <fairyStyle>\n"
              "        <value>\n"
              "          <id>14</id>\n"
              "        </value>\n"
              "      </fairyStyle>\n"
              "      <moduleType>\n"
              "        <value>\n"
              "          <prodId>70</prodId>\n"
              "          <maincat>L</maincat>\n"
              "          <description_1>Size 70</description_1>\n"
              "          <brisola_id_description_1>t70</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "          <styleId>14</styleId>\n"
              "          <items>\n"
              "            <item>\n"
              "              <fieldId>1</fieldId>\n"
              "              <fieldValue>Ann</fieldValue>\n"
              "            </item>\n"
              "          </items>\n"
              "        </value>\n"
              "      </moduleType>\n"
              "    </template>\n"
              "    <items />\n"
              "    <module />\n"
              "  </description>\n"
              "</project>\n");
}

TEST(ProjectXml, APersonalisedOrderRebuildsTheFieldsAndNeedsItsImages) {
    auto item = personalised();
    // The image field has no value: no photo to send.
    EXPECT_EQ(errorOf([&] { ProjectXmlWriter({}).write(*item, true); }), 2001);
    // The style is shared with the item, so taking the image field away here is enough to make the
    // order valid.
    auto style = std::dynamic_pointer_cast<d::FairyStyle>(item->additionalObj);
    // Copies the first field into a new list before the old one is replaced.
    style->setFields({style->getFields()[0]});
    pugi::xml_document doc;
    ProjectXmlWriter({}).build(doc, *item, true);
    auto templ = doc.select_node("/project/description/template").node();
    std::vector<std::string> names;
    for (auto child : templ.children()) names.push_back(child.name());
    // The order form adds a style entry between the two that the project form also has, and the
    // sequence counts.
    EXPECT_EQ(names, (std::vector<std::string>{"fairyStyle", "styleType", "moduleType"}));
    // Joined from the style's title and the product's title with a hyphen.
    EXPECT_STREQ(templ.child("fairyStyle").child("value").child_value("label"), "Birthday-Size 70");
    auto field = templ.child("moduleType").child("value").child("items").child("item");
    std::vector<std::string> fieldChildren;
    for (auto child : field.children()) fieldChildren.push_back(child.name());
    // The order describes the field in full from the style, where the project form only had its id
    // and value. Comparing the names as a list also fixes their sequence.
    EXPECT_EQ(fieldChildren, (std::vector<std::string>{"holders", "stylePreviewURL", "fieldId", "sequenceId", "label",
                                                       "type", "information", "required", "defaultSelection",
                                                       "fieldImage", "fieldValue", "length", "lineLimit",
                                                       "variableName"}));
    EXPECT_STREQ(field.child_value("label"), "Name");
    EXPECT_STREQ(field.child_value("length"), "20");
    // The field was not marked as required, and the flag is sent as a number, not as text such as
    // false.
    EXPECT_STREQ(field.child_value("required"), "0");
    // This is the style's id; its style number, B1, is not what is sent here.
    EXPECT_STREQ(templ.child("moduleType").child("value").child_value("extra_prodnum"), "14");
    // As in the project form, the values have moved into the product, so nothing is left for the
    // module.
    EXPECT_FALSE(doc.select_node("/project/description/module").node().first_child());
}

}  // namespace

namespace {

TEST(ProjectXml, ACalendarOrderListsItsPhotosAndCarriesNamesAndGridValues) {
    // The calendar keeps its settings as attributes of the module's root. The translations are
    // lists in text form and shorter than a week or a year, which tests what happens to the names
    // that are missing.
    auto item = std::make_unique<Item>(
        "S",
        "<module calendarType=\"M\" width=\"300\" height=\"200\" startYear=\"2025\" startMonth=\"2\" startDay=\"1\" "
        "singleSide=\"true\" gridX=\"10\" gridY=\"20.5\" gridWidth=\"280\" gridHeight=\"100\" gridRowCount=\"6\" "
        "gridFontSize=\"12\" headerFontSize=\"14\" showGridLines=\"true\">"
        "<translations language_id=\"3\"><days>[\"Sunday\",\"Monday\"]</days><days_short>[\"Su\"]</days_short>"
        "<months>[\"January\",\"February\"]</months></translations><pages/></module>");
    auto product = addProduct(*item, 80, "S", 20);
    auto record = std::make_shared<d::Calendar>();
    record->setWidth(300);
    record->setHeight(200);
    // Differs from the module's singleSide on purpose, so the result shows which of the two
    // counts.
    record->setSingleSide(false);
    product->setObj(record);
    item->quantities = {{80, 1, 1}};
    item->used = {photo(1, 501)};
    pugi::xml_document doc;
    ProjectXmlWriter({}).build(doc, *item, true);
    auto value = doc.select_node("/project/description/template/moduleType/value").node();
    // Collects just the name elements, in document order; the prefix test passes over the product
    // values before them and the grid values after them.
    std::vector<std::string> names;
    for (auto child : value.children())
        if (std::string(child.name()).rfind("item_", 0) == 0) names.push_back(child.name());
    // Seven days in a long and a short form make 14, and twelve months make 26, even where the
    // translations have no name. Asserted because fixed positions are read below.
    ASSERT_EQ(names.size(), 26u);
    EXPECT_EQ(names[0], "item_5762");
    // Long and short day names alternate: the first day gives item_5762 and item_5793, the second
    // item_5763 and item_5794, and the seventh ends with item_5799 at position 13. The months
    // follow without a gap, from item_5750 to item_5761.
    EXPECT_EQ(names[1], "item_5793");
    EXPECT_EQ(names[13], "item_5799");
    EXPECT_EQ(names[14], "item_5750");
    EXPECT_EQ(names[25], "item_5761");
    // Names are wrapped in CDATA, so their text needs no escaping.
    EXPECT_EQ(value.child("item_5763").first_child().type(), pugi::node_cdata);
    EXPECT_STREQ(value.child("item_5763").child_value(), "Monday");
    // This is the short name of the second day; the list has just one short name, so the element
    // is there but has no text.
    EXPECT_STREQ(value.child("item_5794").child_value(), "");
    // Counted from zero like the days: 5750 + 1 is the second month.
    EXPECT_STREQ(value.child("item_5751").child_value(), "February");
    // The module counts months from zero and the order from one, so 2 becomes 3. The year and the
    // day of the week are passed on as they are.
    EXPECT_STREQ(value.child_value("startMonth"), "3");
    EXPECT_STREQ(value.child_value("startYear"), "2025");
    EXPECT_STREQ(value.child_value("weekDayStartFrom"), "1");
    EXPECT_STREQ(value.child_value("grid_y"), "20.5");
    EXPECT_STREQ(value.child_value("row_count"), "6");
    // The record's single-sided value keeps its place and takes the document's.
    EXPECT_STREQ(value.child_value("singleside"), "true");
    EXPECT_EQ(std::string(value.child("singleside").next_sibling().name()), "item_5762");
    EXPECT_STREQ(value.last_child().name(), "grid_personalisation");
    // Calendars list their photos in the standard mode too.
    EXPECT_STREQ(doc.select_node("/project/description/items/item/image_id").node().child_value(), "501");
}

}  // namespace

namespace {

TEST(CartItemTranslator, WritesThroughTheItemAndOffersPhotosAsSelections) {
    // Takes a function that returns the settings, not the settings themselves.
    auto translator = std::make_shared<mobile::service::stock::translator::CartItemTranslator>([] {
        ProjectXmlSettings settings;
        settings.kioskMode = true;
        return settings;
    });
    auto item = kioskCanvas();
    // Comparing with a direct write by equal settings shows that the translator adds nothing of
    // its own. No function for stock images is set here, though the view names image 3, and the
    // write must cope with that.
    EXPECT_EQ(translator->convertToProjectXML(*item, true), ProjectXmlWriter(
                                                                [] {
                                                                    ProjectXmlSettings s;
                                                                    s.kioskMode = true;
                                                                    return s;
                                                                }())
                                                                .write(*item, true));
    auto image = photo(9, 90);
    // By the EXIF convention, orientation 6 means a quarter turn clockwise, hence the rotation of
    // 90 below.
    image->orientation = 6;
    auto selection = translator->convertImageToProjectDesignSelection(*image);
    ASSERT_TRUE(selection);
    // Image and thumbnail both carry the photo's local id, by which the module finds the photo
    // later.
    EXPECT_EQ(selection->imageFile()->id(), 9);
    EXPECT_EQ(selection->thumbFile()->id(), 9);
    // The address is a filler, the same word the modules above hold in their path elements; the
    // order form puts the real address in its place.
    EXPECT_EQ(selection->imageFile()->url(), "path");
    EXPECT_EQ(selection->imageFile()->graphicWidth(), 1200);
    // The thumbnail is given the size of the full photo, not the 160 by 106 of the small version.
    EXPECT_EQ(selection->thumbFile()->graphicHeight(), 800);
    EXPECT_EQ(selection->rotation(), 90);
}

}  // namespace

namespace {

using project_designer::views::containers::HolderVO;
using project_designer::views::containers::PageVO;

// Makes a page with one holder for each id, in the given order. An id of 0 makes an empty holder,
// and ids may repeat.
std::shared_ptr<PageVO> pageHolding(const std::vector<int32_t>& ids) {
    auto page = std::make_shared<PageVO>(100, 100);
    project_designer::views::containers::ElementList holders;
    for (int32_t id : ids) {
        auto holder = std::make_shared<HolderVO>();
        holder->setImageID(id);
        holders.push_back(holder);
    }
    // The holders are handed to the page in one call, once the list is complete.
    page->updateHolders(holders);
    return page;
}

TEST(CartItemTranslator, APageOffersItsPhotosThenThoseOnlyItsPreviousVersionHeld) {
    // Merging pages does not write any XML, so the translator is made without settings.
    mobile::service::stock::translator::CartItemTranslator translator;
    const std::vector<d::AlbumImagePtr> photos = {photo(1, 0), photo(2, 0), photo(3, 0)};
    auto ids = [](const auto& selections) {
        std::vector<int32_t> out;
        for (const auto& s : selections) out.push_back(s->id());
        return out;
    };
    // Holder 0 is empty and no photo has id 9, so this page offers just 1 and 2.
    auto page = pageHolding({1, 0, 2, 9});
    auto previous = pageHolding({1, 3});
    auto merged = translator.mergePageAndImagesToSelections(*page, photos, 10, previous.get());
    // The previous page held 1 and 3. Photo 1 is already offered by the page itself, so only 3 is
    // added, after the page's own photos.
    EXPECT_EQ(ids(merged), (std::vector<int32_t>{1, 2, 3}));
    // A selection refers to the very holder it came from, and the check is by pointer. The third
    // one refers to the previous page's second holder, since the current page has none for photo
    // 3.
    EXPECT_EQ(merged[0]->referenceHolder(), page->holders()[0]);
    EXPECT_EQ(merged[2]->referenceHolder(), previous->holders()[1]);
    // Repeats are counted, not merged: the previous page held photo 1 twice and the page holds it
    // once, so one more 1 is added, then 3. Both temporary pages live until the whole expression
    // has been evaluated.
    EXPECT_EQ(ids(translator.mergePageAndImagesToSelections(*pageHolding({1}), photos, 10,
                                                            pageHolding({1, 1, 3}).get())),
              (std::vector<int32_t>{1, 1, 3}));
    // The limit covers both pages together: 1 and 2 fill it, so 3 has no room.
    EXPECT_EQ(ids(translator.mergePageAndImagesToSelections(*page, photos, 2, previous.get())),
              (std::vector<int32_t>{1, 2}));
    // Here a limit of 0 means no selections at all, unlike the conversion of plain photos below,
    // where 0 means no limit.
    EXPECT_TRUE(translator.mergePageAndImagesToSelections(*page, photos, 0).empty());

    std::vector<d::AlbumImagePtr> five = {photo(1, 0), photo(2, 0), photo(3, 0), photo(4, 0), photo(5, 0)};
    EXPECT_EQ(translator.convertImagesToProjectDesignSelections(five, 3).size(), 3u);
    EXPECT_EQ(translator.convertImagesToProjectDesignSelections(five, 0).size(), 5u);
    // A limit equal to the number of photos cuts nothing off.
    EXPECT_EQ(translator.convertImagesToProjectDesignSelections(five, 5).size(), 5u);
}

}  // namespace

namespace {

// A folded greeting card: two photos in the project, one of them used.
std::unique_ptr<Item> greetingCard() {
    auto item = std::make_unique<Item>(
        "Q", "<module><page><holder><data><type>images</type><local_image_id>8</local_image_id>"
             "<thumb_path>path</thumb_path><copy_path>path</copy_path></data></holder></page></module>");
    auto product = addProduct(*item, 70, "Q", 2.5);
    auto card = std::make_shared<d::Card>();
    // The print size adds bleed and trim on both sides: 148 + 2 x 2 + 2 x 1 = 154 wide and 105 + 2
    // x 2 + 2 x 0.5 = 110 high.
    card->setWidth(148);
    card->setHeight(105);
    card->setBleedX(2);
    card->setBleedY(2);
    card->setTrimX(1);
    card->setTrimY(0.5);
    product->setObj(card);
    // Five pieces at 2.5 give the order's price of 12.5; five is below the price step at 10.
    item->quantities = {{70, 5, 5}};
    item->projectImages.add(photo(8, 808));
    item->projectImages.add(photo(9, 809));
    item->used = {photo(8, 808)};
    return item;
}

// A card's project form lists every project photo and keeps the module; its
// order form gives the card's print size (bleed and trim included) and no
// page counts, and outside the kiosk mode no photo list.
TEST(ProjectXml, ACardInBothFormsGivesItsPrintSizeOnlyInTheOrder) {
    // The unused photo 9 is listed as well, because the project form takes its photos from the
    // project and not from the module.
    EXPECT_EQ(ProjectXmlWriter({}).write(*greetingCard(), false),
              "<project maincat=\"Q\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <moduleType>\n"
              "        <value>\n"
              "          <prodId>70</prodId>\n"
              "          <maincat>Q</maincat>\n"
              "          <description_1>Size 70</description_1>\n"
              "          <brisola_id_description_1>t70</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "        </value>\n"
              "      </moduleType>\n"
              "    </template>\n"
              "    <items>\n"
              "      <item>\n"
              "        <local_image_id>8</local_image_id>\n"
              "      </item>\n"
              "      <item>\n"
              "        <local_image_id>9</local_image_id>\n"
              "      </item>\n"
              "    </items>\n"
              "    <module>\n"
              "      <page>\n"
              "        <holder>\n"
              "          <data>\n"
              "            <type>images</type>\n"
              "            <local_image_id>8</local_image_id>\n"
              "            <thumb_path>path</thumb_path>\n"
              "            <copy_path>path</copy_path>\n"
              "          </data>\n"
              "        </holder>\n"
              "      </page>\n"
              "    </module>\n"
              "  </description>\n"
              "</project>\n");
    // Bleed and trim are listed as set on the card, next to the print size that already includes
    // them. Nothing was set for singleside, so it shows the default.
    EXPECT_EQ(ProjectXmlWriter({}).write(*greetingCard(), true),
              "<project maincat=\"Q\" id=\"item-7\" name=\"Cards\" class_name=\"CardOrder\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <moduleType>\n"
              "        <value>\n"
              "          <prodId>70</prodId>\n"
              "          <maincat>Q</maincat>\n"
              "          <description_1>Size 70</description_1>\n"
              "          <brisola_id_description_1>t70</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "          <label>Size 70</label>\n"
              "          <prodNum>P70</prodNum>\n"
              "          <job_separator>0</job_separator>\n"
              "          <job_separator_product_id>0</job_separator_product_id>\n"
              "          <job_separator_width>0</job_separator_width>\n"
              "          <job_separator_height>0</job_separator_height>\n"
              "          <legal_image_scale>1</legal_image_scale>\n"
              "          <legal_image_ids>-1</legal_image_ids>\n"
              "          <layout_dictionary_id>-1</layout_dictionary_id>\n"
              "          <category_app_font_id>-1</category_app_font_id>\n"
              "          <category_app_font_path />\n"
              "          <categories>-1</categories>\n"
              "          <print_width>154</print_width>\n"
              "          <print_height>110</print_height>\n"
              "          <bleedx>2</bleedx>\n"
              "          <bleedy>2</bleedy>\n"
              "          <trimx>1</trimx>\n"
              "          <trimy>0.5</trimy>\n"
              "          <singleside>false</singleside>\n"
              "        </value>\n"
              "        <amount>5</amount>\n"
              "        <price>12.5</price>\n"
              "      </moduleType>\n"
              "    </template>\n"
              "    <items />\n"
              "    <module>\n"
              "      <page>\n"
              "        <holder>\n"
              "          <data>\n"
              "            <type>images</type>\n"
              "            <local_image_id>8</local_image_id>\n"
              "            <thumb_path>https://img/8/s</thumb_path>\n"
              "            <copy_path>https://img/8/o</copy_path>\n"
              "            <remote_image_id>808</remote_image_id>\n"
              "            <path>https://img/8/o</path>\n"
              "          </data>\n"
              "        </holder>\n"
              "      </page>\n"
                  + ORDER_TAIL);
}

}  // namespace

namespace {

// In the kiosk mode prints carry the production values (the sale price at
// the item's own quantity, the price at the cart-wide one) and the photo
// list; a device photo is named by its local id and its kiosk path.
TEST(ProjectXml, AKioskPrintsOrderListsItsPhotosWithTheirKioskPaths) {
    auto item = printsItem();
    item->tieredPricingEnabled = true;
    // Has the same local id as the online photo it stands in for, so the print's holder finds it
    // without a change to the module.
    auto device = photo(1, 0, "device");
    device->setNetworkPath("\\\\kiosk\\in\\1.jpg");
    device->fileSize = 4096;
    // The project still holds the online photos 1 and 2, but the order lists the used photos, so
    // only the device photo appears.
    item->used = {device};
    ProjectXmlSettings kiosk;
    kiosk.kioskMode = true;
    // With 3 of its own the size stays at the unit price 0.8, shown as salePrc. The 12 in the cart
    // reach the step at 10, so the price is 3 x 0.4 = 1.2.
    EXPECT_EQ(ProjectXmlWriter(kiosk).write(*item, true),
              PRINTS_ORDER_HEAD +
              "          <outstore_user_group_id>0</outstore_user_group_id>\n"
              "          <print_output>JPG</print_output>\n"
              "          <turn_around_time>0</turn_around_time>\n"
              "          <delivery_turn_around_time>0</delivery_turn_around_time>\n"
              "          <taxRate>0</taxRate>\n"
              "          <objId>0</objId>\n"
              "          <subcat_description />\n"
              "          <salePrc>0.8</salePrc>\n"
              "          <retailPrc>0</retailPrc>\n"
              "          <legal_image_scale>1</legal_image_scale>\n"
              "          <width>6</width>\n"
              "          <height>4.5</height>\n"
              "        </value>\n"
              "        <amount>3</amount>\n"
              "        <price>1.2</price>\n"
              "      </type1>\n"
              "    </template>\n"
              "    <items>\n"
              "      <item>\n"
              "        <local_image_id>1</local_image_id>\n"
              "        <width>1200</width>\n"
              "        <height>800</height>\n"
              "        <rotation>0</rotation>\n"
              "        <image_id>1</image_id>\n"
              "        <path>\\\\kiosk\\in\\1.jpg</path>\n"
              "        <copy_path>\\\\kiosk\\in\\1.jpg</copy_path>\n"
              "        <thumb_path>\\\\kiosk\\in\\1.jpg</thumb_path>\n"
              "        <file_size>4096</file_size>\n"
              "        <file_name>IMG_1.jpg</file_name>\n"
              "      </item>\n"
              "    </items>\n"
              "    <module>\n"
              "      <print>\n"
              "        <productId>11</productId>\n"
              "        <type>type1</type>\n"
              "        <holder>\n"
              "          <data>\n"
              "            <type>images</type>\n"
              "            <local_image_id>1</local_image_id>\n"
              "            <thumb_path>\\\\kiosk\\in\\1.jpg</thumb_path>\n"
              "            <copy_path>\\\\kiosk\\in\\1.jpg</copy_path>\n"
              "            <remote_image_id>0</remote_image_id>\n"
              "            <path>\\\\kiosk\\in\\1.jpg</path>\n"
              "          </data>\n"
              "        </holder>\n"
              "      </print>\n"
                  + ORDER_TAIL);
}

}  // namespace

namespace {

// A photo book's project form names only the cover's id and keeps the whole
// module, a lay-flat book's pages included.
TEST(ProjectXml, ABookProjectNamesItsCoverAndKeepsEveryPage) {
    auto book = photoBook(2, true);
    // Both pages use a photo but only photo 2 is added to the project, so the list below shows
    // just that one: the project form does not look at the used photos.
    book->projectImages.add(photo(2, 902));
    // Both pages are there although the book is lay-flat, and the cover entry has no cover type,
    // which only the order form writes.
    EXPECT_EQ(ProjectXmlWriter({}).write(*book, false),
              "<project maincat=\"F\">\n"
              "  <description>\n"
              "    <template>\n"
              "      <coverType>\n"
              "        <value>\n"
              "          <coverProdId>3</coverProdId>\n"
              "        </value>\n"
              "      </coverType>\n"
              "      <moduleType>\n"
              "        <value>\n"
              "          <prodId>60</prodId>\n"
              "          <maincat>F</maincat>\n"
              "          <description_1>Size 60</description_1>\n"
              "          <brisola_id_description_1>t60</brisola_id_description_1>\n"
              "          <brisola_id_description_2 />\n"
              "          <description_2>Gloss &amp; matt</description_2>\n"
              "        </value>\n"
              "      </moduleType>\n"
              "    </template>\n"
              "    <items>\n"
              "      <item>\n"
              "        <local_image_id>2</local_image_id>\n"
              "      </item>\n"
              "    </items>\n"
              "    <module>\n"
              "      <pages>\n"
              "        <page>\n"
              "          <n>1</n>\n"
              "          <holder>\n"
              "            <data>\n"
              "              <type>images</type>\n"
              "              <local_image_id>1</local_image_id>\n"
              "            </data>\n"
              "          </holder>\n"
              "        </page>\n"
              "        <page>\n"
              "          <n>2</n>\n"
              "          <holder>\n"
              "            <data>\n"
              "              <type>images</type>\n"
              "              <local_image_id>2</local_image_id>\n"
              "            </data>\n"
              "          </holder>\n"
              "        </page>\n"
              "      </pages>\n"
              "    </module>\n"
              "  </description>\n"
              "</project>\n");
}

}  // namespace
