#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QtGlobal>

class Account;
class QWidget;
struct ListStruct;

// What the main page hands the page of a tab.
struct MainTabContext {
    std::function<void()> redrawMain;  // redraws the main page (its tab bar)
};

// The buy/sell entry page: -1 on one side is the business (seller -1: a sale, buyer -1: a
// purchase), 0 a party not chosen yet; identifiers 0 for a new invoice and for no
// pre-invoice or order to convert.
struct BuySellPageArgs {
    qint64 buyer_id = 0;
    qint64 seller_id = 0;
    qint64 buy_sell_id = 0;
    qint64 pre_invoice_id = 0;
    qint64 order_id = 0;
};

// The pay/receive entry page: receiver -1 a receipt of the business, payer -1 a payment;
// 0 for a new document and for no attached invoice; is_draft for an invoice's unsaved
// lines; amount 0 for no preset amount.
struct PayRecivePageArgs {
    qint64 payer_id = 0;
    qint64 receiver_id = 0;
    qint64 pay_recive_id = 0;
    qint64 buy_sell_id = 0;
    bool is_draft = false;
    double amount = 0;
};

// The cheque entry page: payer -1 a cheque the business pays, receiver -1 one it receives;
// 0 for a new cheque and for no attached invoice; is_draft for an invoice's unsaved lines.
struct ChequePageArgs {
    qint64 cheque_id = 0;
    qint64 buy_sell_id = 0;
    qint64 payer_id = 0;
    qint64 receiver_id = 0;
    bool is_draft = false;
};

// The invoice print page: the first set of invoice (1 or more), return and pre-invoice
// (above 0) is shown; printNow prints as soon as the document is loaded and closes the
// page; warehouseNote prints an invoice as the warehouse note.
struct InvoicePrintArgs {
    qint64 buySellId = 0;
    qint64 backBuySellId = 0;
    qint64 preInvoiceId = 0;
    bool printNow = false;
    bool warehouseNote = false;
};

// A selection page: `kind` names what is picked (a table key, "sells" for sales);
// onPicked hears the chosen identifiers, one unless is_multi_select; selected_ids are
// ticked (highlighted in single choice) at the start; product_id names the product whose
// SKUs kind "sku" lists; hide_ids are never listed (for the kinds that honour them).
// `selection`, when given, is the working selection shared with the opener: every tick
// changes that very list, which then stands in for selected_ids.
struct SelectPageArgs {
    QString kind;
    bool is_multi_select = false;
    std::function<void(const QList<qint64>& ids)> onPicked;
    QList<qint64> selected_ids{};
    qint64 product_id = 0;
    QList<qint64> hide_ids{};
    std::shared_ptr<QList<qint64>> selection{};
};

// The product and SKU picker: after it closes, onChosen gets the chosen product keys.
// tableName "" offers every item, "0" raw materials only, "1" made products only.
// `selection`, when given, is the working selection shared with the opener (every tick
// changes that very list); else the page starts from selected_ids. Left without a choice,
// the page hands onLeft the working selection as the ticks left it.
struct SelectProductArgs {
    bool multi = false;
    std::function<void(const QStringList& keys)> onChosen;
    std::function<void(const QStringList& keys)> onLeft{};
    QStringList selected_ids{};
    QString tableName{};
    std::shared_ptr<QStringList> selection{};
};

// What the order entry page hands the pager.
struct CatalogPagerArgs {
    qint64 orderId = 0;     // 0: a new order
    qint64 buyerId = 0;
    qint64 catalogId = 0;   // 0: none chosen
    QString title;
    QString dateTime;
    QString info;
    QStringList keys;       // chosen product keys; empty: none
    bool showBuyPrice = false;
    bool showStock = false;
};

// How a record's row menu is opened: `context` is the page it opens over; onRemoved runs
// once the record was removed from the menu (its own page closes then). Every other change
// reaches the pages through the tables they watch.
struct RecordMenuArgs {
    QWidget* context = nullptr;
    std::function<void()> onRemoved{};
    // The person a document's texts and receipts go to, where the opener names one (0: the
    // user is asked); none: the menu judges by the document.
    std::optional<qint64> personId{};
};

