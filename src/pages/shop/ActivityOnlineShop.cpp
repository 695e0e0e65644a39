/*
 * Edits an online shop's settings, which live on the server, in seven tabs. load() requests them,
 * onRead() and spread() put the reply into form fields and plain members, and a redraw builds the
 * tabs from both; save() gathers both again through settings() and sends the whole set. The form
 * fields are made once and placed again on each redraw, while segmented controls, drop-downs and
 * check boxes are made anew and write each choice straight into a member. The list of amazing
 * products is shared with the product picker, which changes it in place.
 */
#include "pages/shop/ActivityOnlineShop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/online/OnlineProductSave.h"
#include "data/product/Product.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MySegmented.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/NaviPages.h"
#include "net/CustomHttpClient.h"
#include "net/ServerActions.h"
#include "pages/online/ActivityOnlineSellList.h"
#include "pages/online/OnlineShopUi.h"

namespace {

// Money fields are filled as numbers and set up as prices. Phone differs from Text only in the
// keyboard hint that the constructor sets.
enum class Kind { Text, Phone, Money };

// An entry may stop after its label: the instagram one does, and so is a one-line text of at most
// 100 characters.
struct Field {
    QString key;  // the server's, also the field's name
    QString label;
    Kind kind = Kind::Text;
    int limit = 100;
    int lines = 1;
};

// Serves as the example in a field's label; it is not a default value and is not sent.
const QString kApkLink = QStringLiteral("https://cafebazaar.ir/app/app_name");

// In the order the page shows them.
const QList<Field>& fields()
{
    // Built on the first call and then kept, so the currency in the min_price label is the one
    // read at that moment. The tabs fetch fields by these keys, and a key used there must have an
    // entry here.
    static const QList<Field> list{
        {QStringLiteral("name"), QStringLiteral("نام فروشگاه"), Kind::Text, 200},
        {QStringLiteral("mobile"), QStringLiteral("شماره موبایل"), Kind::Phone, 50},
        {QStringLiteral("phone"), QStringLiteral("تلفن ثابت"), Kind::Phone, 50},
        {QStringLiteral("address"), QStringLiteral("آدرس"), Kind::Text, 2000, 2},
        {QStringLiteral("instagram"), QStringLiteral("آیدی اینستاگرام برای مثال myid")},
        {QStringLiteral("telegram"), QStringLiteral("آیدی تلگرام برای مثال myid")},
        {QStringLiteral("whatsapp"), QStringLiteral("شماره واتس اپ برای مثال 98912345678")},
        {QStringLiteral("apk_link"), QStringLiteral("لینک دانلود نسخه اندروید برای مثال ") + kApkLink, Kind::Text, 200},
        {QStringLiteral("location"), QStringLiteral("مختصات فروشگاه برای مثال 35.796288, 51.402170")},
        {QStringLiteral("info"), QStringLiteral("توضیحات بیشتر در خصوص فروشگاه"), Kind::Text, 5000, 3},
        {QStringLiteral("shop_id"), QStringLiteral("شناسه فروشگاه")},
        {QStringLiteral("site"), QStringLiteral("آدرس وبسایت برای مثال (mysite.ir)")},
        {QStringLiteral("e_nemad"), QStringLiteral("لینک اینماد"), Kind::Text, 200},
        {QStringLiteral("merchant_id"), QStringLiteral("کد درگاه پرداخت زرین پال"), Kind::Text, 200},
        {QStringLiteral("shipping_static_price"), QStringLiteral("هزینه ثابت برای هر خرید"), Kind::Money},
        {QStringLiteral("shipping_weight_price"), QStringLiteral("هزینه برای هر یک کیلوگرم مرسوله"), Kind::Money},
        {QStringLiteral("min_price"), QStringLiteral("حداقل امکان خرید مشتری ") + G::currencyParantez(), Kind::Money},
    };
    return list;
}

MyEditTextOptions optionsOf(const Field& field)
{
    MyEditTextOptions options{.autoFocus = false, .key = field.key, .max_lenght = field.limit, .max_line = field.lines};
    if (field.kind == Kind::Money) {
        // Amounts are entered as prices, and the table's limit, 100 unless given, is replaced by
        // 0.
        options.isPrice = true;
        options.max_lenght = 0;
    }
    return options;
}

// A tab's parts in a column from its top.
QWidget* column(const QList<QWidget*>& parts)
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    for (QWidget* part : parts)
        layout->addWidget(part);
    // Takes up the spare height, without which the parts would be spread over the whole tab.
    layout->addStretch(1);
    return view;
}

