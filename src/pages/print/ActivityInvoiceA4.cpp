/*
 * Shows a printable invoice document and keeps its options in one InvoicePrintModel, which the
 * preview and the print actions both read. A choice in the page is written to the model's options
 * first, then stored, then drawn, so whatever renders next sees it. When the model reports a
 * change, the preview is rendered again. With args_.printNow set, the page takes another path: it
 * shows a wait screen until the model is ready, hands the PDF to the print service and closes
 * itself.
 */
#include "pages/print/ActivityInvoiceA4.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "kit/Divider.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/ProgressCircle.h"
#include "kit/print/PrintPreview.h"
#include "kit/print/PrintService.h"
#include "pages/print/InvoicePrintModel.h"
#include "pages/print/PrintBar.h"
#include "pages/print/PrintChoice.h"

namespace {

const QString kInvoicePrefix = QStringLiteral("Invoice_");
// A count and not the largest margin: the box offers 0 to 39.
constexpr int kMargins = 40;
constexpr int kSwatch = 28;
constexpr int kDisplayWidth = 560;

bool isSheet(const QString& paperType)
{
    // The match is exact, and any other paper type counts as not being a sheet, which leaves the
    // paper box alone in the option row.
    return paperType == QStringLiteral("A4") || paperType == QStringLiteral("A5") || paperType == QStringLiteral("A6");
}

// The identifier the document is shown by, in the order the page chooses it.
qint64 shownId(const InvoicePrintArgs& args)
{
    // The first id that is set wins. With buySellId 0 and backBuySellId 7 the result is 7; with
    // both at 0 it is preInvoiceId, whatever that holds.
    if (args.buySellId >= 1)
        return args.buySellId;
    return args.backBuySellId > 0 ? args.backBuySellId : args.preInvoiceId;
}

PrefStore& prefs()
{
    return MyPreferences::getPrefrences();
}

// What a display flag's change asks of the page besides drawing again.
enum class FollowUp { Redraw, Reload, Parties };

// One row of the display popup. A new flag needs just a row in the table below, as the popup
// builds its check boxes from these rows.
struct DisplayFlag {
    QString caption;
    // The name the flag is stored under in the account settings.
    QString key;
    // A pointer to the member, so that one loop can read and write any of the flags without a
    // branch for each.
    bool InvoicePrintOptions::*value;
    FollowUp followUp;
    // Leaves the row out of the popup for a return or a pre-invoice.
    bool invoiceOnly = false;
    bool dividerAfter = false;
};

const QList<DisplayFlag>& displayFlags()
{
    using O = InvoicePrintOptions;
    // Built at the first call and then shared. The order here is the order in the popup, and a row
    // that ends at its follow-up leaves both trailing switches off.
    static const QList<DisplayFlag> flags{
        {QStringLiteral("درج تصویر کالا در فاکتور"), QStringLiteral("show_product_image"), &O::show_product_image, FollowUp::Redraw},
        {QStringLiteral("درج کد کالا در فاکتور"), QStringLiteral("show_product_code"), &O::show_product_code, FollowUp::Redraw},
        {QStringLiteral("درج شرح کالا در فاکتور"), QStringLiteral("show_product_info"), &O::show_product_info, FollowUp::Redraw},
        {QStringLiteral("حذف ستون تخفیف در صورتی که تخفیف صفر باشد"), QStringLiteral("hide_off"), &O::hide_off,
         FollowUp::Redraw},
        {QStringLiteral("اگر فاکتور رسمی نباشد، شناسه ملی، کد اقتصادی و کد پستی درج نشود."),
         QStringLiteral("hide_melli_not_rasmi"), &O::hide_melli_not_rasmi, FollowUp::Redraw, false, true},
        {QStringLiteral("درج شرح فاکتور در انتهای فاکتور"), QStringLiteral("show_invoice_info"), &O::show_invoice_info,
         FollowUp::Redraw},
        {QStringLiteral("درج جزییات پرداختی"), QStringLiteral("show_invoice_payment_details"),
         &O::show_invoice_payment_details, FollowUp::Reload},
        {QStringLiteral("بدهی قبلی شخص درج شود"), QStringLiteral("show_previos_debt"), &O::show_previos_debt,
         FollowUp::Reload, true},
        {QStringLiteral("نمایش مبلغ فاکتور بصورت حروف"), QStringLiteral("show_last_price_as_word"),
         &O::show_last_price_as_word, FollowUp::Reload},
        {QStringLiteral("نمایش نام و شماره کارمند در فاکتور"), QStringLiteral("show_marketer_name"), &O::show_marketer_name,
         FollowUp::Parties, false, true},
        {QStringLiteral("نمایش اعداد بصورت فارسی"), QStringLiteral("isFaNum"), &O::isFaNum, FollowUp::Redraw},
        {QStringLiteral("نمایش ساعت"), QStringLiteral("invoice_show_hour"), &O::invoice_show_hour, FollowUp::Reload},
    };
    return flags;
}

// A filled circle of the colour in a ring.
QIcon swatchIcon(const QColor& colour)
{
    QPixmap pixmap(kSwatch, kSwatch);
    // A new pixmap has undefined content, so without this the corners around the circle could show
    // noise.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MyColors::hint(), 2));
    painter.setBrush(colour);
    // The inset leaves room for the ring: the circle runs from 2 to 26, and the pen of width 2
    // adds 1 on either side, which stays within the 28 pixels.
    painter.drawEllipse(QRectF(2, 2, kSwatch - 4, kSwatch - 4));
    return QIcon(pixmap);
}

// The suggested file name of the page's document as it stands when asked.
std::function<QString()> namer(const InvoicePrintArgs& args, QPointer<InvoicePrintModel> model)
{
    // The arguments are copied and the model is held weakly, so the name can still be asked for
    // after the model is gone. It is then made from an empty document, with no title and with the
    // record's own id as the number.
    return [args, model] { return ActivityInvoiceA4::fileName(args, model != nullptr ? model->document : InvoicePrintDocument{}); };
}

} // namespace

