#include "pages/person/ActivityViewPerson.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/person/Pay_Recive.h"
#include "data/person/PersonGroup.h"
#include "data/product/Benefit.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/ProgressCircle.h"
#include "kit/SendTextPopup.h"
#include "kit/TintedIcon.h"
#include "kit/location/LocationDisplay.h"
#include "kit/table/MyTableRow.h"
#include "net/ContactLinks.h"
#include "pages/person/FormParts.h"
#include "kit/PageBody.h"
#include "pages/person/PersonLocation.h"
#include "pages/person/PersonMenu.h"
#include "pages/person/TransactionLink.h"

namespace {

constexpr int kMapZoom = 15;

QString money(double amount)
{
    return Formater::formaterBold(amount) + u' ' + G::currency();
}

// A line of the header: a grey glyph before the text.
QWidget* headerLine(const QIcon& icon, const QString& text)
{
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(16, 2, 16, 2);
    auto* glyph = new QLabel;
    glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_gray(), 20));
    layout->addWidget(glyph);
    layout->addWidget(new MyText(text), 1);
    return line;
}

// One total of the summary: the amount with its count, and under it the newest document.
MyTableRow totalRow(const QString& title, double amount, qint64 count, const PersonDealings::Latest& latest,
                    std::function<void()> open)
{
    auto* value = new QWidget;
    auto* column = new QVBoxLayout(value);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QString text = money(amount);
    if (count >= 1)
        text += QStringLiteral("  (") + Formater::formater_int(count) + u')';
    column->addWidget(new MyText(text));
    if (!latest.text.isEmpty())
        column->addWidget(new MyText(latest.text, {.color = MyColors::text_gray(), .size = 12}));
    std::function<void()> tap;
    if (latest.id != 0 && open)
        tap = [open] { open(); };
    return {.title = title, .onTap = tap, .valueView = value};
}

std::function<void()> viewOf(const QString& table, qint64 id)
{
    const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(table);
    if (!make)
        return {};
    return [make, id] { Common::openActivity(make(id)); };
}

MyTableRow plainRow(const QString& title, const QString& value)
{
    return {.title = title, .value = value};
}

} // namespace

ActivityViewPerson::ActivityViewPerson(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , body_(new PageBody(this))
{
    updatePerson();
    loadCounts();
    // One view per opening, however often the counts are read again.
    Person::plusView(id_);
    draw();
}

void ActivityViewPerson::loadCounts()
{
    dealings_ = PersonDealings::load(id_);
}

void ActivityViewPerson::updatePerson(std::function<void()> then)
{
    const QPointer<ActivityViewPerson> guard(this);
    Person::update_by_thread(id_).then(this, [guard, then](bool changed) {
        if (guard == nullptr)
            return;
        if (changed)
            guard->drawSoon();
        guard->getBenefit([guard, then] {
            if (guard == nullptr)
                return;
            guard->loadCounts();
            if (then)
                then();
        });
    });
}

void ActivityViewPerson::getBenefit(std::function<void()> then)
{
    const QPointer<ActivityViewPerson> guard(this);
    Benefit().getPersonBenefitByThread(id_).then(this, [guard, then](double profit) {
        if (guard == nullptr)
            return;
        guard->profit_ = profit;
        guard->drawSoon();
        if (then)
            then();
    });
}

void ActivityViewPerson::refresh()
{
    const QPointer<ActivityViewPerson> guard(this);
    updatePerson([guard] {
        if (guard != nullptr)
            guard->draw();
    });
}

void ActivityViewPerson::drawSoon()
{
    QTimer::singleShot(kApplyDelayMs, this, [this] { draw(); });
}

void ActivityViewPerson::draw()
{
    if (Access::isDeny(QStringLiteral("view_person"), id_)) {
        body_->show(Common::noPermissionUi());
        return;
    }
    body_->show(view(Person::getInstance(id_)));
}

QWidget* ActivityViewPerson::view(const Person_i& person)
{
    const QPointer<ActivityViewPerson> guard(this);
    const auto redraw = [guard] {
        if (guard != nullptr)
            guard->draw();
    };
    const auto refreshPage = [guard] {
        if (guard != nullptr)
            guard->refresh();
    };
    std::function<void()> edit;
    if (const auto& form = MyNavi::knownPages().addOrEditPerson)
        edit = [form, redraw, id = id_] { Common::openActivity(form(id, {}), redraw); };
    return MyScaffold::getViewUi(edit, {header(person), summary(person), moreInfo(person)}, this, person.NAME,
                                 {.id = id_,
                                  .onRefresh = refreshPage,
                                  .right_fun = [this, person, refreshPage, guard] {
                                      openBottomSheet(this, refreshPage, person, [guard] {
                                          if (guard != nullptr)
                                              guard->removeItem();
                                      });
                                  },
                                  .table_name = Person::TABLE});
}

QWidget* ActivityViewPerson::header(const Person_i& person)
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(headerLine(MyIcons::person(Qt::black, 20), Test::bold(person.NAME)));
    if (!person.PHONE.isEmpty())
        column->addWidget(headerLine(MyIcons::phone(), QString(person.PHONE).remove(u' ')));
    if (!person.ADDRESS.isEmpty())
        column->addWidget(headerLine(MyIcons::location(), person.ADDRESS));
    if (person.PHONE.isEmpty())
        return header;
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 4, 16, 0);
    const QString phone = person.PHONE;
    const qint64 id = id_;
    buttons->addWidget(new MyBtn([phone] { QDesktopServices::openUrl(ContactLinks::tel(phone)); }, QStringLiteral("تماس"),
                                 {.icon = MyIcons::phone(), .type = 4}));
    buttons->addWidget(new MyBtn([this, id] { sendMessagePopup(this, id); }, QStringLiteral("پیام"),
                                 {.icon = MyIcons::sms(Qt::black), .type = 4}));
    buttons->addWidget(new MyBtn([phone] { QDesktopServices::openUrl(ContactLinks::messenger(phone)); },
                                 QStringLiteral("واتس اپ"), {.icon = MyIcons::chat(Qt::black), .type = 4}));
    buttons->addStretch(1);
    column->addLayout(buttons);
    return header;
}

