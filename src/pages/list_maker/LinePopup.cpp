/*
 * Builds the shared parts of the line popups and carries the edited line back to its document. A
 * derived popup places its fields in the column, and edits of watched fields reach its changed(),
 * where the line can be written and its total shown. Saving is meant to pass refused() first and
 * then commit(), which adds a new line or reports an existing one. The line is shared with the
 * document, while the document is held weakly, so each use of it checks for null.
 */
#include "pages/list_maker/LinePopup.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/list_maker/LineDocument.h"

LinePopup::LinePopup(LineDocument& document, std::shared_ptr<ListStruct> line, bool isNew)
    : document_(&document)
    , line_(std::move(line))
    , isNew_(isNew)
    , column_(new QVBoxLayout(this))
{
    setLayoutDirection(Qt::RightToLeft);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
}

QSize LinePopup::sizeHint() const
{
    // The box adds its padding: so wide, it is 500 where the window allows.
    return {kWidth - 24, QWidget::sizeHint().height()};
}

MyEditText* LinePopup::field(const QString& label, const QString& text, const PopupFieldOptions& options)
{
    // Numeric fields take at most 30 characters and text fields 2000. The watched flag is copied
    // into the handler because the options do not outlive this call.
    auto* edit = new MyEditText(text, {.alwaysShowClearBtn = !options.readOnly,
                                       .autoFocus = false,
                                       .isPrice = options.numeric,
                                       .key = options.key,
                                       .labelText = label,
                                       .max_lenght = options.numeric ? 30 : 2000,
                                       .onChanged = [this, watched = options.watched](const QString&) {
                                           if (watched)
                                               changed();
                                       },
                                       .onTap = options.onTap,
                                       .readOnly = options.readOnly,
                                       .textColor = MyColors::text_always_white(),
                                       .widget = options.shown});
    edit->setAccessibleName(label);
    return edit;
}

namespace {

QWidget* row(QWidget* first, int firstStretch, QWidget* second, int secondStretch, int spacing)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    line->addWidget(first, firstStretch);
    // Without a second widget the first one has the row to itself. A stretch of 0 for the second,
    // as beside() passes, leaves it at its own width and gives the rest to the first.
    if (second != nullptr)
        line->addWidget(second, secondStretch);
    return row;
}

} // namespace

QWidget* LinePopup::pair(QWidget* first, QWidget* second)
{
    return row(first, 1, second, 1, 4);
}

QWidget* LinePopup::beside(QWidget* wide, QWidget* small)
{
    return row(wide, 1, small, 0, 2);
}

QWidget* LinePopup::itemNameField(const QString& label, QWidget* picture, std::function<void()> onSwitch)
{
    const ListStruct& row = *line_;
    QList<QAbstractButton*> icons;
    // A line with a SKU opens the SKU's page, otherwise the product's. viewButton() may return
    // nullptr, and then the field simply has no such icon.
    const bool sku = row.sku_id > 0;
    if (QAbstractButton* view = viewButton(sku ? SKU::TABLE : Product::TABLE,
                                           sku ? row.sku_id : row.product_id, QStringLiteral("مشاهده کالا")))
        icons << view;
    if (row.haveSubProduct) {
        unitSwitch_ = iconButton(MyIcons::swap(MyColors::text_always_white(), 22), QString(), std::move(onSwitch));
        unitSwitch_->setObjectName(QStringLiteral("unitSwitch"));
        icons << unitSwitch_;
        // Called once the switch exists, since this is what gives it its tooltip; it was created
        // with an empty one.
        showUnit();
    }
    return new MyEditText(row.name, {.alwaysShowClearBtn = false,
                                     .autoFocus = false,
                                     .key = QStringLiteral("name"),
                                     .labelText = label,
                                     .left_icons = icons,
                                     .prefixIconAsWidget = picture,
                                     .readOnly = true,
                                     .textColor = MyColors::text_always_white()});
}

MyEditText* LinePopup::storeField(std::function<QString()> stock)
{
    // Reads the store from the line on each call, so the same function serves the first text and
    // the text after a pick.
    const auto text = [this, stock = std::move(stock)] { return Store::getName(line_->store_id) + (stock ? stock() : QString()); };
    // The store's name and its stock wrap in the half-wide field rather than run out of it.
    const QString first = text();
    auto* shown = new MyText(first, {.color = MyColors::text_always_white(), .height = 0});
    store_ = field(QStringLiteral("انبار - موجودی"), first,
                   {.key = QStringLiteral("store"), .readOnly = true, .watched = false, .onTap = [this, text, shown] {
                        // The store picker is a dialog of its own: this popup may close first.
                        const QPointer<LinePopup> self(this);
                        // The text function holds a bare pointer to this popup, so the check of
                        // self must stay ahead of every other use in this callback. The pick is
                        // written to the line at once; as the field is not watched, it does not
                        // run changed().
                        Store::selectPopup([self, text, shown](qint64 store) {
                            if (!self)
                                return;
                            self->line_->store_id = store;
                            self->store_->setText(text());
                            shown->setText(self->store_->text());
                        });
                    }, .shown = shown});
    return store_;
}

MyEditText* LinePopup::countField()
{
    const ListStruct& row = *line_;
    // When a count field already exists its typed text is carried over, so a number being edited
    // survives the rebuild under the other unit's label. Only the first field starts from the
    // line's stored count.
    const QString text = count_ != nullptr ? count_->text() : Formater::formater(row.count);
    count_ = field(row.isSub ? row.sub_unit : row.unit, text, {.key = QStringLiteral("count"), .numeric = true});
    return count_;
}