MyText* line(const QString& text, const MyTextOptions& options = {})
{
    auto* shown = new MyText(text, options);
    // The explanations are long; without wrapping, one of them would force the page as wide as its
    // text.
    shown->setWordWrap(true);
    return shown;
}

// A caption and its control side by side, at the row's start.
QWidget* captioned(const QString& caption, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new MyText(caption, {.height = 0});
    text->setWordWrap(false);
    layout->addWidget(text);
    layout->addWidget(control);
    // Takes up the spare width, so the control stays next to its caption.
    layout->addStretch(1);
    return row;
}

QComboBox* dropDown(const QString& name, const QList<std::pair<QString, int>>& entries, int value, std::function<void(int)> onChosen)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [text, code] : entries)
        box->addItem(text, code);
    // Set before the signal is connected: showing the stored value must not count as a choice,
    // which for the shipping type would redraw the page while it is being drawn. A value with no
    // entry gives index -1, so the box shows no choice and the member keeps its value until the
    // user picks one.
    box->setCurrentIndex(box->findData(value));
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, onChosen = std::move(onChosen)] {
        // The entry's code is passed on, not its position. In the shipping list the second entry
        // sits at index 1 but has code 3.
        onChosen(box->currentData().toInt());
    });
    return box;
}

// As wide as the row lets it be, up to `width`, at the row's start.
QWidget* capped(QWidget* widget, int width)
{
    widget->setMaximumWidth(width);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The widget has all the stretch and so grows first; once it reaches its maximum the spacer
    // takes the rest. With a width of 300, a row of 200 is filled, while a row of 800 leaves 500
    // empty.
    layout->addWidget(widget, 1);
    layout->addStretch(0);
    return row;
}

// A check box across the whole row, so its caption wraps only on a narrow window.
MyCheckBox* wideBox(bool value, std::function<void(bool)> onChanged, const QString& caption)
{
    auto* box = new MyCheckBox(value, std::move(onChanged), {.title = caption});
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return box;
}

void openRole(const std::function<QWidget*()>& role)
{
    // A role that no page has filled is an empty function; its button then does nothing.
    if (role)
        Common::openActivity(role());
}

} // namespace

ActivityOnlineShop::ActivityOnlineShop(QWidget* parent)
    : Activity(parent), form_(body())
{
    // The fields are made here and not in the tab builders, so what the user typed survives when a
    // redraw builds new tabs.
    for (const Field& field : fields()) {
        MyEditText* edit = form_.add(field.key, field.label, optionsOf(field));
        if (field.kind == Kind::Phone)
            edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    }
    // Comes last, because loading and drawing look the fields up by name and need them all in
    // place.
    refresh();
}

bool ActivityOnlineShop::denied() const
{
    return !Access::isONLINE_SHOP();
}

void ActivityOnlineShop::load()
{
    // Emptied here because a "not_found" reply skips spread(), which would otherwise replace the
    // list; keys from an earlier load would stay.
    amazing_->clear();
    ServerActions::get_settings(this, guarded([this](const HttpReply& reply) { onRead(reply); }));
}

void ActivityOnlineShop::onRead(const HttpReply& reply)
{
    if (reply.statusCode != 200) {
        // On a first read loaded_ is still false, so a page left open would show nothing but the
        // loading screen.
        close();
        OnlineShopUi::error();
        return;
    }
    // This answer is not a failure: nothing is filled in, and the page opens for input as it
    // stands.
    if (reply.body != "not_found") {
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        // Anything but the settings object fills nothing: the page goes as after a failure.
        if (!document.isObject()) {
            close();
            OnlineShopUi::error();
            return;
        }
        spread(document.object().toVariantMap());
    }
    // Set before the redraw, because frame() shows the loading screen as long as it is false.
    loaded_ = true;
    draw();
}