QWidget* ActivityViewPerson::summary(const Person_i& person)
{
    const PersonDealings::Cheques cheques = PersonDealings::cheques(id_);
    const PersonDealings& d = dealings_;
    const PersonDealings::Latest none;
    QList<MyTableRow> rows{
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("خرید")) + QStringLiteral(" از شخص"), person.BUY, d.buys,
                 d.buy, viewOf(QStringLiteral("buy_sell"), d.buy.id)),
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("فروش")) + QStringLiteral(" به شخص"), person.SELL,
                 d.sales, d.sale, viewOf(QStringLiteral("buy_sell"), d.sale.id)),
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("پرداخت")) + QStringLiteral(" به شخص"), person.PAY,
                 d.payments, d.payment, [id = d.payment.id] { Pay_Recive::view(id); }),
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("دریافت")) + QStringLiteral(" از شخص"), person.RECEIVE,
                 d.receipts, d.receipt, [id = d.receipt.id] { Pay_Recive::view(id); }),
        totalRow(S::back_from_buy(), person.BACK_FROM_BUY, d.backFromBuy, none, {}),
        totalRow(S::back_from_sell(), person.BACK_FROM_SELL, d.backFromSell, none, {}),
        totalRow(S::payed_cheque(), cheques.paid, cheques.paidCount, none, {}),
        totalRow(S::recived_cheque(), cheques.received, cheques.receivedCount, none, {}),
    };
    if (Access::isAdmin()) {
        const bool loss = profit_.has_value() && *profit_ < 0;
        MyTableRow profit{.title = loss ? Test::red(QStringLiteral("ضرر فروش")) : S::sell_benefit()};
        if (profit_)
            profit.value = Test::bold(Formater::redIfMinus(*profit_)) + u' ' + G::currency();
        else
            profit.valueView = FormParts::atStart(new ProgressCircle(20));
        rows.append(profit);
    }
    // The one balance rule, as the persons list and the balance messages have it.
    const double balance = Person::getDebitOnly(id_);
    rows.append({.title = balance >= 0 ? QStringLiteral("بدهی شخص ") : Test::red(QStringLiteral("طلب شخص ")),
                 .value = Test::bold(Formater::redIfMinus(balance)) + u' ' + G::currency()});

    QList<QWidget*> children{MyTableRow::myTable(rows)};
    if (const auto& statement = MyNavi::knownPages().personStatement) {
        const QPointer<ActivityViewPerson> guard(this);
        children.append(new MyBtn(
            [statement, guard, id = id_] {
                Common::openActivity(statement(id), [guard] {
                    if (guard != nullptr)
                        guard->draw();
                });
            },
            QStringLiteral("برای مشاهده لیست معاملات، روی این قسمت کلیک کنید."), {.type = 6}));
    }
    return new MyExpandLayout(children, S::transaction_summury());
}

