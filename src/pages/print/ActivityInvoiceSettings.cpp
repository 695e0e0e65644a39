/*
 * Edits the texts and pictures that go on printed invoices, and runs two bulk changes of the sale
 * invoice numbers. One table of fields drives both the filling of the form and the saving, and the
 * tabs pick their fields from the form by key. The form belongs to the page and not to a tab, so
 * what was typed is still there when the page is drawn again. Texts are stored when the user
 * saves, while picture and numbering changes take effect at once.
 */
#include "pages/print/ActivityInvoiceSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/Settings.h"
#include "data/invoice/InvoiceSave.h"
#include "data/utils/LogoUtils.h"
#include "kit/Divider.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"

namespace {

// One text setting. Its key is both the name in Settings and the field's name in the form; labels
// cannot serve for that, as the invoice and the return use the same ones.
struct Field {
    QString key;
    QString label;
    // The default for a setting with no stored value. It is filled in as ordinary text, so the
    // first save stores it even if the user left it alone.
    QString shownWhenMissing;
    int maxLength = 100;
    int lines = 1;
};

// In the order a save writes them.
const QList<Field>& allFields()
{
    // A key that a tab asks for must be listed here, since the constructor makes the form's fields
    // from this list. The tabs have their own order, so moving a row changes the order of writing
    // and not the look of the page.
    static const QList<Field> list{
        {QStringLiteral("seller_name"), QStringLiteral("نام")},
        {QStringLiteral("seller_phone"), QStringLiteral("تلفن")},
        {QStringLiteral("seller_address"), QStringLiteral("آدرس")},
        {QStringLiteral("seller_postal_code"), QStringLiteral("کد پستی")},
        {QStringLiteral("seller_shomare_eghtesadi"), QStringLiteral("کد اقتصادی")},
        {QStringLiteral("seller_code_melli"), QStringLiteral("شناسه ملی")},
        {QStringLiteral("invoice_title"), QStringLiteral("عنوان فاکتور"), QStringLiteral("فاکتور فروش")},
        {QStringLiteral("invoice_number"), QStringLiteral("شروع شماره فاکتور از"), QStringLiteral("1")},
        {QStringLiteral("invoice_info"), QStringLiteral("توضیحات انتهای فاکتور"), {}, 3000, 2},
        {QStringLiteral("pre_invoice_title"), QStringLiteral("عنوان پیش فاکتور"), QStringLiteral("پیش فاکتور")},
        {QStringLiteral("pre_invoice_info"), QStringLiteral("توضیحات انتهای پیش فاکتور"), {}, 3000, 2},
        {QStringLiteral("back_product_invoice_title"), QStringLiteral("عنوان فاکتور"), QStringLiteral("فاکتور برگشت از فروش")},
        {QStringLiteral("back_product_invoice_info"), QStringLiteral("توضیحات انتهای فاکتور"), {}, 3000, 2},
        {QStringLiteral("invoice_watermark"), QStringLiteral("واترمارک"), {}, 100, 2},
    };
    return list;
}

// A text with its "اعمال" button beside it.
QWidget* actionRow(const QString& text, std::function<void()> action)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 16, 8);
    auto* caption = new MyText(text);
    caption->setWordWrap(true);
    // The caption takes all the spare width and wraps, while the button keeps its own size.
    line->addWidget(caption, 1);
    line->addWidget(new MyBtn(std::move(action), QStringLiteral("اعمال"), {.type = 4}));
    return row;
}

// A tab's face: its icon over its bold label, in the place of the tab's text, so that the
// six tabs are as narrow as their labels and fit the bar of a small window. Taps go through
// to the tab.
QWidget* tabFace(const QIcon& icon, const QString& label)
{
    auto* face = new QWidget;
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(2, 4, 2, 2);
    column->setSpacing(2);
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(20, 20));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* text = new MyText(label, {.align = Qt::AlignHCenter, .bold = true, .height = 1.2, .size = 13});
    // Without wrapping, a label breaks only where its text holds a line break, as the one for
    // returns does.
    text->setWordWrap(false);
    column->addWidget(text, 0, Qt::AlignHCenter);
    // Without this the face would take the click itself and the tab beneath it would not be
    // selected.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : face->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return face;
}

void addTab(QTabWidget* tabs, QWidget* view, const QIcon& icon, const QString& label)
{
    // The tab's own text stays empty because the face carries the label; a text here would appear
    // beside it.
    const int index = tabs->addTab(view, QString());
    tabs->tabBar()->setTabButton(index, QTabBar::LeftSide, tabFace(icon, label));
}

} // namespace

