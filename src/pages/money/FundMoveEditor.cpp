/*
 * Runs the form that adds or edits one deposit or withdrawal. The constructor creates the inputs
 * and fills them from the stored row or, for a new record, with the current time. The two fund
 * fields display names only, while the ids that get saved live in fund_ and pairFund_. save()
 * collects the inputs through record(), lets the saver refuse them, and then inserts or updates.
 */
#include "pages/money/FundMoveEditor.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyImageView.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"

FundMoveEditor::FundMoveEditor(qint64 id, qint64 fund, const FundMoveSave& saver, FundMoveTexts texts, QWidget* parent)
    : RecordEditor(texts.table, texts.imagePrefix, id, parent)
    , fund_(fund)
    , saver_(saver)
    , texts_(std::move(texts))
{
    FundMove_i row{.DATE_TIME = MyDate::currentDateTime()};
    if (isEdit()) {
        row = saver_.stored(id);
        // The row menu and the view page open an edit with 0 as the fund, so the real one must
        // come from the row before own_ is filled and the record is saved.
        fund_ = row.FUND_ACC_ID;
        pairFund_ = saver_.pairFund(row);
    }
    own_ = form().field(texts_.ownLabel, {.autoFocus = false, .prefixIconData = MyIcons::bank(Qt::black, 20), .readOnly = true});
    own_->setText(FundAcc::getName(fund_));
    price_ = form().field(texts_.priceLabel + G::currencyParantez(),
                         {.autoFocus = false, .isPrice = true, .max_lenght = 0, .prefixIconData = MyIcons::wallet()});
    // A new record leaves the price blank instead of showing a formatted zero that the user would
    // have to delete.
    if (isEdit())
        price_->setText(Formater::formater(row.PRICE));
    pair_ = form().field(texts_.pairLabel, {.autoFocus = false,
                                           .onTap = [this] { pickPairFund(); },
                                           .prefixIconData = MyIcons::bank(Qt::black, 20),
                                           .readOnly = true});
    // Without a second fund pairFund_ is 0, which shows as an empty field.
    pair_->setText(pairFund_ > 0 ? FundAcc::getName(pairFund_) : QString());
    date_ = keep(new MyDateView(row.DATE_TIME, texts_.dateLabel));
    info_ = form().field(S::more_info(), {.autoFocus = false, .max_lenght = 1000});
    info_->setText(row.INFO);
    refresh();
}

bool FundMoveEditor::denied() const
{
    return saver_.denied(id());
}

QWidget* FundMoveEditor::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); }, {own_, price_, pair_, date_, info_}, this,
                                    isEdit() ? texts_.editTitle : texts_.addTitle, {.img = PageForm::centred(image())});
}

void FundMoveEditor::pickPairFund()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = FundAcc::TABLE, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               if (chosen.isEmpty())
                                   return;
                               // Just the first id counts: a choice of 7 and 9 sets fund 7. The id
                               // and the displayed name change together, since save() reads the id
                               // and the user sees the name.
                               pairFund_ = chosen.first();
                               pair_->setText(FundAcc::getName(pairFund_));
                               draw();
                           }), .hide_ids = {fund_}}));
}

FundMove_i FundMoveEditor::record() const
{
    // The second fund is not part of the row; save() passes it to the saver separately.
    return {.ID = id(),
            .FUND_ACC_ID = fund_,
            .PRICE = Test::tDouble(price_->text()),
            .INFO = info_->text(),
            .DATE_TIME = date_->text()};
}

void FundMoveEditor::save()
{
    const FundMove_i move = record();
    // A non-empty text is the reason for refusing. Returning here keeps the page and its inputs,
    // so the user can correct them.
    if (const QString refused = saver_.refusal(move); !refused.isEmpty()) {
        MyPopup::message(refused);
        return;
    }
    finish(isEdit() ? saver_.update(move, pairFund_) : saver_.insert(move, pairFund_));
}