QWidget* ActivityViewPerson::moreInfo(const Person_i& person)
{
    QList<MyTableRow> rows{
        plainRow(S::more_info(), person.INFO),
        plainRow(QStringLiteral("کد پستی"), person.POSTAL_CODE),
        plainRow(QStringLiteral("تاریخ تولد"), person.BIRTHDAY),
        plainRow(QStringLiteral("شناسه ملی"), person.CODE_SHENASE_MELI),
        plainRow(QStringLiteral("کد اقتصادی"), person.CODE_EGHTESADI),
    };
    if (!person.LOCATION.isEmpty()) {
        auto* value = new QWidget;
        auto* column = new QVBoxLayout(value);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new MyText(person.LOCATION));
        column->addWidget(FormParts::atStart(headerLine(MyIcons::map(), Test::bold(QStringLiteral("نمایش روی نقشه")))));
        std::function<void()> show;
        // A text without "," names no point: there is nothing to show.
        if (const std::optional<GeoPosition> point = PersonLocation::pointOf(person.LOCATION))
            show = [point, name = person.NAME] { Common::openActivity(new LocationDisplay(*point, name, kMapZoom)); };
        rows.append({.title = QStringLiteral("مختصات"), .onTap = show, .valueView = value});
    }
    MyTableRow link{.title = QStringLiteral("لینک سایت یا فضای مجازی"), .value = person.LINK};
    // Only a web address opens: the text may have come from any device.
    if (const std::optional<QUrl> url = ContactLinks::webLink(person.LINK)) {
        link.valueView = FormParts::atStart(headerLine(MyIcons::open_in_new(), person.LINK));
        link.onTap = [url] { QDesktopServices::openUrl(*url); };
    }
    rows.append(link);

    QList<QWidget*> chips;
    const QPointer<ActivityViewPerson> guard(this);
    for (const QString& piece : person.PERSON_GROUP.split(u'#')) {
        const qint64 group = Test::tInt(piece);
        if (group <= 0)
            continue;
        const PersonGroup_i stored = PersonGroup::getInstance(group);
        chips.append(new MyTag(stored.NAME + stored.EMOJI,
                               {.onTagPressed =
                                    [guard, group] {
                                        PersonGroup::personListFilter() = {group};
                                        if (guard != nullptr)
                                            guard->removeItem();
                                    },
                                .showCloseIcon = false,
                                .isSelected = true}));
    }
    rows.append({.title = QStringLiteral("گروه اشخاص"), .valueView = MyWrap::row(chips, {.spacing = 2})});
    return new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("اطلاعات تکمیلی"));
}

void ActivityViewPerson::removeItem()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}

void ActivityViewPerson::sendMessagePopup(QWidget* context, qint64 personId)
{
    const QPointer<QWidget> page(context);
    MyPopup::listAlert({{.title = QStringLiteral("پیام مانده حساب"),
                         .icon = MyIcons::mande_hesab(Qt::black),
                         .onTap = [page, personId] { SendTextPopup::debtSendText(page, personId); }},
                        {.title = QStringLiteral("پیام"),
                         .icon = MyIcons::sms(Qt::black),
                         .onTap = [personId] { QDesktopServices::openUrl(ContactLinks::sms(Person::getDefPhone(personId))); }}},
                       {.title = QStringLiteral("ارسال پیام"), .title_icon = MyIcons::sms(Qt::black)});
}

void ActivityViewPerson::openBottomSheet(QWidget* context, std::function<void()> refresh, const Person_i& person,
                                         std::function<void()> removed)
{
    PersonMenu::open(context, std::move(refresh), person, std::move(removed));
}

void ActivityViewPerson::getTransactionLink(QWidget* context, qint64 personId)
{
    TransactionLink::request(context, personId);
}