void ActivityOnlineShop::spread(const QVariantMap& reply)
{
    // Texts and amounts are collected apart, because the form fills them through different calls.
    QList<std::pair<QString, QString>> texts;
    QList<std::pair<QString, double>> amounts;
    for (const Field& field : fields()) {
        const QString text = Test::tString(reply, field.key);
        if (field.kind == Kind::Money)
            amounts.append({field.key, Test::tDouble(text)});
        else
            texts.append({field.key, text});
    }
    form_.fill(texts);
    form_.fillNumbers(amounts);
    const auto number = [&reply](const char* key) { return int(Test::tInt(Test::tString(reply, QString::fromLatin1(key)))); };
    // These six choices have no form field. The members hold them between redraws, and settings()
    // reads them back from there.
    currency_ = number("currency");
    shippingType_ = number("shipping_type");
    priceId_ = number("price_id");
    haveTax_ = number("have_tax");
    noPaymentOnline_ = number("no_payment_online");
    sendVerifySms_ = number("send_verify_sms");
    *amazing_ = Test::tString(reply, QStringLiteral("shegeft_angiz")).split(u'#', Qt::SkipEmptyParts);
}

void ActivityOnlineShop::close()
{
    // With no navigator there is nothing to close the page from, and the call does nothing.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}

QWidget* ActivityOnlineShop::frame()
{
    if (!loaded_)
        return Common::loading_screen(QString());
    // A new tab widget is made on each redraw, so the open tab is remembered in tab_ and not in
    // the widget.
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("onlineShopTabs"));
    tabs_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { font-weight: bold; }"));
    tabs_->setUsesScrollButtons(true);
    tabs_->addTab(hub(), QStringLiteral("آنلاین شاپ"));
    tabs_->addTab(storeInfo(), QStringLiteral("اطلاعات فروشگاه"));
    tabs_->addTab(payment(), QStringLiteral("روش پرداخت"));
    tabs_->addTab(amazing(), QStringLiteral("کالاهای شگفت انگیز"));
    tabs_->addTab(shipping(), QStringLiteral("محاسبه هزینه ارسال"));
    tabs_->addTab(other(), QStringLiteral("سایر تنظیمات"));
    tabs_->addTab(onlineProducts(), QStringLiteral("کالاهای آنلاین"));
    // Restored before the signal is connected. Adding the first tab already makes it current, and
    // a connection made earlier would overwrite tab_ with 0. Choosing a shipping type on tab 4,
    // for instance, redraws the page and comes back to tab 4.
    tabs_->setCurrentIndex(tab_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { tab_ = index; });
    tabs_->setMinimumHeight(Common::getScreenHeight(this));
    return MyScaffold::getAddEditUi(guarded([this] { save(); }), {tabs_}, this, QStringLiteral("آنلاین شاپ"));
}

QWidget* ActivityOnlineShop::hub()
{
    const NaviPages& pages = MyNavi::knownPages();
    const QList<std::pair<QString, std::function<QWidget*()>>> targets{
        {QStringLiteral("نمایش لیست فروشها"), pages.onlineSellList},
        {QStringLiteral("نمایش لیست نظرات"), pages.onlineComments},
        {QStringLiteral("اسلایدر تصاویر"), pages.onlineSliders},
        {QStringLiteral("کد تخفیف"), pages.onlineOffCodes},
    };
    QList<QWidget*> buttons;
    // The button's callback keeps its own copy of the role, since the list of targets is gone when
    // hub() returns.
    for (const auto& [caption, role] : targets)
        buttons << new MyBtn([role = role] { openRole(role); }, caption, {.type = 5});
    // A quarter of the row less the gap, but at least 160. A row of 1000 gives 242, and four
    // buttons with three gaps take 992; a row of 400 would give 92, so 160 is used and fewer
    // buttons fit side by side.
    constexpr int spacing = 8;
    return column({MyWrap::row(buttons, {.spacing = spacing, .itemWidth = [](int width) {
                                             return std::max(160, width / 4 - spacing);
                                         }})});
}