// The callbacks given to actions_ are built from model_, so model_ must stay declared before
// actions_ in the class: members are initialised in the order of declaration.
ActivityInvoiceA4::ActivityInvoiceA4(const InvoicePrintArgs& args, QWidget* parent)
    : Activity(parent)
    , args_(args)
    , model_(new InvoicePrintModel(args, this))
    , actions_(this, {.render =
                          [model = QPointer<InvoicePrintModel>(model_)](PrintService::Ready ready, PrintService::Ready) {
                              // A model that has gone is answered with empty bytes, so the caller
                              // is not left waiting for a reply.
                              if (model == nullptr) {
                                  ready({});
                                  return;
                              }
                              // The continuation is tied to the application and not to the page,
                              // so a render that has begun can still be delivered after the page
                              // closes.
                              model->getLargeInvoice().then(qApp, [ready = std::move(ready)](const QByteArray& pdf) { ready(pdf); });
                          },
                      .format = [model = QPointer<InvoicePrintModel>(model_)]() -> std::optional<PageFormat> {
                          if (model == nullptr)
                              return std::nullopt;
                          // Read at the time of the call, so a paper chosen after construction
                          // counts.
                          return model->options.paper.getPageFromat();
                      },
                      .prefix = [name = namer(args, model_)] { return name() + u'_'; },
                      .jpgName = namer(args, model_),
                      .shareName =
                          [name = namer(args, model_)](int page) {
                              // The first page carries no number: for the name "Invoice_4", page 1
                              // gives "Invoice_4.jpg" and page 2 gives "Invoice_4_2.jpg".
                              return page < 2 ? name() + QStringLiteral(".jpg") : name() + QStringLiteral("_%1.jpg").arg(page);
                          }})
    , preview_(keep(new PrintPreview))
{
    const InvoicePrintOptions& options = model_->options;
    paper_ = keep(PrintChoice::make(QStringLiteral("paperSize"), PrintChoice::papers(false), options.paper.paper_type));
    paper_->setToolTip(QStringLiteral("سایز کاغذ"));
    QList<std::pair<QString, QVariant>> margins;
    for (int margin = 0; margin < kMargins; ++margin)
        margins.append({Common::enToFa(QString::number(margin)), margin});
    // A stored margin may be fractional or out of range: 12.7 selects 12, 55 selects 39 and -3
    // selects 0. This affects the selection alone; the model keeps its stored value until the user
    // picks another.
    margin_ = keep(PrintChoice::make(QStringLiteral("margin"), margins, std::clamp(int(options.margin), 0, kMargins - 1)));
    QFont bold = margin_->font();
    bold.setBold(true);
    margin_->setFont(bold);
    // The stored values are 1 for landscape and 2 for portrait.
    orientation_ = keep(PrintChoice::make(QStringLiteral("orientation"), {{QStringLiteral("افقی"), 1}, {QStringLiteral("عمودی"), 2}},
                               int(options.paper.paper_oriation)));
    theme_ = keep(PrintChoice::make(QStringLiteral("theme"),
                         {{QStringLiteral("قالب ۱"), 0}, {QStringLiteral("قالب ۲"), 1}, {QStringLiteral("قالب ۳"), 2}},
                         options.theme));
    // Connected after the boxes have their starting values, so that setting those up does not
    // write the preferences back or draw an unfinished page.
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { choosePaper(); });
    connect(margin_, &QComboBox::currentIndexChanged, this, [this] { chooseMargin(); });
    connect(orientation_, &QComboBox::currentIndexChanged, this, [this] { chooseOrientation(); });
    connect(theme_, &QComboBox::currentIndexChanged, this, [this] { chooseTheme(); });
    connect(model_, &InvoicePrintModel::changed, this, [this] { redraw(); });
    // Printing at once has to wait for ready(), as the document is still loading here. The
    // shortcut keys are bound in the ordinary mode alone.
    if (args_.printNow)
        Continuation::whileAlive(model_->ready(), this, [this] { printNow(); });
    else
        actions_.bindKeys();
    // Comes last, because frame() puts the controls made above into the page.
    refresh();
}

