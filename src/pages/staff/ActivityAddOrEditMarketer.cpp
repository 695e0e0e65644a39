/*
 * Shows the form for adding a staff member or editing one, with login details and access levels,
 * and sends it to the server. The text fields are made once in the constructor and levels_ holds
 * the chosen rights; frame() builds the page around them, so both outlast a redraw. An existing
 * member is read first, and until onLoaded() sets loaded_ only a loading screen is drawn. Saving
 * goes through check(), and removal through two questions; each request raises a wait box that its
 * reply handler ends first.
 */
#include "pages/staff/ActivityAddOrEditMarketer.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QJsonDocument>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "net/ServerActions.h"
#include "pages/account/AccountUi.h"

namespace {

using Section = StaffRights::Section;

// Shared by the user name and the password. The messages in check() spell the number out, so they
// have to change with it.
constexpr int kMinLength = 5;
const QString kRemoveTitle = QStringLiteral("حذف کارمند");
const QString kRemoveAsk = QStringLiteral("آیا برای حذف کارمند مطمئن هستید؟");

QIcon personOff()
{
    return MyIcons::person(MyColors::red(), 24);
}

// Right to left, the first segment is the rightmost: the levels rise from left to right.
QList<MySegment> segmentsOf(bool threeWay)
{
    // The values are the levels kept in levels_, so a segment's place may change but its number
    // may not.
    if (threeWay)
        return {{QStringLiteral("همه"), 2}, {QStringLiteral("ثبت توسط کارمند"), 1}, {QStringLiteral("هیچکدام"), 0}};
    return {{QStringLiteral("مجاز هست"), 1}, {QStringLiteral("مجاز نیست"), 0}};
}

// A part of the page's column, as wide as the window lets it up to the narrow width, centred.
QWidget* limited(QWidget* part)
{
    // The stretches 1, 1000 and 1 give the part nearly the whole row, about 1000 of 1002 units,
    // until it reaches its maximum width; from there the two sides share the rest evenly and keep
    // it centred.
    part->setMaximumWidth(ActivityAddOrEditMarketer::narrowWidth);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(part, 1000);
    layout->addStretch(1);
    return row;
}

// A right's line: its label, then its control over two thirds of the line; where two thirds
// are too narrow for the control's captions (a three-way right in a cell of the table on a
// small window), the label stands over the control, which takes the whole line.
class RightLine : public QWidget {
public:
    RightLine(QWidget* label, QWidget* control)
        : control_(control)
        , row_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        row_->setContentsMargins(kMargin, 4, kMargin, 4);
        // Stretches 1 and 2 give the control two thirds of the line. resizeEvent() reckons with
        // the same share, so the two must change together.
        row_->addWidget(label, 1);
        row_->addWidget(control, 2);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // At a width of 322 with a spacing of 6, the room is (322 - 16 - 6) * 2 / 3 = 200: a
        // control asking for 200 stays beside its label, one asking for 201 goes under it. The sum
        // uses the whole line's width and not the present direction, so the choice cannot flip
        // back and forth.
        const int room = (width() - 2 * kMargin - row_->spacing()) * 2 / 3;
        const auto direction = room >= control_->sizeHint().width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (row_->direction() != direction)
            row_->setDirection(direction);
    }

private:
    static constexpr int kMargin = 8;
    QWidget* control_;
    QBoxLayout* row_;
};

QWidget* warningBox()
{
    auto* box = new QWidget;
    MyColors::setBackground(box, MyColors::bg_gray());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(new MyText(QStringLiteral("توجه: در صورتی که مجوز مشاهده بخش گزارش گیری را به کارمند بدهید، "
                                                "تمامی اطلاعات ثبت شده برای کارمند قابل دسترس خواهد بود."),
                                 {.size = 13}));
    return box;
}

// These two values stand in statusCode when no answer came. They differ from a server's error
// status, so onSaved() tests for them before its general check for 200.
bool noReply(const HttpReply& reply)
{
    return reply.statusCode == HttpReply::failed || reply.statusCode == HttpReply::timedOut;
}

} // namespace