QWidget* ActivityOnlineShop::storeInfo()
{
    QList<QWidget*> parts{line(QStringLiteral("اطلاعات زیر در سایت برای مشتری قابل مشاهده خواهد بود."))};
    // The order on the tab is the order of these keys, and each has to be a key in fields().
    for (const char* key : {"name", "mobile", "phone", "address", "instagram", "telegram", "whatsapp", "apk_link", "location", "info"})
        parts << form_.named(QString::fromLatin1(key));
    parts << line(Test::bold(QStringLiteral("توجه: "))
                  + QStringLiteral("شناسه فروشگاه را در بخش زیر وارد کنید. شناسه در انتهای لینک اضافه خواهد شد. برای مثال اگر شناسه را  "
                                   "myShop  وارد کنید، لینک فروشگاه شما بصورت زیر خواهد بود."));
    // Built from the app's own server address, so the example has the form of the real link.
    // AlignAbsolute keeps it at the right edge, since a right-to-left layout would otherwise
    // mirror the alignment.
    parts << line(CustomHttpClient::serverUrl(QStringLiteral("/myShop")).toString(),
                  {.align = Qt::AlignRight | Qt::AlignAbsolute, .showOnlyEng = true, .textDirection = Qt::LeftToRight});
    parts << form_.named(QStringLiteral("shop_id"));
    parts << line(QStringLiteral("درصورتی که وبسایت و درگاه بانکی دارید اطلاعات زیر را تکمیل نمایید."));
    parts << form_.named(QStringLiteral("site")) << form_.named(QStringLiteral("e_nemad"));
    return column(parts);
}

QWidget* ActivityOnlineShop::payment()
{
    // The stored flag is a negative: 1, shown as active, means purchases are saved as orders
    // without online payment, and 0 means they are not.
    auto* choice = new MySegmented({{QStringLiteral("فعال"), 1}, {QStringLiteral("غیرفعال"), 0}}, noPaymentOnline_,
                                   [this](int value) { noPaymentOnline_ = value; });
    choice->setObjectName(QStringLiteral("noPaymentOnline"));
    return column({form_.named(QStringLiteral("merchant_id")), line(QStringLiteral("ذخیره بصورت سفارش"), {.bold = true}),
                   line(QStringLiteral("در این حالت نیاز به درگاه بانکی نیست. و خرید مشتری بصورت سفارش ثبت میشود.")),
                   PageForm::atStart(choice)});
}

QWidget* ActivityOnlineShop::amazing()
{
    QList<QWidget*> tags;
    for (const QString& key : std::as_const(*amazing_)) {
        // A key of another sort gets no tag, but it stays in the list and is sent back on save.
        if (!key.contains(QStringLiteral("product")))
            continue;
        const qint64 id = Product::keyId(key);
        // Pressing the tag opens the product, and its close icon takes it off the list. The
        // callback copies the key, because the list it came from changes while the tag exists.
        tags << new MyTag(Product::getName(id), {.onTagPressed = [id] { Product::view(id); },
                                                 .onCloseIconPressed = guarded([this, key] { removeAmazing(key); }),
                                                 .isSelected = true});
    }
    return column({line(QStringLiteral("کالاهای شگفت انگیز با تخفیف ارایه میشود. و در صفحه اصلی سایت برای مشتری نمایش داده میشود. درصد "
                                       "تخفیف برای هر کالا را در بخش اطلاعات کالا وارد کنید.")),
                   MyWrap::row(tags, {.spacing = 6}),
                   PageForm::atStart(new MyBtn(guarded([this] { pickAmazing(); }), QStringLiteral("افزودن کالا"), {.type = 2}))});
}

