/*
 * Gives the pages their shared wording through static functions without arguments, so a caller
 * needs no instance. The class keeps no data members and asks for no order of calls. A text is
 * handed out as a whole, and a caller that has a "#" to fill in does so on the result.
 */
#pragma once

#include <QString>

// The fixed Persian texts that several pages share; a "#" in a text is replaced
// by the caller (product name, tracking code).
class S {
public:
    // The functions here return a QString by value. Replacing a "#" in the result therefore
    // changes the caller's own copy, since QString detaches shared data before it writes, and a
    // later call is not affected. Without that replacement the "#" itself stays in the text.
    static QString no();
    static QString yes();
    static QString ok();
    static QString app_name();
    static QString attention();
    static QString error_try_again_later();
    static QString error();
    static QString draft_buy();
    static QString draft_debt();
    static QString contact_suport();
    static QString help_video();
    static QString settings();
    static QString add_other_account();
    static QString signup();
    static QString login();
    static QString user_account();
    static QString system_doing_sync_prosecc();
    static QString reciving_data();
    static QString search();
    static QString phone_number();
    static QString password();
    static QString username();
    static QString store_name();
    static QString server_error();
    static QString user_name_or_pass_incorect();
    static QString app_vertion_old();
    static QString max_account_login();
    static QString password_empty();
    static QString user_name_cant_space();
    static QString user_name_empty();
    static QString loged_befor();
    static QString not_sync();
    static QString sync();
    static QString edit_by();
    static QString inn();
    static QString add_by();
    static QString back_count_large_then_buy();
    static QString back_count_large_then_sell();
    static QString person_is_request();
    static QString search_in_persons();
    static QString more_info();
    static QString information();
    static QString sell_benefit();
    static QString recived_cheque();
    static QString payed_cheque();
    static QString back_from_sell();
    static QString back_from_buy();
    static QString recive_sum();
    static QString pay_sum();
    static QString sell_sum();
    static QString transaction_summury();
    static QString help();
    static QString view_account();
    static QString draft_tracking_code();
    static QString draft_recive();
    static QString draft_pay();
    static QString draft_sell();
    static QString zero_data();
    static QString to_many_login_are_you_want_remove_other();
    static QString now_can_please_login();
    static QString draft_desc();
    static QString alert_input_price_zero();
    static QString change_product_price_group();
    static QString sms_panel_desc();
};
