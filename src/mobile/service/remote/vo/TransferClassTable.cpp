/*
 * Holds the two tables that describe the transfer classes: what each class consists of, and in
 * which order the remote names are registered. The remote name links them: the 23 classes that
 * have one appear in both, the 7 without one only in the first. Both tables are plain data behind
 * a function, built on first use and unchanged afterwards. A class that starts to travel under a
 * name of its own therefore needs an entry in each, spelled the same, letter for letter.
 */
#include "mobile/service/remote/vo/TransferClasses.h"

namespace mobile::service::remote::vo {

// Every transfer class: name, remote class name ("" when it travels untyped),
// base class, and its own fields in declaration order as
// "name[:type][=default]" (type i integer, d real, l list, o record; text
// otherwise).
const std::vector<TransferClassSpec>& transferClassSpecs() {
    // An entry lists only its own fields, and the rest come from the base: `RawProductVO` has two
    // here besides those of `BaseProductVO`. Each base stands above the classes that name it.
    // Types belong to the class, not to the field name: `product_id` is an integer in
    // `BaseProductVO`, text in `ProductPriceVO` and real in `JobDetailVO`. In
    // "master_product_id:i=-1" the type comes before the default, while "default_country_code=AU"
    // has no type and so is text. Field names are written without spaces around the commas, and
    // their case matters: `STATE` and `state` are different fields.
    static const std::vector<TransferClassSpec> specs = {
    {"MaincatVO", "com.corvane.quenlow.mobile.MaincatVO", "",
     "description,brisola_id_description,maincat,max_turnaround:i,mobile_order_disabled,mobile_order_disabled_message,mobile_order_disabled_message_brisola_id,output_dpi,delivery_price,image_id,image_url,image_ext,image_updated,tablet_image_id,tablet_image_url,tablet_image_ext,tablet_image_updated,sequence_no,direct_to_instant_printer,print_job_separator_first"},
    {"DimensionVO", "", "",
     "width,height,bleed_x,bleed_y,trim_x,trim_y"},
    {"CoverVO", "com.corvane.quenlow.mobile.CoverVO", "DimensionVO",
     "personalised,has_hole,hole_xpos:d,hole_ypos:d,hole_height:d,hole_width:d,colour,colour_code,inside_cover_colour_code,hole_type,spine_width:d,description,brisola_id_description,obj_cover_id:i,hard_cover,v7_cover_prod_no,print_output,image_updated,image:o"},
    {"BookVO", "com.corvane.quenlow.mobile.BookVO", "DimensionVO",
     "obj_book_id:i,min_pages,max_pages,sgl_sided,lay_flat"},
    {"CardVO", "com.corvane.quenlow.mobile.CardVO", "DimensionVO",
     "obj_card_id:i,description,fold_orientation,no_of_pages,obj_folds:l"},
    {"CalendarVO", "com.corvane.quenlow.mobile.CalendarVO", "DimensionVO",
     "obj_cal_id:i,calendar_type,sgl_sided:i,no_of_pages:i,front_page:i,grid_personalisation:i,grid_x_pos:d,grid_y_pos:d,grid_width:d,grid_height:d,back_page:i,row_count:i,show_mini_calendars:i,show_grid_lines:i,allow_images_behind_grid:i,new_grid_font_size:d,grid_font_size:d,new_grid_weekday_font_size:d,grid_weekday_font_size:d,new_header_font_size:d,header_font_size:d,grid_personalisation_font_size:d"},
    {"FairyStyleVO", "FairyStyleVO", "",
     "obj_style_id:i,description,user_group_id,product_id,preview_url,style_no,description2,preview_button_label,brisola_id_style_description,fields:l,image:o"},
    {"ProductPriceVO", "com.corvane.quenlow.mobile.ProductPriceVO", "",
     "break_price,product_id,qty"},
    {"CustomerVO", "au.corvane.global.db.Customer", "",
     "email,firstName,id:i,language_id:i,lastName,mobile,nickName,phone,reward_number,session_id,subscriptionStatus,userGroupID:i,userName,title,fax,business,abn_acn_no,birthdate"},
    {"LanguageVO", "com.corvane.quenlow.mobile.LanguageVO", "",
     "description,language,native_text,image_id,image_extension,image_updated,native_text_image_id,native_text_image_extension,native_text_image_updated,language_code,default_lang,language_id:i"},
    {"UpdateVO", "com.corvane.quenlow.mobile.UpdateVO", "",
     "core_version,is_critical,service_name,version_no,values,valuesArr:l"},
    {"LogisticVO", "com.corvane.quenlow.mobile.LogisticVO", "",
     "cost,description,brisola_id_description,is_international_delivery,logistic_method_id,logistic_type,maincat,maincat_id,qty,max_turnaround"},
    {"BaseProductVO", "", "",
     "description1,brisola_id_description1,description2,brisola_id_description2,maincat,product_id:i,tax_rate:d,outstore_user_group_id:d,prod_num,direct_to_instant_printer,prod_id_add_on:i,turn_around_time,delivery_turn_around_time,allow_delivery,allow_pickup,delivery_price"},
    {"ProductVO", "com.corvane.quenlow.mobile.ProductVO", "BaseProductVO",
     "image_id,image_extension,image_updated,sequence_no:i,views:l,height,width,obj_id:i,additional_obj_id:l,print_output,subcat_description,retail_price,barcode,layout_dictionary_id,page_layouts_group_id,job_separator,job_separator_width,job_separator_height,job_separator_product_id"},
    {"RawProductVO", "com.corvane.quenlow.mobile.RawProductVO", "BaseProductVO",
     "retail_prc,barcode1"},
    {"ViewVO", "com.corvane.quenlow.mobile.ViewVO", "",
     "holders:l,image_id,image_extension,image_updated,label,original_image_height,original_image_width,view_id,hide"},
    {"HolderVO", "com.corvane.quenlow.mobile.HolderVO", "",
     "bleed_x,bleed_y,disable_collage,effect,height,image_id,image_extension,image_updated,print_height,print_width,trim_x,trim_y,width,wrap_x,wrap_y,x,y,orig_shape_output"},
    {"StoreVO", "com.corvane.quenlow.mobile.StoreVO", "",
     "address,business,country,country_code,fulfill_user_id,ho_user_id,phone,pickup_store,postcode,state,suburb,user_group_id,user_type_id,longitude,latitude"},
    {"GroupLevelVO", "com.corvane.quenlow.mobile.GroupLevelVO", "",
     "group_lvl_id,parent_lvl_id,description,maincat_id,user_group_id,orphan_group,animation_id,sequence_no,brisola_id_description,maincat,image:o"},
    {"SkinVO", "com.corvane.quenlow.mobile.SkinVO", "",
     "type,language_id:i,file_url,file_updated"},
    {"PaperTypeVO", "com.corvane.quenlow.mobile.PaperTypeVO", "",
     "paper_type_id:i,sequence_no:i,external_paper_type_alias:i,charge_by,paper_type_product_id:i,barcode,description_1,description_2,brisola_id_description_1,brisola_id_description_2,product_id:i,alias_no,price:d,cost_price:d,tax_rate:d,outstore_user_group_id:i,image_id,image_extension,image_updated"},
    {"StateVO", "com.corvane.quenlow.mobile.StatesVO", "",
     "state_id,state_name,state_code,country_id,country_code,tax_system_id"},
    {"CountryVO", "com.corvane.quenlow.mobile.CountriesVO", "",
     "COUNTRY_ID,COUNTRY_CODE,COUNTRY_NAME,BRISOLA_ID_COUNTRY_NAME,REQUIRE_STATE,REQUIRE_POSTCODE"},
    {"GeneralSettingsVO", "com.corvane.quenlow.mobile.GeneralSettingsVO", "",
     "currency_code,currency_decimal_places,currency_symbol,left_align,show_lowest_price,default_country_code=AU,delivery_user_id,hires_image_size,image_dir,mobile_stylesheet,payment_test_mode,paypal_cancel_path,paypal_config_email_account,paypal_live_url,paypal_notify_path,paypal_return_path,paypal_test_url,tax_inclusive,tax_rate,login_by_facebook,large_image_size,medium_image_size,small_image_size,update_check_interval,app_update_interval,albums_refresh_interval,ext_albums_refresh_interval,data_expiry_interval,paypal_enabled,quickpay_enabled,quickpay_url,quickpay_return_url,quickpay_cancel_url,quickpay_error_url,quickpay_return_path,quickpay_cancel_path,quickpay_error_path,quickpay_v10_enabled,quickpay_v10_url,quickpay_v10_return_path,quickpay_v10_cancel_path,vcs_enabled,vcs_url,vcs_return_url,vcs_cancel_url,vcs_error_url,vcs_return_path,vcs_cancel_path,vcs_error_path,pay_u_enabled,adyen_enabled,dibs_enabled,dibs_url,dibs_return_url,dibs_cancel_url,dibs_path,dibs_return_path,dibs_cancel_path,windcave_enabled,windcave_url,windcave_return_path,windcave_cancel_path,windcave_error_path,pay_at_store_enabled,pay_at_store_delivery_enabled,select_delivery_from,device_restriction,valid_devices:l,allow_online_image,allow_facebook_connectivity,allow_instagram_connectivity,allow_dropbox_connectivity,facebook_api_key,facebook_redirect_url,facebook_api_general_config,instagram_client_id,instagram_redirect_url,dropbox_client_id,dropbox_redirect_url,application_idle_timeout,customer_idle_timeout,guest_data_capture:l,delivery_data_capture:l,trading_hours:o,store_password,kiosk_delivery_charge_method,kiosk_order_delivery_price,terms_conditions,terms_conditions_off,brisola_id_terms_conditions,MOBILE_CONNECTION_OPTION,WIFI_NETWORK_NAME,HOST_FTP_PORT,FTP_MOBILE_USER,FTP_MOBILE_PASS,FTP_MOBILE_PASV,HOST_FTP,FTP_HOST_IP,show_my_events,tiered_pricing,dropbox_requests,mobile_selection_limit,business,address,suburb,postcode,state,country,email,phone,user_type_id,user_group_id,latitude,longitude,countryCode,ho_user_id,fulfill_user_id,pickup_store,registration_data_capture:l,enforce_strong_password,regular_expression,error_message,brisola_id_error_message,billing_data_capture:l,order_surcharge,image_storage_type"},
    {"AddressVO", "au.corvane.global.db.Address", "",
     "ADDRESS_BOOK_ID:i,ADDRESS,ADDRESS2,COUNTRY,COUNTRY_CODE,DESCRIPTION,EMAIL,FIRST_NAME,LAST_NAME,POST_CODE,STATE,SUBURB,TITLE,PHONE,MOBILE,FAX,IS_BILLING:i"},
    {"RegistrationVO", "", "",
     "TITLE,LOGIN_ID=,FIRST_NAME=,LAST_NAME=,PHONE,MOBILE,EMAIL,PASS_WORD,ACCEPT_MARKETING:i,BUSINESS,ABN_ACN_NO,FAX,REWARD_NUMBER,BIRTHDATE,ADDRESS,CITY,STATE,POST_CODE"},
    {"OrderVO", "", "",
     "online_order_id:i,order_id:i,kiosk_order_no,object_name,jobs:l,customer_id:i,user_group_id:i,order_total:d,address_book_id:i,shipping_fee:d,date_time,order_tax_total:d,tax_rate:d,tax_inclusive,invoice_to_del_address:i,attempt_num:i,project_xmls:l,kiosk_name,language_code,language,language_id:i,payment_status:i,payment_method_id:i,logistics_method_id:i,order_surcharge:d,customer:o,billing_address_book_id:i"},
    {"JobVO", "", "",
     "job_id:i,kiosk_job_no,job_details:l,maincat,logistic_method,logistic_method_id:i,cart_id,job_total:d,shipping_fee:d,shipping_fee_promo_discount:d,outstore_user_group_id:i,fulfill_user_group_id:i,pickup_site_user_group_id:i,data_user_group_id:i,print_output,output_dpi:i,job_tax_total:d,frontend_version_created,frontend_version_updated,promotions:l,print_job_separator_first:i"},
    {"JobDetailVO", "", "",
     "product_id:d,outstore_user_group_id:i,quantity:i,description1,description1_brisola_id,description2,description2_brisola_id,type,tax_rate:d,sale_price:d,master_product_id:i=-1,prod_num,subcat_description,retail_price:d,promo_discount:d,barcode,obj_id:i,promotion_id:i,promo_code,tax_total:d,additional_obj_id:i,prod_id_add_on:i"},
    {"PromotionVO", "", "",
     "total_discount:d,promotion_id:i,online_promotion_id:i,promo_description,promo_code,auto_promo:i"},
    };
    // The reference stays valid until the program ends, so a caller may keep it, or pointers to
    // single entries, without a copy. The table is const and nothing is added later, so no entry
    // ever moves. Being a local static, it is built on the first call, which the language
    // guarantees to happen once even with several threads, and it can also be used while other
    // static objects are still being set up.
    return specs;
}

// The remote class names in the order they are registered.
const std::vector<std::string>& remoteAliasOrder() {
    // The order is that of registration and differs from the table above: `CoverVO` is second here
    // but third there, behind the untyped `DimensionVO`. The entries are the remote names, which
    // need not match the local ones: `StateVO` appears as `StatesVO`, `CountryVO` as
    // `CountriesVO`, and `CustomerVO` and `AddressVO` without their ending and under another
    // prefix, while `FairyStyleVO` has no prefix at all. Classes without a remote name, such as
    // `OrderVO` and `JobVO`, have no place here. Each name occurs once.
    static const std::vector<std::string> order = {
        "com.corvane.quenlow.mobile.MaincatVO",
        "com.corvane.quenlow.mobile.CoverVO",
        "com.corvane.quenlow.mobile.ProductPriceVO",
        "au.corvane.global.db.Customer",
        "com.corvane.quenlow.mobile.LanguageVO",
        "com.corvane.quenlow.mobile.UpdateVO",
        "com.corvane.quenlow.mobile.LogisticVO",
        "com.corvane.quenlow.mobile.ProductVO",
        "com.corvane.quenlow.mobile.RawProductVO",
        "com.corvane.quenlow.mobile.StoreVO",
        "com.corvane.quenlow.mobile.GroupLevelVO",
        "com.corvane.quenlow.mobile.SkinVO",
        "com.corvane.quenlow.mobile.GeneralSettingsVO",
        "com.corvane.quenlow.mobile.CardVO",
        "com.corvane.quenlow.mobile.PaperTypeVO",
        "FairyStyleVO",
        "com.corvane.quenlow.mobile.BookVO",
        "com.corvane.quenlow.mobile.HolderVO",
        "au.corvane.global.db.Address",
        "com.corvane.quenlow.mobile.StatesVO",
        "com.corvane.quenlow.mobile.CountriesVO",
        "com.corvane.quenlow.mobile.ViewVO",
        "com.corvane.quenlow.mobile.CalendarVO",
    };
    // Like the specs, the list is handed out by reference and lives as long as the program. A
    // name's index is its place in the registration, from `MaincatVO` at 0 to `CalendarVO` at 22,
    // so inserting a name in the middle shifts those behind it, while one added at the end leaves
    // the others where they are.
    return order;
}

}  // namespace mobile::service::remote::vo