// An id of 0 or less means a new member: loaded_ starts true and nothing is read from the server.
// edit_ has to be initialised before loaded_ and userName_, which both use it, and the order of
// the members in the class decides that.
ActivityAddOrEditMarketer::ActivityAddOrEditMarketer(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , edit_(id > 0)
    , loaded_(!edit_)
    , name_(keep(AccountUi::field(QStringLiteral("نام"), {.autoFocus = false})))
    , phone_(keep(AccountUi::field(QStringLiteral("تلفن"), {.autoFocus = false, .prefixIconData = MyIcons::phone()})))
    , info_(keep(AccountUi::field(QStringLiteral("اطلاعات بیشتر"), {.autoFocus = false})))
    , userName_(keep(AccountUi::field(QStringLiteral("نام کاربری"),
                                      {.autoFocus = false, .prefixIconData = MyIcons::person(Qt::black, 24), .readOnly = edit_})))
    , pass_(keep(AccountUi::field(QStringLiteral("کلمه عبور"),
                                  {.autoFocus = false, .passText = true, .prefixIconData = MyIcons::lock()})))
{
    AccountUi::ground(this);
    // Every known right starts at level 0, the lowest, so a new member is granted nothing until a
    // level is chosen.
    for (const QString& key : Access::rights())
        levels_.insert(key, 0);
    refresh();
}

void ActivityAddOrEditMarketer::setLevel(const QString& key, int level)
{
    // Stored before the redraw, because frame() reads levels_ both for the selected segments and
    // to decide whether the administrator level hides the other rights.
    levels_.insert(key, level);
    draw();
}

void ActivityAddOrEditMarketer::load()
{
    // True from the start for a new member, and after the first read for an existing one, so a
    // later call cannot overwrite what has been typed.
    if (loaded_)
        return;
    ServerActions::readMarketer(id_, this, [this](const HttpReply& reply) { onLoaded(reply); });
}

void ActivityAddOrEditMarketer::onLoaded(const HttpReply& reply)
{
    if (reply.statusCode != 200) {
        // loaded_ stays false on this path, so an existing member's form is not drawn with empty
        // fields.
        AccountUi::closeWith(this, reply);
        return;
    }
    const QVariantMap json = QJsonDocument::fromJson(reply.body).object().toVariantMap();
    userName_->setText(Test::tString(json, QStringLiteral("marketer_username")));
    name_->setText(Test::tString(json, QStringLiteral("marketer_name")));
    phone_->setText(Test::tString(json, QStringLiteral("marketer_phone")));
    info_->setText(Test::tString(json, QStringLiteral("info")));
    // The server sends a stand-in for the password; sent back unchanged, it keeps it.
    pass_->setText(Test::tString(json, QStringLiteral("pass")));
    // Replaces the whole map, including the zeros from the constructor. A right missing from the
    // reply still reads as 0, the default of value().
    levels_ = StaffRights::loadPermissions(Test::tString(json, QStringLiteral("permitions")));
    // Set before draw(), as frame() would otherwise give the loading screen again.
    loaded_ = true;
    draw();
}

void ActivityAddOrEditMarketer::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    const bool wide = Common::getScreenWidth(this) > narrowWidth;
    // Only crossing the narrow width calls for a new layout, and the loading screen has just one.
    // The redraw waits for the event loop so that the widgets are not replaced in the middle of
    // their own resize; with this page as context, the call is dropped if the page is destroyed
    // first.
    if (loaded_ && wide != wide_)
        QTimer::singleShot(0, this, [this] { draw(); });
}