QWidget* ActivityOnlineShop::shipping()
{
    QList<QWidget*> parts{
        line(QStringLiteral("از این بخش میتوانید روش محاسبه هزینه بسته بندی و ارسال را تعیین کنید. (هزینه باید براساس واحد پولی که تعیین کردید "
                            "وارد شود.)")),
        PageForm::atStart(dropDown(QStringLiteral("shippingType"),
                                   {{QStringLiteral("رایگان"), 0},
                                    {QStringLiteral("پرداخت در محل"), 3},
                                    {QStringLiteral("براساس وزن"), 2},
                                    {QStringLiteral("ثابت"), 1},
                                    {QStringLiteral("ثابت و وزن"), 4}},
                                   shippingType_, guarded([this](int value) {
                                       // The type is stored before the redraw, because the new tab
                                       // decides from it which cost fields to show.
                                       shippingType_ = value;
                                       draw();
                                   })))};
    // A hidden cost keeps its value and is sent all the same.
    if (shippingType_ == 1 || shippingType_ == 4)
        parts << form_.named(QStringLiteral("shipping_static_price"));
    // Type 1 shows the fixed cost, type 2 the cost by weight and type 4 both; types 0 and 3 show
    // neither.
    if (shippingType_ == 2 || shippingType_ == 4)
        parts << form_.named(QStringLiteral("shipping_weight_price"));
    if (shippingType_ == 2)
        parts << line(QStringLiteral("توجه: باید وزن کالا را در بخش اطلاعات کالا وارد کنید."));
    return column(parts);
}

QWidget* ActivityOnlineShop::other()
{
    auto* currency = new MySegmented({{QStringLiteral("تومان"), 1}, {QStringLiteral("ریال"), 2}}, currency_,
                                     [this](int value) { currency_ = value; });
    currency->setObjectName(QStringLiteral("currency"));
    // The two check boxes are ticked for exactly 1. Another value shows as unticked and is sent
    // back unchanged until the user toggles the box, which stores 1 or 0.
    return column({line(QStringLiteral("از این قسمت میتوانید حداقل خرید مشتری را تنظیم کنید.")),
                   capped(form_.named(QStringLiteral("min_price")), 300),
                   captioned(QStringLiteral("قیمت نمایشی: "),
                             dropDown(QStringLiteral("priceId"), {{QStringLiteral("قیمت فروش اول"), 0}, {QStringLiteral("قیمت فروش دوم"), 1}},
                                      priceId_, [this](int value) { priceId_ = value; })),
                   capped(line(QStringLiteral("واحد پولی درگاه، تومان میباشد. اگر واحد پولی شما در اپلیکیشن # ریال میباشد، حتما از قسمت زیر ریال "
                                              "را انتخاب کنید.")
                                   .replace(u'#', S::app_name())),
                          500),
                   captioned(QStringLiteral("واحد پولی: "), currency),
                   wideBox(haveTax_ == 1, [this](bool on) { haveTax_ = on ? 1 : 0; },
                           QStringLiteral("اعمال مالیات بر ارزش افزوده برای کالاها در زمان فروش")),
                   wideBox(sendVerifySms_ == 1, [this](bool on) { sendVerifySms_ = on ? 1 : 0; },
                           QStringLiteral("ارسال پیامک تایید خرید برای مشتری بعد از پرداخت آنلاین"))});
}

QWidget* ActivityOnlineShop::onlineProducts()
{
    // This tab takes no part in save(): markOnline() stores the products as soon as the picker is
    // confirmed, even if the page's settings are never sent.
    return column({line(QStringLiteral("کالاها در فروشگاه آنلاین تنها زمانی نمایش داده میشوند که آنلاین باشند.")),
                   line(QStringLiteral("از این بخش میتوانید بصورت گروهی کالاها را آنلاین نمایید.")),
                   PageForm::atStart(new MyBtn(guarded([this] { pickOnline(); }), QStringLiteral("انتخاب کالا"), {.type = 2}))});
}

void ActivityOnlineShop::removeAmazing(const QString& key)
{
    // Takes out the first match only, so a key listed twice keeps its other entry. The server
    // learns of the change with the next save.
    amazing_->removeOne(key);
    draw();
}

void ActivityOnlineShop::pickAmazing()
{
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) {
                                      *amazing_ = keys;
                                      // The redraw builds the tags again from the list just
                                      // replaced.
                                      draw();
                                  }),
                                  // The ticks changed the very list even when the picker was left without confirming.
                                  .onLeft = guarded([this](const QStringList&) { draw(); }),
                                  .selection = amazing_}));
}

void ActivityOnlineShop::pickOnline()
{
    // No list is shared here, unlike in pickAmazing(): the picker gets the present selection as
    // its start and only a confirmed choice is saved, so leaving it needs no handling.
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) { markOnline(keys); }), .selected_ids = OnlineProductSave::selection()}));
}

