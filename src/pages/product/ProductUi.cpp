/*
 * Builds the widgets, messages and checks that product pages are put together from, keeping no
 * state between calls. The layout helpers return new widgets without a parent, so the caller owns
 * them until a layout takes them. The checks show their own message and hand back a bool or an
 * optional, so a caller only has to stop on a refusal. Pages opened from here are looked up in
 * MyNavi::knownPages() at the moment of use, and an entry that is not filled makes the opening do
 * nothing.
 */
#include "pages/product/ProductUi.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/SaveResult.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/PageForm.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"
#include "pages/account/AccountUi.h"

// The bar, the parts and the footer are all taken over by the frame's layouts. The footer is added
// beside the framed body, not inside it, so it stays in place while the parts scroll.
QWidget* ProductUi::scrollFrame(QWidget* page, MyAppBar* bar, const QList<QWidget*>& parts, QWidget* footer)
{
    auto* frame = new QWidget;
    frame->setLayoutDirection(Qt::RightToLeft);
    MyColors::setBackground(frame, MyColors::bg_light());
    // The page hands the keyboard to its frame, so Escape works as soon as it shows.
    frame->setFocusPolicy(Qt::StrongFocus);
    // A focus proxy the page already has is kept, so a page that chose its own first field does
    // not lose it to the frame.
    if (page != nullptr && page->focusProxy() == nullptr)
        page->setFocusProxy(frame);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    for (QWidget* part : parts)
        column->addWidget(part);
    // The stretch takes the spare height; without it a few short parts would be spread over the
    // whole body.
    column->addStretch(1);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the body all the height the footer does not ask for.
    layout->addWidget(AccountUi::frame(bar, body), 1);
    if (footer != nullptr)
        layout->addWidget(footer);
    // The key handler runs long after this call, so it holds the page weakly: once the page is
    // destroyed, or when none was given, Escape does nothing.
    const QPointer<QWidget> self(page);
    Intents::bindKey(frame, ExitIntent::keys(), [self] {
        if (self != nullptr && MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(self);
    });
    return frame;
}

QWidget* ProductUi::refusedUnder(QWidget* bar)
{
    auto* view = new QWidget;
    QVBoxLayout* column = BareColumn::fill(view);
    column->addWidget(bar);
    column->addWidget(Common::noPermissionUi(), 1);
    return view;
}

QWidget* ProductUi::applyFooter(std::function<void()> action, const QString& caption, const QIcon& icon)
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 8, 16, 12);
    row->addWidget(new MyBtn(std::move(action), caption, {.icon = icon, .key = QStringLiteral("apply"), .type = 3}));
    return footer;
}

QWidget* ProductUi::row(const QList<QWidget*>& items)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretch shares the width evenly whatever each control's own size: three items get a
    // third each, as far as their minimum widths allow.
    for (QWidget* item : items)
        row->addWidget(item, 1);
    return line;
}

QWidget* ProductUi::addRowButton(std::function<void()> action)
{
    return centred(new MyBtn(std::move(action), QStringLiteral("افزودن ردیف جدید"),
                             {.icon = MyIcons::add(MyColors::text_black(), 18), .key = QStringLiteral("addRow"), .type = 4}));
}

QWidget* ProductUi::heading(const QString& title)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 16, 12, 4);
    column->addWidget(new MyText(title, {.bold = true}));
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(MyColors::hint().name()));
    column->addWidget(rule);
    return box;
}

QWidget* ProductUi::centred(QWidget* widget)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(8, 8, 8, 8);
    // The equal stretches on both sides take the spare width, which leaves the widget in the
    // middle.
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return line;
}

MyEditText* ProductUi::field(const QString& label, MyEditTextOptions options)
{
    // The options come by value, so `label` replaces a labelText set by the caller without
    // touching the caller's own copy.
    options.labelText = label;
    auto* field = new MyEditText(QString(), options);
    field->setAccessibleName(label);
    return field;
}

QWidget* ProductUi::checkBox(bool value, std::function<void(bool)> onChanged, const QString& title)
{
    auto* box = new MyCheckBox(value, std::move(onChanged), {.title = title});
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

QWidget* ProductUi::note(const QString& text, bool gray)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 4, 12, 4);
    // The colour is set for gray text alone; other text keeps the default colour of MyTextOptions.
    MyTextOptions options{.size = gray ? 13 : 15};
    if (gray)
        options.color = MyColors::text_gray();
    row->addWidget(new MyText(text, options));
    return line;
}

QWidget* ProductUi::groupField(qint64 group, qint64 subGroup, const QList<qint64>& tags,
                               std::function<void(qint64, qint64, const QList<qint64>&)> onChosen)
{
    QWidget* chips = ProductCategory::getGroupTagsWidget(group, subGroup, tags);
    // The tap comes after this function has returned, so the lambda holds copies of the ids, tags
    // and callback. They are the values at building time: a new choice goes to onChosen and is not
    // written back here, so a second tap on the same field opens the picker on the old values.
    const auto open = [group, subGroup, tags, onChosen] {
        if (const auto& role = MyNavi::knownPages().selectProductCategory)
            Common::openActivity(role(onChosen, group, subGroup, false, tags));
    };
    auto* field = ProductUi::field(QStringLiteral("گروه کالا"), {.autoFocus = false, .onTap = open, .readOnly = true,
                                                                  .widget = chips});
    field->setObjectName(QStringLiteral("edtGroup"));
    return field;
}