QWidget* ActivityAddOrEditMarketer::frame()
{
    // Remembers which layout is being drawn, for resizeEvent() to compare with. It is set before
    // the early return, so it is also valid while loading.
    wide_ = Common::getScreenWidth(this) > narrowWidth;
    if (!loaded_)
        return Common::loading_screen(QStringLiteral("درحال دریافت اطلاعات"));

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(limited(details()));
    column->addWidget(limited(new MyHelpBox(
        {.text = QStringLiteral("از قسمت زیر تنظیمات مربوط به سطح دسترسی و مجوزهای کارمند را تنظیم نمایید.")})));
    column->addWidget(limited(section(Section::Special)));
    // An administrator holds every right: the others are hidden and keep their levels.
    if (levels_.value(QStringLiteral("admin")) != 1) {
        column->addWidget(limited(section(Section::AddOns)));
        // The table needs the full width and is not limited. On a narrow window the same three
        // kinds of rights become sections one under the other, and the warning moves into the view
        // section.
        if (wide_) {
            column->addWidget(table());
        } else {
            column->addWidget(limited(section(Section::Add)));
            column->addWidget(limited(section(Section::View, true)));
            column->addWidget(limited(section(Section::Edit)));
        }
    }
    // Room under the last right for the floating button.
    column->addSpacing(100);
    // Takes up spare height, so that the parts stay at the top instead of spreading out.
    column->addStretch(1);

    const QString title = edit_ ? QStringLiteral("ویرایش کارمند") : QStringLiteral("کارمند جدید");
    QWidget* page = AccountUi::frame(new MyAppBar({.desc = title, .type = 1}), body);

    auto* saveButton = new MyBtn([this] { save(); }, Test::bold(QStringLiteral("ذخیره")),
                           {.icon = MyIcons::save(Qt::black), .key = QStringLiteral("saveMarketer"), .type = 3});
    auto* view = new QWidget;
    auto* stack = new QGridLayout(view);
    stack->setContentsMargins(0, 0, 0, 0);
    // The page and the button's corner share one grid cell. The corner is added later and
    // therefore lies on top, which lets the button float while the page scrolls beneath it.
    stack->addWidget(page, 0, 0);
    auto* corner = new QWidget;
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(24, 0, 24, 24);
    cornerLayout->addWidget(saveButton);
    // AlignAbsolute keeps the button at the physical left; without it a right-to-left layout would
    // mirror AlignLeft to the right.
    stack->addWidget(corner, 0, 0, Qt::AlignBottom | Qt::AlignLeft | Qt::AlignAbsolute);
    return view;
}

QWidget* ActivityAddOrEditMarketer::details()
{
    QList<QWidget*> children = {
        name_,
        phone_,
        info_,
        new MyHelpBox({.lines = QStringList{
                           QStringLiteral("کارمند با استفاده از نام کاربری و رمز ورودی که در زیر تعیین میکنید وارد حساب کاربری خواهد شد."),
                           QStringLiteral("بعد از ایجاد حساب کارمندی، نام کاربری قابل ویرایش نخواهد بود.")}}),
        userName_,
        pass_,
    };
    // A new member has no record on the server yet, so there is nothing to remove.
    if (edit_) {
        children.append(new MyBtn(guarded([this] { remove(); }), kRemoveTitle,
                                  {.icon = MyIcons::remove(MyColors::red()),
                                   .key = QStringLiteral("removeMarketer"),
                                   .text_color = MyColors::red(),
                                   .type = 4}));
    }
    return new MyExpandLayout(children, QStringLiteral("مشخصات کارمند و اطلاعات ورود به حساب"));
}

QWidget* ActivityAddOrEditMarketer::rightLine(const StaffRights::Right& right)
{
    const QList<MySegment> segments = segmentsOf(right.threeWay);
    // The handler keeps a copy of the key, since the right is a reference into a list that is gone
    // once the page is built.
    auto* control = new MySegmented(segments, levels_.value(right.key),
                                    guarded([this, key = right.key](int level) { setLevel(key, level); }));
    control->setObjectName(right.key);
    if (right.threeWay) {
        // Each segment as wide as its caption with its padding asks, in proportion: with
        // room for all of them, every one has room for its own.
        auto* segmentsRow = static_cast<QBoxLayout*>(control->layout());
        // Index i is used for both the list and the layout, so the layout must hold the segments
        // alone and in list order. Captions asking for 40, 120 and 60 get 80, 240 and 120 in a row
        // of 440.
        for (int i = 0; i < segments.size(); ++i)
            segmentsRow->setStretch(i, control->segment(segments[i].value)->sizeHint().width());
    }
    return new RightLine(new MyText(Test::bold(right.label + QStringLiteral(":  "))), control);
}

