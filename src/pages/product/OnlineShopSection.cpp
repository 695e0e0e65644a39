/*
 * Holds the state of the online shop part of an item form and builds its widgets. load fills the
 * flag, the fields and the feature pairs from stored values, section lays them out, and the
 * header's fill writes them to a record. Adding or removing a pair changes the list and then calls
 * the redraw callback, which is expected to draw the form, and with it the section, again. The
 * tick box only sets the flag, without a redraw.
 */
#include "pages/product/OnlineShopSection.h"

#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/PageForm.h"
#include "kit/TintedIcon.h"
#include "pages/product/ProductUi.h"

namespace {

QWidget* titledRule(const QString& title)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 12, 8, 4);
    const auto rule = [] {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:%1;").arg(MyColors::hint().name()));
        return line;
    };
    row->addWidget(rule(), 1);
    row->addWidget(new MyText(title, {.bold = true, .height = 0}));
    row->addWidget(rule(), 1);
    return box;
}

QWidget* helpText()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 8, 0);
    auto* icon = new QLabel;
    icon->setPixmap(TintedIcon::pixmap(MyIcons::info(Qt::black), MyColors::text_gray(), 18));
    row->addWidget(icon, 0, Qt::AlignTop);
    // A right-to-left line that ends in a blank is clipped at its start: the first line
    // is shown without its closing blank.
    const QString first = QStringLiteral("در قسمت پایین میتوانید برای کالا ویژگی و مقدار ویژگی وارد کنید. برای مثال: ");
    row->addWidget(new MyText(first.trimmed() + QStringLiteral("\nجنس بدنه : پلاستیک\nقدرت موتور : ۸۰۰ وات\n..."),
                              {.color = MyColors::text_gray(), .size = 12}),
                   1);
    return box;
}

} // namespace

// The connection's context is the field, not this object, while the lambda holds this. The section
// must therefore stay at its address for as long as the field can be edited.
OnlineShopSection::OnlineShopSection(PageForm& form, std::function<void()> redraw)
    : redraw_(std::move(redraw))
    , edtOnlineInfo_(form.field(QStringLiteral("معرفی کالا"), {.autoFocus = false, .max_lenght = 2500, .max_line = 2}))
    , edtOnlineOff_(form.field(QStringLiteral("درصد تخفیف در آنلاین شاپ"),
                               {.autoFocus = false, .isPrice = true, .max_lenght = 2, .showCalculator = false}))
    , edtKey_(form.field(QStringLiteral("ویژگی"), {.autoFocus = false}))
    , edtValue_(form.field(QStringLiteral("مقدار"), {.autoFocus = false}))
{
    // The price after the discount follows each keystroke.
    QObject::connect(edtOnlineOff_, &QLineEdit::textEdited, edtOnlineOff_, [this] { redraw_(); });
}

void OnlineShopSection::load(qint64 isOnline, const QString& info, const QString& off, const QString& keyValues)
{
    // Only the stored value 1 turns the flag on; any other number turns it off.
    online_ = isOnline == 1;
    edtOnlineInfo_->setText(info);
    // setText does not raise textEdited, so loading starts no redraw by itself.
    edtOnlineOff_->setText(off);
    pairs_ = Product::convertStringToKeyValue(keyValues);
}

// Subtracts the percentage through Common's arithmetic: 200000 at 15 gives 200000 × 15 = 3000000,
// divided by 100 is 30000, which leaves 170000. A percentage of 0 or less returns 0, which section
// takes as nothing to show.
double OnlineShopSection::discounted(double sellPrice, double percent)
{
    if (percent <= 0)
        return 0;
    return Common::sum({sellPrice, -Common::devide(Common::multiply(sellPrice, percent), 100)});
}

// The edit fields are the same objects at each call, while the tick box, notes, chips and button
// are new. The fields must therefore be moved out of the former drawing before it is deleted.
QWidget* OnlineShopSection::section(double sellPrice)
{
    QList<QWidget*> children;
    children.append(ProductUi::checkBox(online_, [this](bool value) { online_ = value; },
                                        QStringLiteral("کالا در آنلاین شاپ نمایش داده شود.")));
    children.append(edtOnlineInfo_);
    children.append(edtOnlineOff_);
    const double reduced = discounted(sellPrice, Test::tDouble(edtOnlineOff_->text()));
    if (reduced != 0) {
        children.append(ProductUi::note(QStringLiteral("قیمت فروش بعد از کسر تخفیف: ") + Formater::formater(reduced)
                                        + u' ' + G::currency()));
    }
    children.append(titledRule(QStringLiteral("ویژگیها")));
    children.append(helpText());
    QList<QWidget*> chips;
    // Each chip remembers its position in the list. That holds only until the list changes, which
    // is why removePair redraws and so replaces the chips with newly numbered ones.
    for (qsizetype i = 0; i < pairs_.size(); ++i) {
        const KeyValue& pair = pairs_.at(i);
        chips.append(new MyTag(pair.key + QStringLiteral(" : ") + pair.value.toString(),
                               {.onCloseIconPressed = [this, i] { removePair(i); }}));
    }
    if (!chips.isEmpty())
        children.append(MyWrap::row(chips, {.margin = 6}));
    children.append(ProductUi::row({edtKey_, edtValue_}));
    children.append(ProductUi::centred(new MyBtn([this] { addPair(); }, QStringLiteral("افزودن"),
                                                 {.icon = MyIcons::add(MyColors::text_black(), 18),
                                                  .key = QStringLiteral("addPair"),
                                                  .type = 4})));
    return new MyExpandLayout(children, QStringLiteral("آنلاین شاپ"));
}

void OnlineShopSection::addPair()
{
    // Double quotes are dropped before the empty check, so a text made up of quotes alone is
    // turned down as empty.
    const QString key = edtKey_->text().remove(u'"');
    const QString value = edtValue_->text().remove(u'"');
    if (key.isEmpty() || value.isEmpty()) {
        ProductUi::attention(QStringLiteral("ویژگی یا مقدار نمیتواند خالی باشد."));
        return;
    }
    const QString illegal = Common::findIllegalChars(value);
    if (!illegal.isEmpty()) {
        // The # in the message is a placeholder for the characters found in the value.
        ProductUi::attention(QStringLiteral("متن نمیتواند شامل کاراکتر # باشد.").replace(u'#', illegal));
        return;
    }
    pairs_.append({Common::clearString(key), Common::clearString(value)});
    edtKey_->clear();
    edtValue_->clear();
    // Comes last, so that the new drawing shows the added chip and the emptied fields.
    redraw_();
}

void OnlineShopSection::removePair(qsizetype index)
{
    // An index outside the list is ignored, without a redraw.
    if (index < 0 || index >= pairs_.size())
        return;
    pairs_.removeAt(index);
    redraw_();
}

// One object per pair keeps the order and lets a key appear twice, which a single object could
// not: color/red and color/blue become [{"color":"red"},{"color":"blue"}]. An empty list becomes
// [].
QString OnlineShopSection::encodePairs(const QList<KeyValue>& pairs)
{
    QJsonArray array;
    for (const KeyValue& pair : pairs)
        array.append(QJsonObject{{pair.key, pair.value.toString()}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

double OnlineShopSection::offPercent() const
{
    return Test::tDouble(edtOnlineOff_->text());
}

QString OnlineShopSection::info() const
{
    return edtOnlineInfo_->text();
}
