/*
 * Shows a dialog whose controls write straight to the preferences, with no save step.
 * SettingsDialog builds its rows from the stored values; a control stores its new value and queues
 * a redraw, and draw() then reads everything back. Picking the default buyer leaves this cycle:
 * the dialog closes, the picker page stores the choice, and a fresh dialog is opened afterwards.
 * The static functions at the end build the preference names and hold the quick-panel switch, so
 * pages and dialog can share the same keys.
 */
#include "pages/invoice/BuySellSettingsPopup.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "core/Common.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/person/Person.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"

namespace {

// The two values kept under defSellPricePref(). Only the second is compared for when reading, so
// any other stored text shows the first price as chosen.
const QString kSellPrice = QStringLiteral("sell_price");
const QString kSellPrice2 = QStringLiteral("sell_price2");

MyText* whiteText(const QString& text)
{
    auto* label = new MyText(text, {.color = MyColors::text_always_white(), .size = 13});
    label->setWordWrap(true);
    return label;
}

// One item of the dialog, in a box of its own with curved corners.
QFrame* itemBox(QVBoxLayout*& column)
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("settingsItem"));
    // The rule is tied to the object name, so the background and the corners stay on the box; a
    // bare rule would be inherited by the labels and controls inside it.
    box->setStyleSheet(QStringLiteral("#settingsItem { background: rgba(255, 255, 255, 24); border-radius: 12px; }"));
    // Handed back through the reference parameter for the caller to fill; the box owns the layout.
    column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    return box;
}

QWidget* checkItem(const QString& caption, bool value, std::function<void(bool)> onChanged)
{
    QVBoxLayout* column = nullptr;
    QFrame* box = itemBox(column);
    column->addWidget(new MyCheckBox(value, std::move(onChanged),
                                     {.title = caption,
                                      .color = MyColors::text_always_white(),
                                      .checkColor = MyColors::color_attention()}));
    return box;
}

QWidget* labelled(const QString& label, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(whiteText(label));
    layout->addWidget(control);
    // The stretch takes up the spare width, which keeps the control next to its label.
    layout->addStretch(1);
    return row;
}