QHBoxLayout* LinePopup::countRow(QWidget* other)
{
    // The row is kept as a member because showUnit() later swaps the count field inside it; it
    // must be set before the first countField() is stored.
    countRow_ = new QHBoxLayout;
    countRow_->setContentsMargins(0, 0, 0, 0);
    countRow_->setSpacing(4);
    countRow_->addWidget(countField(), 1);
    countRow_->addWidget(other, 1);
    return countRow_;
}

bool LinePopup::flipUnit()
{
    ListStruct& row = *line_;
    if (!row.haveSubProduct || document_ == nullptr)
        return false;
    const ListMakerState& state = *document_;
    // The flag is turned first because the price column, the history price and the label below all
    // depend on it. The fee is overwritten with the catalogue's price for the new unit, so a typed
    // fee is lost. Only the count field is rebuilt here; a popup that shows the fee has to refresh
    // that field itself after a true result.
    row.isSub = !row.isSub;
    row.selectedPriceColumName = state.startColumn(row.isSub);
    row.fee = Product::getPrice(row.product_id, row.selectedPriceColumName);
    state.loadHistoryPrice(row);
    showUnit();
    return true;
}

void LinePopup::showUnit()
{
    if (count_ != nullptr) {
        // The old field is remembered first, since countField() reads its text and then points
        // count_ at the new one. It is deleted later rather than at once, so that events still
        // under way for it can finish.
        QWidget* old = count_;
        countRow_->replaceWidget(old, countField());
        old->deleteLater();
    }
    if (unitSwitch_ != nullptr)
        unitSwitch_->setToolTip(line_->isSub ? QStringLiteral("تغییر به واحد اصلی") : QStringLiteral("تغییر به واحد فرعی"));
}

void LinePopup::addSum()
{
    // Must run before showSum(), which writes to this label without checking that it exists.
    sum_ = addText(QString());
    // The total may start empty: its line is kept, so the dialog keeps its size when it shows.
    sum_->setMinimumHeight(int(sum_->fontMetrics().lineSpacing() * 1.5) + 8);
}

MyText* LinePopup::addText(const QString& text, qreal size)
{
    auto* shown = new MyText(text, {.color = MyColors::text_always_white(), .size = size});
    shown->setContentsMargins(8, 4, 8, 4);
    column_->addWidget(shown);
    return shown;
}

QAbstractButton* LinePopup::iconButton(const QIcon& icon, const QString& tip, std::function<void()> onTap)
{
    auto* button = new MyIconButtonSmall(std::move(onTap), icon);
    button->setToolTip(tip);
    button->setIconSize(QSize(22, 22));
    return button;
}

QAbstractButton* LinePopup::viewButton(const QString& table, qint64 id, const QString& tip)
{
    // A table without a registered page yields an empty function, and an id below 1 is no stored
    // record; both give nullptr, which the caller must expect.
    const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(table);
    if (!open || id < 1)
        return nullptr;
    return iconButton(MyIcons::visibility(MyColors::text_always_white(), 22), tip, [open, id] { Common::openActivity(open(id)); });
}

QWidget* LinePopup::buttons(const QString& addCaption, std::function<void()> onSave)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 0);
    line->setSpacing(8);
    line->addStretch(1);
    line->addWidget(new MyBtn(std::move(onSave), isNew_ ? addCaption : QStringLiteral("ذخیره"),
                              {.icon = MyIcons::save(MyColors::color_primary_dark()), .key = QStringLiteral("save"), .type = 3}));
    // A new line is not in the list yet, so there is nothing to remove and the button is left out.
    if (!isNew_) {
        line->addWidget(new MyBtn([this] { removeLine(); }, QStringLiteral("حذف ردیف"),
                                  {.icon = MyIcons::remove(MyColors::red()), .text_color = MyColors::red(), .type = 6}));
    }
    line->addStretch(1);
    return row;
}

void LinePopup::showSum(const QString& text, bool fine)
{
    // The text is kept because refused() shows it again as the reason for stopping.
    sumText_ = text;
    sum_->setText(text);
    sum_->setColor(fine ? MyColors::text_always_white() : MyColors::red());
}

double LinePopup::showRowSum()
{
    // With the document gone the total counts as 0, which shows as an empty text just like a real
    // 0. A negative total puts the message in place of the amount, in red.
    const double total = document_ != nullptr ? document_->rowSum(*line_) : 0;
    QString text;
    if (total > 0)
        text = QStringLiteral("جمع ردیف: ") + Formater::formater(total);
    else if (total < 0)
        text = QStringLiteral("جمع ردیف نمیتواند منفی باشد");
    showSum(text, total > 0);
    return total;
}

bool LinePopup::refused()
{
    if (document_ == nullptr) {
        close();
        return true;
    }
    // The total is computed anew, but the message repeats the text last shown, so the popup must
    // have updated its sum after the last edit. A total of 0 is let through.
    if (document_->rowSum(*line_) < 0) {
        MyPopup::message(S::attention(), {.desc = sumText_});
        return true;
    }
    return false;
}

QString LinePopup::currencySuffix()
{
    return QStringLiteral(" (") + G::currency() + QStringLiteral(") ");
}

void LinePopup::present()
{
    box_ = MyPopup::custom(nullptr, this, {.maxWidth = kWidth});
}

void LinePopup::close()
{
    MyPopup::close(box_);
}

void LinePopup::commit()
{
    // Does not check the total; that is the part of refused(). If the document has gone, the
    // dialog closes and nothing is told.
    if (document_ != nullptr) {
        if (isNew_)
            document_->addLine(line_);
        else
            document_->changeLine(line_);
    }
    close();
}

void LinePopup::lineEdited()
{
    // A new line is skipped because the document does not hold it until commit().
    if (document_ != nullptr && !isNew_)
        document_->changeLine(line_);
}

void LinePopup::removeLine()
{
    if (document_ != nullptr)
        document_->removeLine(line_);
    close();
}
