/*
 * Builds the form of one cost, fills it from a stored row or from defaults, and hands what was
 * typed to CostSave. The chosen group and fund live as ids in group_ and fund_, while their fields
 * show only the names, so each picker has to change both. On saving, record() gathers fields and
 * ids into one Cost_i, which passes a refusal check and then a balance question before it is
 * inserted or updated. The result of that write goes to finish().
 */
#include "pages/money/ActivityAddOrEditCost.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/money/CostSave.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

// Marks the label of a date the user may leave out; both dates labelled this way also get a clear
// button.
QString optional(const QString& label)
{
    return label + Test::small(QStringLiteral(" (اختیاری) "));
}

} // namespace

ActivityAddOrEditCost::ActivityAddOrEditCost(qint64 id, QWidget* parent)
    : RecordEditor(Cost::TABLE, Cost::preImageName, id, parent)
{
    // Defaults of a new cost: the default fund pays and the date is now. An edit replaces the
    // whole struct, so neither default reaches an existing row.
    Cost_i cost{.PAY_FROM_ID = FundAcc::getDefId(), .DATE_TIME = MyDate::currentDateTime()};
    if (isEdit())
        cost = Cost::getInstance(id);
    group_ = cost.GROUP_ID;
    fund_ = cost.PAY_FROM_ID;
    name_ = form().field(QStringLiteral("عنوان هزینه"), {.prefixIconData = MyIcons::sale_tag(Qt::black)});
    name_->setText(cost.NAME);
    // Typing is off here: a typed name would leave group_ as it was, and the cost would be saved
    // under the earlier group.
    groupField_ = form().field(QStringLiteral("گروه هزینه"), {.autoFocus = false,
                                                            .onTap = [this] { pickGroup(); },
                                                            .prefixIconData = MyIcons::list(Qt::black, 20),
                                                            .readOnly = true});
    groupField_->setText(Cost_Group::getName(group_));
    price_ = form().field(QStringLiteral("مبلغ هزینه"),
                         {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    // A new cost starts with a blank price, so that save() can tell a price not entered from a
    // typed 0.
    if (isEdit())
        price_->setText(Formater::formater(cost.PRICE));
    fundField_ = form().field(QStringLiteral("برداشت از صندوق یا حساب بانکی"),
                             {.autoFocus = false,
                              .onTap = [this] { pickFund(); },
                              .prefixIconData = MyIcons::bank(Qt::black, 20),
                              .readOnly = true});
    fundField_->setText(FundAcc::getName(fund_));
    from_ = keep(new MyDateView(cost.FROM_DATE, optional(QStringLiteral("از تاریخ")),
                                {.onlyDate = true, .showClearBtn = true}));
    to_ = keep(new MyDateView(cost.TO_DATE, optional(QStringLiteral("تا تاریخ")), {.onlyDate = true, .showClearBtn = true}));
    date_ = keep(new MyDateView(cost.DATE_TIME, QStringLiteral("تاریخ ثبت")));
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(cost.INFO);
    // The field pointers have no initial value and frame() reads all of them, so this comes after
    // the last one is set.
    refresh();
}

bool ActivityAddOrEditCost::denied() const
{
    return CostSave::denied(id());
}

QWidget* ActivityAddOrEditCost::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); },
                                    {name_, groupField_, price_, fundField_, from_, to_, date_, info_}, this,
                                    isEdit() ? QStringLiteral("ویرایش هزینه") : QStringLiteral("افزودن هزینه"),
                                    {.img = PageForm::centred(image())});
}

// The answer comes later, through onPicked. An empty choice keeps the present group; otherwise the
// first id counts, and id and name change together: picking 7 sets group_ to 7 and shows the name
// of group 7.
void ActivityAddOrEditCost::pickGroup()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = Cost_Group::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               group_ = chosen.first();
                               groupField_->setText(Cost_Group::getName(group_));
                           })}));
}

// Works like pickGroup(). The balance is not looked at here but in save(), when both fund and
// price are known.
void ActivityAddOrEditCost::pickFund()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = FundAcc::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               fund_ = chosen.first();
                               fundField_->setText(FundAcc::getName(fund_));
                           })}));
}

// Reads the fields anew at each call, so a save() repeated after the balance question takes the
// values as they stand then.
Cost_i ActivityAddOrEditCost::record() const
{
    return {.ID = id(),
            .NAME = name_->text(),
            .GROUP_ID = group_,
            .PRICE = Test::tDouble(price_->text()),
            .FROM_DATE = from_->text(),
            .TO_DATE = to_->text(),
            .PAY_FROM_ID = fund_,
            .INFO = info_->text(),
            .DATE_TIME = date_->text()};
}

void ActivityAddOrEditCost::save()
{
    const Cost_i cost = record();
    // The second argument tells whether a price was typed at all, which the number in cost.PRICE
    // need not show.
    if (const QString refused = CostSave::refusal(cost, !price_->text().isEmpty()); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    // Comes after the refusal check, so a refused cost never raises the question.
    if (askBalance_ && CostSave::fundShort(cost)) {
        MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("موجودی صندوق یا حساب بانکی انتخاب شده کافی نمیباشد."),
                                              .yes = QStringLiteral("ذخیره کن"),
                                              .yes_work = guarded([this] {
                                                  // Cleared before save() runs again, or the same
                                                  // shortage would open the dialog once more. With a
                                                  // price of 500 and a fund holding 300, the first
                                                  // save() asks and returns; agreeing runs save()
                                                  // again, which repeats the refusal check, skips the
                                                  // question and writes. Without that agreement the
                                                  // flag stays set and the next save() asks again.
                                                  askBalance_ = false;
                                                  save();
                                              })});
        return;
    }
    finish(isEdit() ? CostSave::update(cost) : CostSave::insert(cost));
}
