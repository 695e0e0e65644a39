#include "pages/money/FundMoveEditor.h"

#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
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
#include "pages/pickers/ActivitySelect.h"

namespace {

constexpr int kPictureSize = 100;

} // namespace

FundMoveEditor::FundMoveEditor(qint64 id, qint64 fund, const FundMoveSave& saver, FundMoveTexts texts, QWidget* parent)
    : Activity(parent)
    , id_(id)
    , fund_(fund)
    , edit_(id > 0)
    , saver_(saver)
    , texts_(std::move(texts))
    , form_(body())
{
    // A picture cropped for an earlier page must not be stored with this record.
    MyCrop2::clearCropFile();
    FundMove_i row{.DATE_TIME = MyDate::currentDateTime()};
    if (edit_) {
        row = saver_.stored(id_);
        fund_ = row.FUND_ACC_ID;
        pairFund_ = saver_.pairFund(row);
    }
    own_ = form_.field(texts_.ownLabel, {.autoFocus = false, .prefixIconData = MyIcons::bank(Qt::black, 20), .readOnly = true});
    own_->setText(FundAcc::getName(fund_));
    price_ = form_.field(texts_.priceLabel + G::currencyParantez(),
                         {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    if (edit_)
        price_->setText(Formater::formater(row.PRICE));
    pair_ = form_.field(texts_.pairLabel, {.autoFocus = false,
                                           .onTap = [this] { pickPairFund(); },
                                           .prefixIconData = MyIcons::bank(Qt::black, 20),
                                           .readOnly = true});
    pair_->setText(pairFund_ > 0 ? FundAcc::getName(pairFund_) : QString());
    date_ = keep(new MyDateView(row.DATE_TIME, texts_.dateLabel));
    info_ = form_.field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(row.INFO);
    img_ = keep(new MyImageView(Img::imagePath(texts_.imagePrefix, id_), {.edit_mode = true, .size = kPictureSize}));
    refresh();
}

bool FundMoveEditor::denied() const
{
    return saver_.denied(id_);
}

QWidget* FundMoveEditor::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); }, {own_, price_, pair_, date_, info_}, this,
                                    edit_ ? texts_.editTitle : texts_.addTitle, {.img = PageForm::centred(img_)});
}

void FundMoveEditor::pickPairFund()
{
    ActivitySelect::select(guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               pairFund_ = chosen.first();
                               pair_->setText(FundAcc::getName(pairFund_));
                               draw();
                           }),
                           FundAcc::TABLE, {.hide_ids = {fund_}});
}

FundMove_i FundMoveEditor::record() const
{
    return {.ID = id_,
            .FUND_ACC_ID = fund_,
            .PRICE = Test::tDouble(price_->text()),
            .INFO = info_->text(),
            .DATE_TIME = date_->text()};
}

void FundMoveEditor::save()
{
    const FundMove_i move = record();
    if (const QString refused = saver_.refusal(move); !refused.isEmpty()) {
        MyPopup::message(refused);
        return;
    }
    const SaveResult saved = edit_ ? saver_.update(move, pairFund_) : saver_.insert(move, pairFund_);
    if (!saved.ok()) {
        MyPopup::message(saved.title, {.desc = saved.text});
        return;
    }
    Img::saveImage(img_->pick(), texts_.imagePrefix, saved.id);
    const bool added = !edit_;
    const QString table = texts_.table;
    close();
    if (added)
        Tables::showChangePopup(table, saved.id);
}

void FundMoveEditor::close()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