// Each row holds the title, the name the picture is stored under, the caption of the remove
// button, a test for a stored picture and the setter. The test is a function and not a value, so
// every rebuild of the page asks again.
const QList<ActivityInvoiceSettings::Picture> ActivityInvoiceSettings::kPictures{
    {QStringLiteral("لوگوی فروشگاه"), LogoUtils::LOGO, QStringLiteral("حذف لوگو"), [] { return LogoUtils::getLogo().has_value(); },
     LogoUtils::setLogo},
    {QStringLiteral("امضای دیجیتالی"), LogoUtils::SIGN, QStringLiteral("حذف امضای دیجیتالی"),
     [] { return LogoUtils::getSign().has_value(); }, LogoUtils::setSign},
    {QStringLiteral("مهر فروشگاه"), LogoUtils::STAMP, QStringLiteral("حذف مهر"), [] { return LogoUtils::getStamp().has_value(); },
     LogoUtils::setStamp},
};

ActivityInvoiceSettings::ActivityInvoiceSettings(QWidget* parent)
    : Activity(parent), form_(body())
{
    QList<std::pair<QString, QString>> stored;
    for (const Field& field : allFields()) {
        // Autofocus is off for all the fields, so none of them claims the focus when the page
        // opens.
        form_.add(field.key, field.label, {.autoFocus = false, .key = field.key, .max_lenght = field.maxLength, .max_line = field.lines});
        stored.append({field.key, Settings::getString(field.key, field.shownWhenMissing)});
    }
    // Filling waits until the loop has added all the fields, as it finds them by key.
    form_.fill(stored);
    refresh();
}

void ActivityInvoiceSettings::save()
{
    bool written = true;
    // The write stands to the left of the &&, so one failure does not stop the later fields from
    // being written. With the operands the other way round, the first failure would skip the rest.
    // The error message can therefore appear when some of the texts were stored.
    for (const Field& field : allFields())
        written = Settings::setString(field.key, form_.text(field.key)) && written;
    if (!written) {
        MyPopup::message(S::error(), {.desc = QStringLiteral("اطلاعات ذخیره نشد.")});
        return;
    }
    MyPopup::message(S::attention(), {.desc = QStringLiteral("اطلاعات با موفقیت ذخیره شد.")});
}

QWidget* ActivityInvoiceSettings::frame()
{
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("invoiceSettingsTabs"));
    tabs->setUsesScrollButtons(true);
    addTab(tabs,
           tab({new MyHelpBox({.text = QStringLiteral("مشخصات زیر مربوط به شما میباشد و در فاکتور درج خواهد شد.")}),
                fields({QStringLiteral("seller_name"), QStringLiteral("seller_phone"), QStringLiteral("seller_address"),
                        QStringLiteral("seller_postal_code"), QStringLiteral("seller_code_melli"),
                        QStringLiteral("seller_shomare_eghtesadi")})}),
           MyIcons::person(Qt::black, 24), QStringLiteral("مشخصات فروشنده"));
    addTab(tabs,
           tab({fields({QStringLiteral("invoice_title"), QStringLiteral("invoice_number"), QStringLiteral("invoice_info"),
                        QStringLiteral("invoice_watermark")})}),
           MyIcons::info(Qt::black), QStringLiteral("مشخصات فاکتور"));
    addTab(tabs, tab({fields({QStringLiteral("pre_invoice_title"), QStringLiteral("pre_invoice_info")})}), MyIcons::info(Qt::black),
           QStringLiteral("مشخصات پیش فاکتور"));
    addTab(tabs, tab({fields({QStringLiteral("back_product_invoice_title"), QStringLiteral("back_product_invoice_info")})}),
           MyIcons::info(Qt::black), QStringLiteral("مشخصات فاکتور\nبرگشت از فروش"));
    addTab(tabs, tab({numbering()}), MyIcons::settings(Qt::black), QStringLiteral("سایر تنظیمات"));
    addTab(tabs, tab({pictures()}), MyIcons::verified(Qt::black), QStringLiteral("مهر-امضا-لگو"));
    // Brings back the tab that was open before a rebuild, for example after a picture was removed.
    tabs->setCurrentIndex(tab_);
    // Connected after the tabs are added: adding the first tab makes it current and emits this
    // signal, which would overwrite the remembered tab with 0.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { tab_ = index; });
    tabs->setMinimumHeight(Common::getScreenHeight(this));
    // A refresh draws the page again without filling the form from the settings, so unsaved text
    // stays.
    return MyScaffold::getViewUi(guarded([this] { save(); }), {tabs}, this, QStringLiteral("تنظیمات فاکتور"),
                                 {.onRefresh = guarded([this] { draw(); })});
}