// Flags are stored as text. The code that reads them looks for 1, so both sides have to keep to
// this pair of values.
void storeFlag(const QString& name, bool on)
{
    MyPreferences::setString(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// The dialog: its content is drawn again from the preferences after every change.
class SettingsDialog : public QObject {
public:
    explicit SettingsDialog(const BuySellSettingsOptions& options)
        : options_(options)
    {
        auto* content = new QWidget;
        column_ = new QVBoxLayout(content);
        column_->setContentsMargins(0, 4, 0, 0);
        column_->setSpacing(8);
        const QString title = options_.buy ? QStringLiteral("تنظیمات صفحه خرید جدید") : QStringLiteral("تنظیمات صفحه فروش جدید");
        // The dialog's state goes with its content.
        setParent(content);
        // Runs before the popup is made, so the content already has its rows when it is handed
        // over.
        draw();
        box_ = MyPopup::custom(MyPopup::titleRow(MyIcons::settings(MyColors::color_primary_dark(), 15), title, 12, 17),
                               content);
    }

private:
    // Throws all rows away and builds them anew from the preferences. It deletes widgets on the
    // spot, so it must not be called directly from a control's own callback; those go through
    // redrawLater().
    void draw()
    {
        // takeAt() gives up only the layout item, so the widget it holds has to be deleted
        // separately or it would stay visible in the content.
        while (QLayoutItem* item = column_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // A default buyer and a default sell price only concern sales, so the purchase dialog
        // starts with the price update switch.
        if (!options_.buy) {
            column_->addWidget(defaultBuyer());
            column_->addWidget(defaultPrice());
        }
        // The name contains the logged-in user and is captured by value below, so the switch
        // writes to the same preference it was drawn from.
        const QString update = BuySellSettingsPopup::updatePricePref(options_.buy);
        const QString caption = options_.buy ? QStringLiteral("بروزرسانی قیمت خرید کالاها و خدمات بعد از ذخیره")
                                             : QStringLiteral("بروزرسانی قیمت فروش کالاها و خدمات بعد از ذخیره");
        column_->addWidget(checkItem(caption, Test::tInt(MyPreferences::getString(update)) == 1, [this, update](bool on) {
            storeFlag(update, on);
            redrawLater();
        }));
        // The limit is inclusive: a page 700 wide gets the switch, one of 699 does not.
        if (options_.screenWidth >= 700) {
            column_->addWidget(checkItem(QStringLiteral("نمایش لیست دسترسی سریع کالا"), BuySellSettingsPopup::speedPanelOn(),
                                         [this](bool on) {
                                             BuySellSettingsPopup::setSpeedPanel(on);
                                             redrawLater();
                                             // Called after the new value is stored, so a page
                                             // that asks speedPanelOn() while redrawing gets the
                                             // new answer. The callback is optional, hence the
                                             // test.
                                             if (options_.onPanelChanged)
                                                 options_.onPanelChanged();
                                         }));
        }
    }

    QWidget* defaultBuyer()
    {
        QVBoxLayout* column = nullptr;
        QFrame* box = itemBox(column);
        column->addWidget(whiteText(
            QStringLiteral("در صفحه ثبت فروش، بصورت پیشفرض شخص انتخاب شده بعنوان خریدار نمایش داده خواهد شد.")));
        column->addSpacing(8);
        // 0 stands for no default buyer. A stored 42 shows that person's name and the remove
        // button; a stored 0 shows the prompt to choose and no remove button.
        const qint64 buyer = Test::tInt(MyPreferences::getString(BuySellSettingsPopup::defBuyerPref()));
        const QString name = buyer != 0 ? Test::bold(Person::getName(buyer)) : QStringLiteral("انتخاب کنید");
        column->addWidget(labelled(QStringLiteral("خریدار پیشفرض: "),
                                   new MyBtn([this] { pickBuyer(); }, name, {.key = QStringLiteral("defBuyer"), .type = 3})));
        if (buyer != 0) {
            column->addWidget(new MyBtn(
                [this] {
                    // Clearing writes 0 instead of deleting the entry, which the next draw reads
                    // as no buyer.
                    MyPreferences::setString(BuySellSettingsPopup::defBuyerPref(), QStringLiteral("0"));
                    redrawLater();
                },
                Test::bold(QStringLiteral("حذف خریدار پیشفرض")),
                {.key = QStringLiteral("removeDefBuyer"), .text_color = MyColors::red(), .type = 6}));
        }
        return box;
    }

    QWidget* defaultPrice()
    {
        QVBoxLayout* column = nullptr;
        QFrame* box = itemBox(column);
        column->addWidget(whiteText(
            QStringLiteral("برای هر کالا ۲ قیمت فروش میتوانید تعیین کنید. برای مثال یک قیمت برای فروش خرده و یک قیمت عمده.\n"
                           "از این قسمت میتوانید تعیین کنید کدام قیمت بصورت پیش فرض در زمان ثبت فروش اعمال شود.")));
        column->addSpacing(8);
        // The default value makes the first price the selected segment for a user who has not
        // chosen yet.
        const QString stored = MyPreferences::getString(BuySellSettingsPopup::defSellPricePref(), {.def_value = kSellPrice});
        auto* choice = new MySegmented({{QStringLiteral("قیمت فروش اول"), 0}, {QStringLiteral("قیمت فروش دوم"), 1}},
                                       stored == kSellPrice2 ? 1 : 0, [this](int value) {
                                           MyPreferences::setString(BuySellSettingsPopup::defSellPricePref(),
                                                                    value == 1 ? kSellPrice2 : kSellPrice);
                                           redrawLater();
                                       });
        choice->setObjectName(QStringLiteral("defSellPrice"));
        column->addWidget(labelled(QStringLiteral("قیمت فروش پیشفرض: "), choice));
        return box;
    }

    // The person picker stands over the pages, below the dialog layer: the dialog steps
    // aside while it is open and comes back when it closes.
    void pickBuyer()
    {
        // Tested before the dialog is closed, so without a registered picker the dialog simply
        // stays open.
        const auto& page = MyNavi::knownPages().select;
        if (!page)
            return;
        // The dialog, and this with it, goes here.
        const BuySellSettingsOptions options = options_;
        // No member may be used after this call, which is why options was copied to a local and
        // the callbacks below do not capture this.
        MyPopup::close(box_);
        // Only the first picked person is kept, and an empty choice leaves the stored buyer as it
        // was.
        QWidget* picker = page({.kind = QStringLiteral("person"), .onPicked = [](const QList<qint64>& choice) {
                                    if (!choice.isEmpty())
                                        MyPreferences::setString(BuySellSettingsPopup::defBuyerPref(),
                                                                 QString::number(choice.first()));
                                }});
        // After the choice has been stored, which the picker hands over once it is gone.
        Common::openActivity(picker, [options] {
            // Queued on the application object because this dialog no longer exists; the new one
            // is opened in a later turn of the event loop.
            QMetaObject::invokeMethod(qApp, [options] { BuySellSettingsPopup::open(options); }, Qt::QueuedConnection);
        });
    }

    // A change is told from inside the control that made it: that control goes only later.
    void redrawLater()
    {
        // With this as the context object, a redraw still waiting when the dialog is destroyed is
        // dropped instead of running on a dead object.
        QMetaObject::invokeMethod(this, [this] { draw(); }, Qt::QueuedConnection);
    }

    BuySellSettingsOptions options_;
    // A guarded pointer, which turns null by itself if the popup is destroyed by other means than
    // pickBuyer().
    QPointer<QWidget> box_;
    QVBoxLayout* column_ = nullptr;
};

} // namespace

void BuySellSettingsPopup::open(const BuySellSettingsOptions& options)
{
    // The pointer is not kept: the constructor makes the object a child of its content widget,
    // which deletes it.
    new SettingsDialog(options);
}

// The suffix follows the user name without a separator: user1 gives user1update_buy_price for
// purchases. The name is built on each call, so it follows a change of login.
QString BuySellSettingsPopup::updatePricePref(bool buy)
{
    return Login::getLoginUserName() + (buy ? QStringLiteral("update_buy_price") : QStringLiteral("update_sell_price"));
}

QString BuySellSettingsPopup::defBuyerPref()
{
    return Login::getLoginUserName() + QStringLiteral("def_buyer_id");
}

QString BuySellSettingsPopup::defSellPricePref()
{
    return Login::getLoginUserName() + QStringLiteral("def_sell_price");
}

bool BuySellSettingsPopup::speedPanelOn()
{
    // Anything but an exact 1 counts as off.
    return MyPreferences::getString(SPEED_PANEL_PREF) == u"1";
}

void BuySellSettingsPopup::setSpeedPanel(bool on)
{
    storeFlag(SPEED_PANEL_PREF, on);
}