// Pages that code below the shell opens by role. Pages are built on everything below
// them, so no lower layer includes a page header: the app fills these roles at start-up
// and openers reach them through MyNavi::knownPages(). An empty role means the page is
// not built yet, and its openers show no entry for it.
struct NaviPages {
    // The main page's tabs, in the order of its tab bar.
    enum Tab { Counter = 0, Persons = 1, Products = 2, Financial = 3, Reports = 4 };
    static constexpr int tabCount = 5;
    using TabPage = std::function<QWidget*(const MainTabContext&)>;

    std::function<QWidget*(int tab)> main;      // the main page on a tab
    std::function<QWidget*()> mustLogin;        // the logged-out start page
    std::function<QWidget*()> login;            // the login page
    std::function<QWidget*()> signup;           // the account page in its sign-up form
    std::function<QWidget*()> viewAccount;      // the logged-in account as the server knows it
    std::function<QWidget*()> editAccount;      // the account page in its editing form
    std::function<QWidget*()> verifyMobile;     // the proof of the account's mobile number
    std::function<QWidget*()> sessions;         // the devices the account is logged in on
    std::function<QWidget*()> sync;             // the state of the sync with the server
    // The start-password page; onSuccess runs once the right PIN is in.
    std::function<QWidget*(std::function<void()> onSuccess)> startPassword;
    // The same page with a cancel button, put in front of one action by requestPass.
    std::function<QWidget*(std::function<void()> onSuccess)> askPassword;
    // Runs the action once the start password is typed (a page that can be left), or at
    // once when none is set.
    std::function<void(std::function<void()> action)> requestPass;
    // The form of one product tag; 0 adds a new tag.
    std::function<QWidget*(qint64 tagId)> addOrEditTag;
    // The product group and tag picker: apply hands over the main group, the sub-group and
    // the tags, then the page closes; leaving it otherwise hands over nothing.
    using CategoryChoice = std::function<void(qint64 mainGroup, qint64 subGroup, const QList<qint64>& tags)>;
    std::function<QWidget*(CategoryChoice onApply, qint64 mainGroup, qint64 subGroup, bool selectMode,
                           const QList<qint64>& selectedTags)>
        selectProductCategory;
    // The form of one product group with its sub-groups; 0 adds a new group.
    std::function<QWidget*(qint64 groupId)> addOrEditCategory;
    // The form of a simple product: 0 adds one; with copy a new product starts from the
    // given one. A new product's identifier goes to onSaved as the form closes.
    std::function<QWidget*(qint64 productId, bool copy, std::function<void(qint64 productId)> onSaved)> addOrEditProduct;
    // The form of a product with variants: 0 adds one, whose identifier goes to onSaved
    // as the form closes (its page then opens).
    std::function<QWidget*(qint64 productId, std::function<void(qint64 productId)> onSaved)> addOrEditProductAdvanced;
    // The attribute picker over a copy of `ids`: its apply button hands the ticked
    // attributes, in the order ticked, to onApply.
    std::function<QWidget*(std::function<void(const QList<qint64>& ids)> onApply, const QList<qint64>& ids)>
        selectAttributes;
    // The form of one SKU attribute with its values: 0 adds one, of the colour kind or not.
    std::function<QWidget*(qint64 attributeId, bool colour)> addOrEditAttribute;
    // The form of one SKU: skuId 0 adds one to the product; with copy a new SKU of the same
    // product starts from the given one.
    std::function<QWidget*(qint64 productId, qint64 skuId, bool copy)> addOrEditSku;
    // The live SKUs of a product with variants.
    std::function<QWidget*(qint64 productId)> skuList;
    // Stock documents of one product or SKU (skuId 0: none): a new input or output
    // document (inOutId 0), a new transfer between stores (transferId 0), the transfers.
    std::function<QWidget*(qint64 inOutId, qint64 productId, qint64 skuId, bool input)> addOrEditInputOutput;
    std::function<QWidget*(qint64 transferId, qint64 productId, qint64 skuId)> addOrEditProductTransfer;
    std::function<QWidget*(qint64 productId, qint64 skuId)> transferList;
    // The running statement of one record, named by its table ("product", "sku" …).
    std::function<QWidget*(const QString& table, qint64 id)> statement;
    // The production formula page over a copy of `rows`; its two confirming buttons hand
    // the rows to onDone. itemKey ("product12", "sku7" or empty) names the item whose own
    // formula "ذخیره و ادامه" rewrites.
    std::function<QWidget*(std::function<void(const QList<ListStruct>& rows)> onDone, const QList<ListStruct>& rows,
                           const QString& itemKey)>
        production;
    std::function<QWidget*(const SelectProductArgs&)> selectProduct;
    // The selection page of one kind of record ("service", "store" …), single choice: after
    // it closes, onChosen gets the chosen record's identifier.
    std::function<QWidget*(std::function<void(qint64 id)> onChosen, const QString& kind)> selectRecord;
    // The page behind each tab of the main page; empty: an empty frame with the tab's title.
    std::array<TabPage, tabCount> tabs;
    // Opens the side menu of a tab page; onChanged runs after the theme or the account
    // was changed from it, and the page opens the database again and reloads.
    std::function<void(std::function<void()> onChanged)> sideMenu;