// The button's handler needs the field, which does not exist yet when the button is made. Both
// therefore share a pointer on the heap that is empty at first and filled once the field is there.
// As it is a QPointer, it turns null again if the field is destroyed.
MyEditText* ProductUi::barcodeField()
{
    // The button is made first, as a field takes its buttons when it is made.
    auto target = std::make_shared<QPointer<MyEditText>>();
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("barcodeButton"));
    button->setAutoRaise(true);
    button->setIcon(MyIcons::barcode(MyColors::hint()));
    QObject::connect(button, &QToolButton::clicked, button, [target] {
        MyPopup::listAlert({BottomSheetStruct{.title = QStringLiteral("تولید بارکد تصادفی"),
                                              .icon = MyIcons::barcode(MyColors::text_always_white()),
                                              .onTap =
                                                  [target] {
                                                      MyNavi::navi()->pop();
                                                      // The field can be gone by the time the row is
                                                      // tapped, so it is checked here; otherwise the new
                                                      // number replaces whatever was typed.
                                                      if (*target != nullptr)
                                                          (*target)->setText(Product::generateBarcodeNumber());
                                                  }}},
                           {.title = QStringLiteral("بارکد"), .title_icon = MyIcons::barcode(MyColors::text_always_white())});
    });
    MyEditText* field = ProductUi::field(QStringLiteral("بارکد"), {.autoFocus = false, .left_icons = {button}});
    *target = field;
    return field;
}

void ProductUi::infoAndBarcodeFields(PageForm& form)
{
    form.add(QStringLiteral("edtInfo"), QStringLiteral("اطلاعات بیشتر"), {.autoFocus = false, .max_lenght = 5000, .max_line = 2});
    form.add(QStringLiteral("edtInvoiceInfo"), QStringLiteral("شرح در فاکتور"),
             {.autoFocus = false, .max_lenght = 1000, .max_line = 2});
    // The barcode field is already built with its button, so it is inserted ready-made instead of
    // being described by options. It must keep the name edtBarCode, by which typedNames reads it
    // back.
    form.insert(QStringLiteral("edtBarCode"), barcodeField());
}

QAbstractButton* ProductUi::deleteButton(std::function<void()> action)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("delete"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MyIcons::remove(MyColors::red(), 20));
    button->setToolTip(QStringLiteral("حذف"));
    // The button is also the context object, so the connection and the action it holds end with
    // the button.
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

bool ProductUi::canOpen(const QString& table)
{
    // value() gives an empty function for a table that has no entry, so an unknown table answers
    // false, just like one whose view is not set.
    return bool(MyNavi::knownPages().recordViews.value(table));
}

void ProductUi::openRecord(const QString& table, qint64 id)
{
    if (const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(table))
        Common::openActivity(open(id));
}

// Only the name is required; an empty code or barcode is returned as it is. The barcode's digits
// are converted, so one typed as ۱۲۳ comes back as 123 and can be compared with stored ones.
std::optional<ProductNames> ProductUi::typedNames(const PageForm& form)
{
    ProductNames names{.name = form.text(QStringLiteral("edtName")),
                       .code = form.text(QStringLiteral("edtCode")),
                       .barcode = Common::faToEn(form.text(QStringLiteral("edtBarCode")))};
    if (names.name.isEmpty()) {
        attention(QStringLiteral("نام کالا وارد نشده است."));
        return std::nullopt;
    }
    return names;
}

// With an opening stock of 5 and a price of 0 this is true; with no stock, any other price, or an
// existing record it is false.
bool ProductUi::zeroOpeningPrice(const PageForm& form, bool edit)
{
    return !edit && form.value(QStringLiteral("edtFirstInventory")) > 0 && form.value(QStringLiteral("edtBuyPrice")) == 0;
}

void ProductUi::attention(const QString& text)
{
    MyPopup::message(S::attention(), {.desc = text});
}

void ProductUi::askRemove(std::function<void()> yes)
{
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"),
                                          .title_icon = MyIcons::remove(MyColors::text_always_white()),
                                          .yes_work = std::move(yes)});
}

// The answer arrives through `keepOn` and not as a return value, so a caller must end its save
// after calling this and let `keepOn` start it again. "لغو" runs an empty function, which leaves
// the save stopped.
void ProductUi::warning(const QString& text, std::function<void()> keepOn, bool red)
{
    MyPopup::dialogAlert(red ? Test::red(QStringLiteral("هشدار")) : S::attention(),
                         {.desc = text,
                          .no = QStringLiteral("لغو"),
                          .no_work = [] {},
                          .title_icon = red ? MyIcons::errorOutline(MyColors::text_always_white()) : std::optional<QIcon>{},
                          .yes = QStringLiteral("ذخیره کن"),
                          .yes_work = std::move(keepOn)});
}

// True means stop. The message has been shown by then, so callers add none of their own.
bool ProductUi::refused(const QString& right, qint64 id)
{
    if (!Access::isDeny(right, id))
        return false;
    Access::noPermissionPopup();
    return true;
}

bool ProductUi::mayWriteShared(bool edit)
{
    return !refused(edit ? QStringLiteral("edit_product") : QStringLiteral("add_product"), 0);
}

// Goes through a SaveResult so that both overloads report a failure in the same way; the id 0 is
// only a filler, as a bare bool carries no record id.
bool ProductUi::landed(bool ok)
{
    return landed(ok ? SaveResult::saved(0) : SaveResult::failed());
}

bool ProductUi::landed(const SaveResult& saved)
{
    if (!saved.ok())
        MyPopup::message(saved.title, {.desc = saved.text});
    return saved.ok();
}