QWidget* ActivityAddOrEditMarketer::section(Section section, bool withWarning)
{
    QList<QWidget*> lines;
    for (const StaffRights::Right& right : StaffRights::of(section))
        lines.append(rightLine(right));
    // Added after the rights, so the warning closes the section.
    if (withWarning)
        lines.append(warningBox());
    return new MyExpandLayout(lines, StaffRights::title(section));
}

QWidget* ActivityAddOrEditMarketer::table()
{
    // Thin black rules: the cells stand one unit apart on a black ground.
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("rightsTable"));
    MyColors::setBackground(grid, Qt::black);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(1, 1, 1, 1);
    cells->setSpacing(1);
    const auto put = [cells](QWidget* content, int row, int column) {
        auto* cell = new QWidget;
        MyColors::setBackground(cell, MyColors::bg_white());
        auto* layout = new QVBoxLayout(cell);
        layout->setContentsMargins(4, 4, 4, 4);
        // An empty cell still gets its white widget; otherwise the black ground would show there
        // as a solid block.
        if (content != nullptr)
            layout->addWidget(content);
        cells->addWidget(cell, row, column);
    };
    const QList<Section> kinds = {Section::Add, Section::View, Section::Edit};
    const QStringList heads = {QStringLiteral("دسترسی ثبت"), QStringLiteral("دسترسی نمایش"), QStringLiteral("دسترسی ویرایش")};
    QList<QList<StaffRights::Right>> columns;
    for (int c = 0; c < kinds.size(); ++c) {
        // heads and kinds run in parallel: entry c of each describes the same column, so a change
        // of order must be made in both.
        put(new MyText(Test::bold(heads[c]), {.align = Qt::AlignHCenter}), 0, c);
        columns.append(StaffRights::of(kinds[c]));
        cells->setColumnStretch(c, 1);
    }
    // Row k: the add, view and edit rights of one kind of record; the view rights that
    // have no such pair follow in the middle column alone.
    qsizetype rows = 0;
    // The longest column sets the number of rows: sizes of 5, 8 and 5 give 8.
    for (const QList<StaffRights::Right>& rights : columns)
        rows = std::max(rows, rights.size());
    // Row 0 holds the heads, so right r goes to row r + 1. With sizes of 5, 8 and 5, r = 6 fills
    // the middle cell and leaves blank ones on both sides.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns.size(); ++c)
            put(r < columns[c].size() ? rightLine(columns[c][r]) : nullptr, r + 1, c);
    // The row after the last right: 8 rows of rights take 1 to 8, and this is row 9. The warning
    // goes in the middle, under the view rights it speaks of.
    put(nullptr, int(rows) + 1, 0);
    put(warningBox(), int(rows) + 1, 1);
    put(nullptr, int(rows) + 1, 2);
    return grid;
}

// Gives the message of the first rule that fails, or an empty text when the form may be sent. The
// order decides which message the user sees.
QString ActivityAddOrEditMarketer::check() const
{
    const QString userName = userName_->text();
    if (name_->text().isEmpty())
        return QStringLiteral("نام کارمند وارد نشده است.");
    if (userName.size() < kMinLength)
        return QStringLiteral("نام کاربری باید حداقل ۵ کاراکتر باشد.");
    if (pass_->text().size() < kMinLength)
        return QStringLiteral("کلمه عبور باید حداقل ۵ کاراکتر باشد.");
    // Tested apart from the letters and digits so that a space gets its own message: "ab cde" has
    // six characters, passes the length rule and stops here.
    if (userName.contains(u' '))
        return QStringLiteral("نام کاربری باید بدون فاصله باشد.");
    if (!Common::isUserNameValid(userName))
        return QStringLiteral("نام کاربری باید شامل حروف انگلیسی یا اعداد انگلیسی باشد.");
    return {};
}

