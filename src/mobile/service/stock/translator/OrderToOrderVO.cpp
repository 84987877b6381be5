/*
 * Builds the outgoing order as nested untyped values: convert() makes the order, calls jobOf() for
 * each job, and that in turn makes one entry per line and sums the promotions. Prices and
 * discounts of extra pages are folded into their master line on the way. The project XMLs are
 * copied as they are, or get their image ids rewritten when both the kiosk and the send-online
 * flags are set. The order is only read, never changed.
 */
#include "mobile/service/stock/translator/OrderToOrderVO.h"

#include <pugixml.hpp>

#include <sstream>

#include "common/util/date/DateUtil.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/service/remote/vo/TransferClasses.h"

namespace mobile::service::stock::translator {

namespace tr = mobile::model::transient;
using platform::Value;
using remote::vo::outgoing;

namespace {

// Absent for an empty text; true only for "1", "true" and "TRUE".
Value directFlag(const std::string& text) {
    // An empty text and a false one stay distinct: "" gives an undefined value, while "0" or
    // "True" gives false.
    if (text.empty()) return Value();
    return Value(text == "1" || text == "true" || text == "TRUE");
}

// Makes one line's transfer entry. The line's dynamic type decides its own price, and an attached
// extra-page line then adds to both price and discount.
Value lineOf(const tr::JobDetail& line) {
    const auto* extraPage = dynamic_cast<const tr::JobDetailExtraPage*>(&line);
    double salePrice = extraPage ? extraPage->salePricePerPage : line.getIntPricePerItem();
    // An extra-page line reports no discount of its own, because its master line already carries
    // it through the addition below.
    double discount = extraPage ? 0 : line.getPromoDiscount();
    if (const auto& attached = line.getJobDetailExtraPage()) {
        // Spreads the extra pages' total over the copies: a master at 10 per item, quantity 2,
        // with an attached total of 6 gets 10 + 6 / 2 = 13. The quantity must not be zero here.
        // The discount below is added whole, not per copy.
        salePrice += attached->getIntTotalPrice() / line.getQuantity();
        discount += attached->getPromoDiscount();
    }
    return outgoing("JobDetailVO",
                    Value::object({{"product_id", line.getProductRemoteId()},
                                   {"outstore_user_group_id", line.outstoreUserGroupId()},
                                   {"quantity", line.getQuantity()},
                                   {"description1", line.descriptionOne()},
                                   {"description1_brisola_id", line.descriptionOneBrisolaId()},
                                   {"description2", line.descriptionTwo()},
                                   {"description2_brisola_id", line.descriptionTwoBrisolaId()},
                                   {"type", line.type},
                                   {"tax_rate", line.taxRate},
                                   {"sale_price", salePrice},
                                   {"master_product_id", line.masterProductId},
                                   {"prod_num", line.getProdNum()},
                                   {"subcat_description", line.subcatDescription()},
                                   {"retail_price", line.retailPrice()},
                                   {"promo_discount", discount},
                                   {"barcode", line.barcode()},
                                   {"obj_id", line.objId()},
                                   {"promotion_id", line.getPromotionId()},
                                   {"promo_code", line.getPromoCode()},
                                   {"tax_total", line.intTaxAmt},
                                   {"additional_obj_id", line.additionalObjId()},
                                   {"prod_id_add_on", line.prodIdAddOn()},
                                   {"direct_to_instant_printer", directFlag(line.directToInstantPrinter())}}));
}

// Adds the line's own discount to its promotion's entry, made on first use.
void gatherPromotion(Value& promotions, const tr::JobDetail& line) {
    // Lines without a promotion leave the list untouched, so a job without promotions sends an
    // empty array.
    const auto promotion = line.getPromotion();
    if (!promotion) return;
    for (auto& entry : promotions.asArray())
        if (entry["online_promotion_id"].toInt() == promotion->getRemoteId()) {
            // Adds the line's own discount, not the combined figure lineOf() sends, so an attached
            // extra page isn't counted twice when its line comes by itself. Two lines with
            // promotion 7 and discounts 2 and 3 end as one entry with 5.
            entry.set("total_discount", entry["total_discount"].toNumber() + line.getPromoDiscount());
            return;
        }
    // Only a domain Promotion has a local id to send. Any other kind goes out with `promotion_id`
    // 0 and is told apart by its online id, which is also the key used for merging above.
    const auto* stored = dynamic_cast<const model::domain::Promotion*>(promotion.get());
    promotions.push(outgoing("PromotionVO", Value::object({{"total_discount", line.getPromoDiscount()},
                                                           {"promotion_id", stored ? stored->id : 0},
                                                           {"online_promotion_id", promotion->getRemoteId()},
                                                           {"promo_description", promotion->getPromoDescription()},
                                                           {"promo_code", promotion->getPromoCode()},
                                                           {"auto_promo", promotion->getAutoPromo() ? 1 : 0}})));
}

}  // namespace

// Fills lines and promotions in one pass, so both follow the order of the job's details. Every
// line pointer must be set, as it is dereferenced directly.
Value OrderToOrderVO::jobOf(const tr::Job& job) const {
    Value lines = Value::array();
    Value promotions = Value::array();
    for (const auto& line : job.jobDetails) {
        lines.push(lineOf(*line));
        gatherPromotion(promotions, *line);
    }
    return outgoing("JobVO", Value::object({{"job_id", job.jobRemoteId},
                                            {"kiosk_job_no", job.kioskJobNo},
                                            {"job_details", lines},
                                            {"maincat", job.maincat},
                                            {"logistic_method", job.logisticMethod},
                                            {"logistic_method_id", job.logisticMethodRemoteId},
                                            {"cart_id", job.cartId},
                                            {"job_total", job.jobTotal},
                                            {"shipping_fee", job.shippingFee},
                                            {"shipping_fee_promo_discount", job.shippingFeePromoDiscount},
                                            {"outstore_user_group_id", job.outstoreUserGroupId},
                                            {"fulfill_user_group_id", job.fulfillUserGroupId},
                                            {"pickup_site_user_group_id", job.pickupSiteUserGroupId},
                                            {"data_user_group_id", job.dataUserGroupId},
                                            {"print_output", job.printOutput},
                                            {"output_dpi", job.outputDpi},
                                            {"job_tax_total", job.jobTaxTotal},
                                            {"frontend_version_created", job.frontendVersionCreated},
                                            {"frontend_version_updated", job.frontendVersionUpdated},
                                            {"promotions", promotions},
                                            {"print_job_separator_first", job.printJobSeparatorFirst ? 1 : 0},
                                            {"direct_to_instant_printer", directFlag(job.directToInstantPrinter)}}));
}

// Parses the XML, sets the image id of the matching items to 0 and writes the document out again.
// Even when no item matches, the result may differ from the input in white space, since it is
// indented anew.
std::string OrderToOrderVO::withOnlineImageIds(const std::string& projectXml) {
    pugi::xml_document doc;
    if (!doc.load_string(projectXml.c_str())) return projectXml;
    // Selects items at any depth. The node set is complete before the loop starts, so adding
    // children inside it doesn't disturb the iteration.
    for (pugi::xpath_node hit : doc.select_nodes("//item")) {
        pugi::xml_node item = hit.node();
        // A missing `path` reads as an empty string, so such an item counts as having no "http"
        // and gets id 0.
        const std::string path = item.child_value("path");
        // Keeps the id only when both conditions hold. With `originated_from` present the id
        // becomes 0 even if the path contains "http", which may stand anywhere in the path and not
        // just at its start.
        if (!item.child("originated_from") && path.find("http") != std::string::npos) continue;
        pugi::xml_node id = item.child("image_id");
        // An item without the element gets one, so every item that reaches this point ends up with
        // an explicit 0.
        if (!id) id = item.append_child("image_id");
        id.text().set("0");
    }
    std::ostringstream out;
    // Without format_no_declaration, pugixml would put an XML declaration in front of a document
    // that has none in its tree, and its default parsing doesn't keep one.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Assembles the order from its parts, jobs and XMLs first, then the object that holds them. Both
// arrays keep the order's own sequence and are present even when empty.
Value OrderToOrderVO::convert(const tr::Order& order) const {
    Value jobs = Value::array();
    for (const auto& job : order.jobs()) jobs.push(jobOf(*job));
    Value xmls = Value::array();
    // Both flags are needed for the rewriting; with either one false the XML text goes out exactly
    // as the order holds it.
    for (const auto& xml : order.projectXmls())
        xmls.push(kioskMode_ && sendOrderOnline_ ? withOnlineImageIds(xml) : xml);
    // Flags take different forms here: `tax_inclusive` is the text "true" or "false", while
    // `invoice_to_del_address` is the number 1 or 0. Unifying them would change what the receiver
    // gets.
    return outgoing("OrderVO",
                    Value::object({{"online_order_id", order.orderRemoteId},
                                   {"order_id", order.kioskOrderId},
                                   {"kiosk_order_no", order.kioskOrderNo},
                                   {"object_name", "order"},
                                   {"jobs", jobs},
                                   {"customer_id", order.customerRemoteId},
                                   {"user_group_id", order.userGroupRemoteId},
                                   {"order_total", order.orderTotal},
                                   {"address_book_id", order.addressBookRemoteId},
                                   {"shipping_fee", order.shippingFee},
                                   {"date_time", common::util::date::DateUtil::dateToString(order.placedAt)},
                                   {"order_tax_total", order.orderTaxTotal},
                                   {"tax_rate", order.taxRate},
                                   {"tax_inclusive", order.taxInclusive ? "true" : "false"},
                                   {"invoice_to_del_address", order.isDelivery ? 1 : 0},
                                   {"attempt_num", order.attemptNum},
                                   {"project_xmls", xmls},
                                   {"kiosk_name", order.kioskName},
                                   {"language_code", language_.languageCode},
                                   {"language", language_.description},
                                   {"language_id", language_.getRemoteId()},
                                   {"payment_status", order.paymentStatus},
                                   {"payment_method_id", order.paymentMethodId},
                                   {"logistics_method_id", order.logisticsMethodId},
                                   {"order_surcharge", order.orderSurcharge},
                                   {"customer", order.customer}}));
}

}  // namespace mobile::service::stock::translator