QString ActivityInvoiceA4::getPreName(const InvoicePrintArgs& args)
{
    if (args.buySellId < 1)
        return kInvoicePrefix;
    const Buy_Sell_i invoice = Buy_Sell::getInstance(args.buySellId);
    // The larger id is taken to be the other party, which relies on the business's own side having
    // the lower one. A buyer of 0 and a seller of 12 give the name of person 12.
    const QString name = Person::getName(std::max(invoice.BUYER_ID, invoice.SELLER_ID)).trimmed();
    return name.isEmpty() ? kInvoicePrefix : Common::validateFileName(name);
}

QString ActivityInvoiceA4::fileName(const InvoicePrintArgs& args, const InvoicePrintDocument& document)
{
    // A return or a pre-invoice has no invoice number: its own record's stands in.
    const qint64 number = document.invoiceNumber > 0 ? document.invoiceNumber : shownId(args);
    // The fallback "Invoice_" already ends in an underscore, so one is added just where it is
    // missing. A return with id 7 and no title becomes "Invoice_7", without a doubled separator.
    QString name = getPreName(args);
    if (!name.endsWith(u'_'))
        name += u'_';
    // A blank title is skipped together with its underscore.
    if (!document.title.trimmed().isEmpty())
        name += Common::validateFileName(document.title.trimmed()) + u'_';
    return name + QString::number(number);
}