void ActivityAddOrEditMarketer::save()
{
    if (const QString failed = check(); !failed.isEmpty()) {
        AccountUi::attention(failed);
        return;
    }
    FormFields staff;
    staff.set(QStringLiteral("marketer_name"), name_->text());
    staff.set(QStringLiteral("marketer_username"), userName_->text());
    staff.set(QStringLiteral("marketer_phone"), phone_->text());
    // The password is sent as marketer_pass although onLoaded() reads it as pass; the two names
    // are not interchangeable.
    staff.set(QStringLiteral("marketer_pass"), pass_->text());
    staff.set(QStringLiteral("info"), info_->text());
    // The whole map is handed over, including the levels of rights that are hidden while the
    // member is an administrator.
    staff.set(QStringLiteral("permitions"), Access::permitionsJson(levels_));
    // The user cannot cancel this wait; onSaved() ends it.
    startWait(QStringLiteral("درحال ارسال اطلاعات"), {.canselable = false});
    ServerActions::updateMarketer(id_, staff, this, [this](const HttpReply& reply) { onSaved(reply); });
}

void ActivityAddOrEditMarketer::onSaved(const HttpReply& reply)
{
    endWait();
    // Without an answer the form stays as typed, to be sent again.
    if (noReply(reply)) {
        MyPopup::noIntenet();
        return;
    }
    if (reply.statusCode != 200) {
        Common::handel_connection_error(reply);
        return;
    }
    if (reply.body == "ok") {
        // The page goes first, so the success message appears over the page that was beneath it.
        close();
        AccountUi::attention(QStringLiteral("اطلاعات با موفقیت ذخیره شد."));
        return;
    }
    // The form stays open with everything typed, so only the user name needs changing before
    // another try.
    if (reply.body == "userNameExist") {
        AccountUi::attention(QStringLiteral("نام کاربری قبلا استفاده شده است. لطفا نام کاربری دیگری وارد کنید."));
        return;
    }
    // Any other body counts as a failure even with status 200, and the form stays open.
    AccountUi::attention(QStringLiteral("خطا. لطفا دوباره تلاش کنید."));
}

void ActivityAddOrEditMarketer::remove()
{
    // Removal asks twice. Yes here only opens the second question, which warns that the member
    // cannot be restored, and only yes there reaches removeNow().
    MyPopup::dialogAlert(Test::red(kRemoveTitle),
                         {.desc = kRemoveAsk,
                          .no = QStringLiteral("لغو"),
                          .no_work = [] {},
                          .title_icon = personOff(),
                          .yes = S::yes(),
                          .yes_work = guarded([this] {
                              MyPopup::dialogAlert(
                                  Test::red(kRemoveTitle),
                                  {.desc = QStringLiteral("با حذف کارمند امکان بازیابی آن وجود نخواهد داشت.\n") + kRemoveAsk,
                                   .title_icon = personOff(),
                                   .yes = S::yes(),
                                   .yes_work = guarded([this] { removeNow(); })});
                          })});
}

void ActivityAddOrEditMarketer::removeNow()
{
    startWait(S::reciving_data());
    ServerActions::removeMarketer(id_, this, [this](const HttpReply& reply) { onRemoved(reply); });
}

void ActivityAddOrEditMarketer::onRemoved(const HttpReply& reply)
{
    endWait();
    if (reply.statusCode != 200)
        return;
    const QVariantMap json = QJsonDocument::fromJson(reply.body).object().toVariantMap();
    const QString message = Test::tString(json, QStringLiteral("message"));
    // The server's message is shown whatever the result is; the dialog for the result follows it.
    if (!message.isEmpty())
        MyPopup::dialogAlert(Test::red(S::error()), {.desc = message, .title_icon = personOff(), .yes = S::ok()});
    // The page closes on success and failure alike. What follows uses only the local json and
    // static calls, and should keep away from the members, as the page may no longer exist.
    close();
    if (Test::tString(json, QStringLiteral("result")) == u"ok") {
        MyPopup::dialogAlert(kRemoveTitle, {.desc = QStringLiteral("حذف کارمند با موفقیت انجام شد."),
                                            .title_icon = personOff(),
                                            .yes = S::ok()});
        return;
    }
    MyPopup::dialogAlert(S::error(), {.desc = QStringLiteral("در فرایند حذف کارمند خطایی رخ داده است. لطفا مجدد تلاش کنید."),
                                      .title_icon = MyIcons::errorOutline(MyColors::red()),
                                      .yes = S::ok()});
}

void ActivityAddOrEditMarketer::close()
{
    // Without a page stack there is nothing to close the page from, and the call does nothing.
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
}