    // Pages of the side menu, the settings page and the dashboard's tools.
    std::function<QWidget*()> settings;           // the settings page
    std::function<QWidget*()> helpVideo;          // the help videos
    std::function<QWidget*()> faq;                // the frequently asked questions
    std::function<QWidget*()> contactUs;          // the contact page
    std::function<QWidget*()> api;                // the API-key page
    std::function<QWidget*()> invoiceSettings;    // the invoice settings
    std::function<QWidget*()> editDraftMessages;  // the message templates
    std::function<QWidget*()> importPersons;      // persons from an Excel sheet
    std::function<QWidget*()> importProducts;     // products from an Excel sheet
    std::function<QWidget*()> fiscalYears;        // the fiscal years, opened by the dashboard
    // The form of one fiscal year; none: the closing of the selected year into a new one.
    std::function<QWidget*(std::optional<qint64> yearId)> addOrEditYear;
    std::function<QWidget*()> dbTablesInfo;       // the database statistics, a dashboard tool
    // Sections of the settings page built with their own operations: each makes the
    // section's content for the settings page it is drawn on. Empty: no row for it.
    using SettingsSection = std::function<QWidget*(QWidget* settingsPage)>;
    SettingsSection backup;       // backup and restore
    SettingsSection syncRepair;   // sync again and repair
    SettingsSection dataRemoval;  // removal of the account's data

    // The view page of one record, by the record's table ("cheque", "person", "product" …);
    // "transfer" is the view of a stock transfer between stores (an `in_out` row).
    using RecordView = std::function<QWidget*(qint64 id)>;
    QHash<QString, RecordView> recordViews;
    // The row menu of one record, by the record's table (keys as recordViews): from any
    // list, statement or report row and from the record's own page.
    using RecordMenu = std::function<void(qint64 id, const RecordMenuArgs& args)>;
    QHash<QString, RecordMenu> recordMenus;
    // The print page of an invoice, a return or a pre-invoice.
    std::function<QWidget*(const InvoicePrintArgs&)> invoicePrint;
    // The text messages of a sale and of a receipt, sent from the page `context`.
    std::function<void(QWidget* context, qint64 buySellId)> sendSellSms;
    std::function<void(QWidget* context, qint64 payReciveId)> sendReciveSms;

    // Forms that add (identifier 0) or edit one record, opened over the pickers.
    // The person form calls onSaved, when given, with a new person's identifier once it
    // is saved, before the form closes; a form closed without saving calls nothing.
    std::function<QWidget*(qint64 personId, std::function<void(qint64 savedId)> onSaved)> addOrEditPerson;
    std::function<QWidget*(qint64 personGroupId)> addOrEditPersonGroup;
    std::function<QWidget*(qint64 costGroupId)> addOrEditCostGroup;
    std::function<QWidget*(qint64 fundAccId)> addOrEditAcc;  // a bank account
    std::function<QWidget*(qint64 serviceId)> addOrEditService;
    std::function<QWidget*(qint64 invoiceCostId)> addOrEditInvoiceCost;
    // A label paper template: the `setting_id` of its row.
    std::function<QWidget*(qint64 settingId)> lableSetting;
    // The labels of these product keys, printed from a label template.
    std::function<QWidget*(const QStringList& keys)> chapLable;
    // Asks for the kind of a new product, opens its form and, once the form closes, calls
    // done with the new product's identifier (0 when none was saved).
    std::function<void(std::function<void(qint64 productId)> done)> startCreateNewPoroduct;