QWidget* ActivityInvoiceA4::frame()
{
    // This branch leaves before the preview and the controls are placed, so the wait screen shows
    // none of them.
    if (args_.printNow) {
        auto* wait = new QWidget;
        auto* column = new QVBoxLayout(wait);
        column->addWidget(new ProgressCircle, 0, Qt::AlignHCenter);
        column->addWidget(new MyText(QString(), {.align = Qt::AlignCenter}));
        return MyScaffold::getViewUi({}, {wait}, this, QString());
    }
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(optionRow());
    column->addWidget(buttonRow());
    QWidget* page = MyScaffold::getBarUi(preview_, this, QStringLiteral("چاپ فاکتور"), {.bottom = bottom});
    // A rebuilt page also gets a fresh picture. This is how the handlers that call draw() update
    // the preview without calling redraw() themselves.
    redraw();
    return page;
}

QWidget* ActivityInvoiceA4::optionRow()
{
    const InvoicePrintOptions& options = model_->options;
    // Margin, orientation and theme are offered for sheets alone, and the two colour buttons need
    // a theme other than 0 as well. The row therefore has to be rebuilt whenever the paper or the
    // theme changes.
    const bool sheet = isSheet(options.paper.paper_type);
    QList<QWidget*> items{paper_};
    if (sheet) {
        auto* caption = new MyText(QStringLiteral("حاشیه: "), {.height = 0});
        caption->setWordWrap(false);
        items << caption << margin_ << orientation_ << theme_;
        if (options.theme != 0)
            items << swatch(1) << swatch(2);
    }
    QScrollArea* scroll = MyScaffold::sidewaysRow(items);
    scroll->setObjectName(QStringLiteral("optionRow"));
    return scroll;
}

QWidget* ActivityInvoiceA4::buttonRow()
{
    QList<QWidget*> items{new MyBtn(guarded([this] { morePopup(); }), QStringLiteral("تنظیمات نمایش"),
                                    {.icon = MyIcons::visibility(Qt::black, 24), .key = QStringLiteral("displayBtn")})};
    // The button appears only if a settings page is registered; openSettings() relies on this and
    // calls the entry without testing it again.
    if (MyNavi::knownPages().invoiceSettings)
        items << new MyBtn(guarded([this] { openSettings(); }), QStringLiteral("تنظیمات فاکتور"),
                           {.icon = MyIcons::settings(Qt::black), .key = QStringLiteral("settingsBtn")});
    items << PrintBar::actions(actions_, true);
    return MyWrap::row(items, {.spacing = 8, .margin = 8, .centered = true});
}

// Takes 1 for the first theme colour; any other value means the second.
QWidget* ActivityInvoiceA4::swatch(int which)
{
    const InvoicePrintOptions& options = model_->options;
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("themeColor%1").arg(which));
    button->setAutoRaise(true);
    button->setIcon(swatchIcon(which == 1 ? options.themeColor1 : options.themeColor2));
    button->setIconSize(QSize(kSwatch, kSwatch));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, which] { pickColour(which); });
    return button;
}

void ActivityInvoiceA4::choosePaper()
{
    // The box's data is the paper's type name, not its caption. draw() is used instead of redraw()
    // because a change between a sheet and another paper adds or removes controls.
    const QString type = paper_->currentData().toString();
    model_->options.paper.paper_type = type;
    prefs().setString(Login::userKey(InvoicePrintModel::paperSizeKey), type);
    draw();
}

void ActivityInvoiceA4::chooseMargin()
{
    const int margin = margin_->currentData().toInt();
    model_->options.margin = margin;
    // Stored as a double although the box offers whole numbers, so a reader of this preference
    // must ask for a double.
    prefs().setDouble(Login::userKey(InvoicePrintModel::marginKey), margin);
    draw();
}

void ActivityInvoiceA4::chooseOrientation()
{
    const int orientation = orientation_->currentData().toInt();
    model_->options.paper.paper_oriation = orientation;
    prefs().setInt(Login::userKey(InvoicePrintModel::orientationKey), orientation);
    draw();
}

void ActivityInvoiceA4::chooseTheme()
{
    const int theme = theme_->currentData().toInt();
    model_->options.theme = theme;
    prefs().setInt(Login::userKey(InvoicePrintModel::themeKey), theme);
    // The colours are stored separately for each theme, so they must be loaded before drawing;
    // otherwise the swatches and the invoice would keep those of the previous theme.
    model_->loadColors();
    draw();
}