void ActivityOnlineShop::markOnline(const QStringList& keys)
{
    startWait(QStringLiteral("درحال پردازش ..."), {.canselable = false});
    // One transaction on a worker: thousands of marks may change at once.
    Continuation::whileAlive(DBWorker::run<SaveResult>([keys] { return OnlineProductSave::save(keys); }, SaveResult::failed()), this, [this](const SaveResult& saved) {
            // The overlay ends before either message, so a failed save does not leave the page
            // covered.
            endWait();
            if (!saved.ok()) {
                MyPopup::message(saved.title, {.desc = saved.text});
                return;
            }
            MyPopup::message(S::attention(), {.desc = QStringLiteral("تغییرات با موفقیت ذخیره شد."),
                                              .title_icon = MyIcons::check(MyColors::text_always_white())});
        });
}

FormFields ActivityOnlineShop::settings() const
{
    const auto text = [this](const char* key) { return form_.text(QString::fromLatin1(key)); };
    // The shipping costs are parsed into numbers and written out again as decimal text, so the
    // server does not get them just as they were typed. min_price has its own conversion further
    // down.
    const auto cost = [this](const char* key) {
        return ActivityOnlineSellList::decimalText(Test::tDouble(form_.text(QString::fromLatin1(key))));
    };
    QString amazing;
    // A "#" follows each key, the last one too: keys a and b become "a#b#". spread() drops the
    // empty part after the last "#" and gets a and b back.
    for (const QString& key : std::as_const(*amazing_))
        amazing += key + u'#';
    // The whole set goes out on each save: the 17 form fields, the six choices and the amazing
    // products, 24 keys in this order. A new setting must be added here as well as to spread() or
    // fields(), or a save leaves it out.
    const QList<std::pair<const char*, QString>> ordered{
        {"name", text("name")},
        {"shop_id", text("shop_id")},
        {"address", text("address")},
        {"phone", text("phone")},
        {"mobile", text("mobile")},
        {"info", text("info")},
        {"site", text("site")},
        {"instagram", text("instagram")},
        {"telegram", text("telegram")},
        {"whatsapp", text("whatsapp")},
        {"apk_link", text("apk_link")},
        {"location", text("location")},
        {"have_tax", QString::number(haveTax_)},
        {"merchant_id", text("merchant_id")},
        {"currency", QString::number(currency_)},
        {"e_nemad", text("e_nemad")},
        {"min_price", Common::getDoubleString(text("min_price"))},
        {"price_id", QString::number(priceId_)},
        {"no_payment_online", QString::number(noPaymentOnline_)},
        {"shegeft_angiz", amazing},
        {"shipping_type", QString::number(shippingType_)},
        {"shipping_static_price", cost("shipping_static_price")},
        {"shipping_weight_price", cost("shipping_weight_price")},
        {"send_verify_sms", QString::number(sendVerifySms_)},
    };
    FormFields sent;
    for (const auto& [key, value] : ordered)
        sent.set(QString::fromLatin1(key), value);
    return sent;
}

void ActivityOnlineShop::save()
{
    // Collected before the wait begins, so what is sent is the state at the moment of the tap.
    const FormFields sent = settings();
    startWait(QStringLiteral("ارسال اطلاعات ... "), {.canselable = false});
    ServerActions::update_settings(sent, this, guarded([this](const HttpReply& reply) {
                                       // The wait ends before the reply is judged, so the page can
                                       // be used again after a failure too.
                                       endWait();
                                       onSaved(reply);
                                   }));
}

void ActivityOnlineShop::onSaved(const HttpReply& reply)
{
    // Unlike a failed read, a failed save keeps the page: what was typed is not lost.
    if (reply.statusCode != 200) {
        OnlineShopUi::error();
        return;
    }
    // Stays in place for a 200 whose body is neither of the two known answers. The comparison is
    // exact, so "ok" with a line break after it would still show the error text.
    QString text = S::error_try_again_later();
    if (reply.body == "shop_id_exist")
        text = QStringLiteral("شناسه وارد شده قبلا ثبت شده است. لطفا از شناسه دیگری استفاده کنید.");
    else if (reply.body == "ok")
        text = QStringLiteral("اطلاعات با موفقیت ثبت شد.");
    MyPopup::message(S::attention(), {.desc = text});
}
