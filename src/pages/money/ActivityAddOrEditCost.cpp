#include "pages/money/ActivityAddOrEditCost.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/money/CostSave.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "data/utils/Img.h"
#include "kit/MyCrop2.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

namespace {

constexpr int kPictureSize = 100;

QString optional(const QString& label)
{
    return label + Test::small(QStringLiteral(" (اختیاری) "));
}

} // namespace

ActivityAddOrEditCost::ActivityAddOrEditCost(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , edit_(id > 0)
    , form_(body())
{
    // A picture cropped for an earlier page must not be stored with this cost.
    MyCrop2::clearCropFile();
    Cost_i cost{.PAY_FROM_ID = FundAcc::getDefId(), .DATE_TIME = MyDate::currentDateTime()};
    if (edit_)
        cost = Cost::getInstance(id_);
    group_ = cost.GROUP_ID;
    fund_ = cost.PAY_FROM_ID;
    name_ = form_.field(QStringLiteral("عنوان هزینه"), {.prefixIconData = MyIcons::sale_tag(Qt::black)});
    name_->setText(cost.NAME);
    groupField_ = form_.field(QStringLiteral("گروه هزینه"), {.autoFocus = false,
                                                            .onTap = [this] { pickGroup(); },
                                                            .prefixIconData = MyIcons::list(Qt::black, 20),
                                                            .readOnly = true});
    groupField_->setText(Cost_Group::getName(group_));
    price_ = form_.field(QStringLiteral("مبلغ هزینه"),
                         {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    if (edit_)
        price_->setText(Formater::formater(cost.PRICE));
    fundField_ = form_.field(QStringLiteral("برداشت از صندوق یا حساب بانکی"),
                             {.autoFocus = false,
                              .onTap = [this] { pickFund(); },
                              .prefixIconData = MyIcons::bank(Qt::black, 20),
                              .readOnly = true});
    fundField_->setText(FundAcc::getName(fund_));
    from_ = keep(new MyDateView(cost.FROM_DATE, optional(QStringLiteral("از تاریخ")),
                                {.onlyDate = true, .showClearBtn = true}));
    to_ = keep(new MyDateView(cost.TO_DATE, optional(QStringLiteral("تا تاریخ")), {.onlyDate = true, .showClearBtn = true}));
    date_ = keep(new MyDateView(cost.DATE_TIME, QStringLiteral("تاریخ ثبت")));
    info_ = form_.field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(cost.INFO);
    img_ = keep(new MyImageView(Img::imagePath(Cost::preImageName, id_), {.edit_mode = true, .size = kPictureSize}));
    refresh();
}

bool ActivityAddOrEditCost::denied() const
{
    return CostSave::denied(id_);
}

QWidget* ActivityAddOrEditCost::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); },
                                    {name_, groupField_, price_, fundField_, from_, to_, date_, info_}, this,
                                    edit_ ? QStringLiteral("ویرایش هزینه") : QStringLiteral("افزودن هزینه"),
                                    {.img = PageForm::centred(img_)});
}

void ActivityAddOrEditCost::pickGroup()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = Cost_Group::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               group_ = chosen.first();
                               groupField_->setText(Cost_Group::getName(group_));
                           })}));
}

void ActivityAddOrEditCost::pickFund()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = FundAcc::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               fund_ = chosen.first();
                               fundField_->setText(FundAcc::getName(fund_));
                           })}));
}

Cost_i ActivityAddOrEditCost::record() const
{
    return {.ID = id_,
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
    if (const QString refused = CostSave::refusal(cost, !price_->text().isEmpty()); !refused.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = refused});
        return;
    }
    if (askBalance_ && CostSave::fundShort(cost)) {
        MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("موجودی صندوق یا حساب بانکی انتخاب شده کافی نمیباشد."),
                                              .yes = QStringLiteral("ذخیره کن"),
                                              .yes_work = guarded([this] {
                                                  askBalance_ = false;
                                                  save();
                                              })});
        return;
    }
    const SaveResult saved = edit_ ? CostSave::update(cost) : CostSave::insert(cost);
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    Img::saveImage(img_->pick(), Cost::preImageName, saved.id);
    const bool added = !edit_;
    close();
    if (added)
        Tables::showChangePopup(Cost::TABLE, saved.id);
}

void ActivityAddOrEditCost::close()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