void ActivityInvoiceA4::pickColour(int which)
{
    const InvoicePrintOptions& options = model_->options;
    // The key joins the colour's place and the theme: the second colour of theme 1 is
    // "invoice_theme_color_2_1". It is made when the picker opens, so the picked colour goes to
    // the theme it was opened for.
    const QString key = QStringLiteral("invoice_theme_color_%1_%2").arg(which).arg(options.theme);
    MyColors::color_picker(which == 1 ? options.themeColor1 : options.themeColor2, guarded([this, key](const QString& picked) {
                               // The picked alpha is dropped: the theme colours are opaque.
                               QColor colour = MyColors::colorFromHex(picked);
                               colour.setAlpha(255);
                               // An opaque colour sets the top bit, so it does not fit a signed
                               // 32-bit number: black is 4278190080. The wider type keeps it
                               // positive.
                               Settings::setInt(key, qint64(colour.rgba()));
                               // Reads the colours back from the settings, so it has to follow the
                               // write above.
                               model_->loadColors();
                               draw();
                           }));
}

void ActivityInvoiceA4::morePopup()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    const bool invoice = args_.buySellId >= 1;
    for (const DisplayFlag& flag : displayFlags()) {
        if (flag.invoiceOnly && !invoice)
            continue;
        auto* box = new MyCheckBox(model_->options.*flag.value, guarded([this, flag](bool on) {
                                             // The option and the stored setting both change
                                             // before the follow-up runs, so a reload or a redraw
                                             // finds the new value in either place. After the two
                                             // follow-ups that go through the model, the new
                                             // picture comes with its changed signal.
                                             model_->options.*flag.value = on;
                                             Settings::setBoolean(flag.key, on);
                                             if (flag.followUp == FollowUp::Reload)
                                                 model_->load();
                                             else if (flag.followUp == FollowUp::Parties)
                                                 model_->getSellerBuyerInformations();
                                             else
                                                 redraw();
                                         }),
                                         {.title = flag.caption,
                                          .color = MyColors::text_always_white(),
                                          .checkColor = MyColors::color_attention()});
        // The popup's width, not the caption's own guess, so a long caption wraps into
        // the height the column gave it.
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        column->addWidget(box);
        if (flag.dividerAfter)
            column->addWidget(new Divider);
    }
    MyPopup::custom(MyPopup::titleRow(MyIcons::visibility(MyColors::color_primary_dark(), 15), QStringLiteral("تنظیمات نمایش"),
                                      12, 17),
                    content, {.maxWidth = kDisplayWidth});
}

void ActivityInvoiceA4::openSettings()
{
    // The settings page can change seller details, titles and texts that belong to the document's
    // data, so the callback loads the model again; rendering the old data once more would not show
    // them.
    Common::openActivity(MyNavi::knownPages().invoiceSettings(), guarded([this] { model_->load(); }));
}

void ActivityInvoiceA4::printNow()
{
    // The job gets the loaded document as it stands now: the page is gone by the time the
    // printing service asks for it.
    PrintService::print(window(),
                        {.name = PrintActions::job, .fileName = actions_.pdfName(), .format = model_->options.paper.getPageFromat()},
                        [pdf = model_->getLargeInvoice()](PrintService::Ready ready, PrintService::Ready) {
                            // The captured future is const inside this lambda and then() is not a
                            // const method, so a copy is needed. The copy shares the same result
                            // and does not start a second render.
                            QFuture<QByteArray>(pdf).then(qApp, [ready = std::move(ready)](const QByteArray& bytes) {
                                ready(bytes);
                            });
                        });
    // The page can close straight after the hand-over, because the job's callback holds the future
    // and nothing of the page.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}

void ActivityInvoiceA4::redraw()
{
    // The model can report a change while a page that prints at once is still waiting. That page
    // has no preview on screen, so there is nothing to render.
    if (!args_.printNow)
        actions_.preview(preview_);
}