    // The balance of a person as a text message through the maker's service.
    std::function<void(QWidget* context, qint64 personId)> sendDebtSms;
    std::function<QWidget*(const BuySellPageArgs&)> addOrEditBuySell;
    std::function<QWidget*(const PayRecivePageArgs&)> addOrEditPayRecive;
    // A return entry page: buyer -1 a return to a supplier, seller -1 one from a customer.
    std::function<QWidget*(qint64 buyerId, qint64 sellerId, qint64 backBuySellId)> addOrEditProductBack;
    // The lines a return may take from the person's past sales (fromSell) or purchases: onChosen gets their in_out ids.
    std::function<QWidget*(bool fromSell, qint64 personId, std::function<void(const QList<qint64>& inOutIds)> onChosen)>
        selectProductFromTransactions;
    // A new pre-invoice for the person, and the list of the person's pre-invoices.
    std::function<QWidget*(qint64 preInvoiceId, qint64 personId)> addOrEditPreInvoice;
    std::function<QWidget*(qint64 personId)> preInvoiceList;     // 0: of every person
    // The running statement of one person.
    std::function<QWidget*(qint64 personId)> personStatement;
    // The documents a staff member entered, as a running statement.
    std::function<QWidget*(const QString& userName)> staffStatement;
    // The receipt print page of a payment or receipt; person 0 lets the page ask which party.
    std::function<QWidget*(qint64 payReciveId, qint64 personId, qint64 chequeId)> receiptPrint;
    // What the dashboard opens.
    // Makes a saved account the logged-in one with its database open; false when that
    // database could not be prepared.
    std::function<bool(const Account& account)> startLogin;
    std::function<QWidget*()> messages;         // the server's messages to the user
    // Counts the unread messages into the user's "_have_new_message" preference.
    std::function<void()> checkNewMessage;
    std::function<QWidget*(const ChequePageArgs&)> addOrEditCheque;
    // The documents of one kind: "sells", "buyes", "recives", "payes", "back_sell", "back_buy".
    std::function<QWidget*(const QString& kind)> documentLists;
    std::function<QWidget*(const QString& staffUserName)> lastChanges;  // empty: of every user
    std::function<QWidget*(const SelectPageArgs&)> select;
    std::function<QWidget*(const QList<qint64>& buySellIds)> tajmiSells;  // the items of those sales
    std::function<QWidget*()> digitToWord;
    std::function<QWidget*()> changeProductPrice;
    std::function<QWidget*()> listService;
    std::function<QWidget*()> listInvoiceCost;
    std::function<QWidget*()> marketerList;     // the staff
    std::function<QWidget*()> smsList;
    std::function<QWidget*()> onlineShop;
    // The online shop's pages that its settings page opens.
    std::function<QWidget*()> onlineOffCodes;   // the discount codes
    std::function<QWidget*()> onlineSliders;    // the slides
    std::function<QWidget*()> onlineComments;   // the customers' comments
    std::function<QWidget*()> onlineSellList;   // the online sales
    std::function<QWidget*()> orderList;
    // The order entry page (orderId 0: a new order for buyerId, 0: none chosen).
    std::function<QWidget*(qint64 orderId, qint64 buyerId)> addOrEditOrder;
    std::function<QWidget*()> catalogList;
    std::function<QWidget*()> chapkhane;        // label printing
    std::function<QWidget*(const QList<qint64>& buySellIds)> shippingLable;  // postal labels, in this order
    std::function<QWidget*()> archiveProduct;      // the archived products and SKUs
    std::function<QWidget*()> storeList;           // the stores

    // Money and persons.
    std::function<QWidget*(qint64 costId)> addOrEditCost;
    std::function<QWidget*(qint64 fundId)> addOrEditFund;  // a cash fund
    // A deposit into a fund and a withdrawal from one: identifier 0 adds one to fundAccId.
    std::function<QWidget*(qint64 depositId, qint64 fundAccId)> addOrEditDeposit;
    std::function<QWidget*(qint64 withdrawalId, qint64 fundAccId)> addOrEditWithdrawal;
    std::function<QWidget*(qint64 staffId)> addOrEditMarketer;  // a staff member; 0 adds one

    // Stores, catalogues, reports and messages.
    std::function<QWidget*(qint64 storeId)> addOrEditStore;      // 0 adds a store
    std::function<QWidget*(qint64 catalogId)> addOrEditCatalog;  // 0 adds a catalogue
    std::function<QWidget*(const CatalogPagerArgs&)> catalogPager;  // the catalogue an order is taken from
    std::function<QWidget*(const QString& key)> tops;            // one "top ten" report, by its key
    std::function<QWidget*()> reportDetails;                     // the detailed report
    std::function<QWidget*()> smsDrafts;                         // the text message templates
};