QWidget* ActivityInvoiceSettings::tab(const QList<QWidget*>& parts)
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 8, 0, 8);
    for (QWidget* part : parts)
        column->addWidget(part);
    // Keeps a short tab's content at the top instead of spreading it over the height.
    column->addStretch(1);
    return view;
}

QWidget* ActivityInvoiceSettings::fields(const QStringList& keys)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 0, 8, 0);
    // The form hands out its existing widget for the key, and the layout moves it into this box. A
    // widget has one parent, so a key may appear in one tab only.
    for (const QString& key : keys)
        column->addWidget(form_.named(key));
    return box;
}

QWidget* ActivityInvoiceSettings::numbering()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(actionRow(QStringLiteral("ویرایش شماره فاکتور های فروش، به ترتیب زمان ثبت. شروع از عدد یک."),
                                guarded([this] { askNumbers(false); })));
    column->addWidget(new Divider);
    column->addWidget(actionRow(QStringLiteral("صفر کردن شماره فاکتورهای فروش ثبت شده"), guarded([this] { askNumbers(true); })));
    return box;
}

// With clear set, all recorded sale numbers become zero; otherwise they are numbered again from
// one in the order of recording. Either way the user must have the permission and confirm first.
void ActivityInvoiceSettings::askNumbers(bool clear)
{
    // Only the exact value 2 lets the user go on; any other level gets the notice, and the
    // question is not shown.
    if (Access::getValue(QStringLiteral("edit_sell")) != 2) {
        Access::noPermissionPopup();
        return;
    }
    const QString question = clear ? QStringLiteral("تمامی شماره فاکتورهای فروش ثبت شده صفر خواهد شد. آیا برای ادامه مطمئن هستید؟")
                                   : QStringLiteral("تمامی شماره فاکتورهای فروش ثبت شده، ویرایش خواهد شد. آیا برای ادامه مطمئن هستید؟");
    MyPopup::dialogAlert(QStringLiteral("هشدار"),
                         {.desc = question,
                          .no = QStringLiteral("لغو"),
                          .no_work = [] {},
                          .title_icon = MyIcons::errorOutline(Qt::black),
                          .yes = clear ? QStringLiteral("حذف") : QStringLiteral("اعمال"),
                          .yes_work = [clear] {
                              // The flag picks one of the two bulk operations, and both report
                              // through the same ok() result, so a single error branch serves
                              // them.
                              if (!(clear ? InvoiceSave::clearSaleNumbers() : InvoiceSave::renumberSales()).ok()) {
                                  MyPopup::message(S::error(), {.desc = QStringLiteral("شماره فاکتورها تغییر نکرد.")});
                                  return;
                              }
                              Common::showSnackBar(QStringLiteral("عملیات با موفقیت انجام شد."),
                                                   MyIcons::check(MyColors::text_always_white()));
                          }});
}

QWidget* ActivityInvoiceSettings::pictures()
{
    QList<QWidget*> sections;
    for (const Picture& kind : kPictures)
        sections << picture(kind);
    return MyWrap::row(sections, {.spacing = 8, .margin = 8, .centered = true});
}

QWidget* ActivityInvoiceSettings::picture(const Picture& kind)
{
    auto* section = new QWidget;
    section->setObjectName(kind.name + QStringLiteral("Section"));
    // The fixed width gives the three sections equal columns, so they wrap as whole blocks in a
    // narrow window.
    section->setFixedWidth(220);
    auto* column = new QVBoxLayout(section);
    column->addWidget(new MyText(kind.title, {.align = Qt::AlignCenter, .bold = true}));
    // The crop page stores the picture under its name; the page only shows it again.
    column->addWidget(new MyImageView(kind.name, {.edit_mode = true, .finishWorkAfterCrop = guarded([this] { draw(); }), .size = 150}),
                      0, Qt::AlignHCenter);
    // The remove button exists only while a picture is stored, so the page has to be drawn again
    // after a crop or a removal.
    if (kind.stored())
        column->addWidget(new MyBtn(guarded([this, store = kind.store] {
                                        // Passing an empty value to the setter is what removes the
                                        // picture. It has to run before draw(), which asks
                                        // stored() again and then leaves the button out.
                                        store({});
                                        draw();
                                    }),
                                    kind.removeCaption, {.icon = MyIcons::remove(Qt::black), .key = kind.name + QStringLiteral("Remove"), .type = 4}));
    column->addStretch(1);
    return section;
}
