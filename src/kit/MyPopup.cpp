/*
 * Builds the program's dialogs and hands them to MyNavi for showing. Most of the ready-made
 * messages go through dialogAlert, which puts a title row, a description and one or two buttons
 * into a PopupBox, while listAlert fills the box with tappable rows. The boxes made here end in
 * present(), which shows the box or deletes it when there is no window. Nothing waits for an
 * answer: button handlers hold a guarded pointer to the box and run the caller's actions later.
 */
#include "kit/MyPopup.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "kit/MyIcons.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"
#include "kit/PopupParts.h"
#include "kit/TintedIcon.h"
#include "core/S.h"
#include "kit/MyColors.h"

using namespace PopupParts;

void MyPopup::mobileNumberIncorrect()
{
    message(S::error(), {.desc = QStringLiteral("شماره موبایل وارد شده صحیح نمیباشد.\nبرای مثال: 09123456789")});
}

QWidget* MyPopup::titleBadge(const QIcon& icon, int radius)
{
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const int side = radius * 2;
    // The picture is allocated in device pixels but drawn in logical ones. With radius 12 and a
    // ratio of 2 it is 48 pixels wide, and the circle is still drawn as 24.
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed to the label.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MyColors::color_attention());
        painter.drawEllipse(QRectF(0, 0, side, side));
        if (!icon.isNull()) {
            constexpr int iconSize = 15;
            const QPixmap glyph = TintedIcon::pixmap(icon, MyColors::color_primary_dark(), iconSize);
            const qreal offset = (side - iconSize) / 2.0;
            painter.drawPixmap(QRectF(offset, offset, iconSize, iconSize), glyph, glyph.rect());
        }
    }
    auto* badge = new QLabel;
    badge->setFixedSize(side, side);
    badge->setPixmap(picture);
    return badge;
}

QWidget* MyPopup::titleRow(const QIcon& icon, const QString& title, int radius, int size)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    MyText* text = whiteText(title, size, true);
    // A long title wraps; the badge stays beside its first line.
    const qreal firstLine = QFontMetricsF(text->font()).height() * text->options().height;
    auto* badge = new QVBoxLayout;
    // Pushes the badge down by half of what the first line is taller than it: a line of 30 with
    // radius 12 gives (30 - 24) / 2 = 3. A line shorter than the badge gives 0, as a margin must
    // not be negative here.
    badge->setContentsMargins(0, std::max(0, qRound((firstLine - 2 * radius) / 2)), 0, 0);
    badge->addWidget(titleBadge(icon, radius));
    badge->addStretch();
    layout->addLayout(badge);
    layout->addWidget(text, 1);
    return row;
}

// Takes the box over. Without a window it is deleted at once, and its title row and content with
// it, so a caller must not touch a plain pointer to it afterwards.
void MyPopup::present(PopupBox* box, bool dismissible)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr) {
        qWarning() << "MyPopup: no window to show a dialog in";
        delete box;
        return;
    }
    navi->showDialog(box, {.dismissible = dismissible});
}

QWidget* MyPopup::custom(QWidget* titleRow, QWidget* content, CustomDialogOptions options)
{
    auto* box = new PopupBox(titleRow, content);
    if (options.maxWidth > 0)
        box->setMaximumWidth(options.maxWidth);
    // present() may delete the box; the guarded pointer then reads as null, and that is what the
    // caller gets back.
    const QPointer<PopupBox> shown(box);
    present(box, options.dismissible);
    return shown;
}

void MyPopup::close(QWidget* dialog)
{
    if (dialog != nullptr && MyNavi::navi() != nullptr)
        MyNavi::navi()->closeDialog(dialog);
}

void MyPopup::dialogAlert(const QString& title, DialogAlertOptions options)
{
    const QString yes = options.yes.isEmpty() ? S::yes() : options.yes;
    const QString no = options.no.isEmpty() ? S::no() : options.no;
    const bool closeFirst = options.closePopupAfterClick;

    QVBoxLayout* layout = nullptr;
    // column() hands the content's layout back through its argument, so the layout may be used
    // only after this call.
    QWidget* content = column(layout);
    if (options.extraWidget != nullptr)
        layout->addWidget(options.extraWidget);
    MyText* desc = whiteText(options.desc, 14);
    desc->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(desc);
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    layout->addLayout(buttons);
    if (options.extraBtns != nullptr)
        layout->addWidget(options.extraBtns);

    // An unset icon becomes the check mark, but a null icon that was set stays null, and
    // titleBadge then draws the bare circle.
    const QIcon icon = options.title_icon.value_or(MyIcons::check());
    auto* box = new PopupBox(titleRow(icon, title, 12, 16), content);
    // The buttons live inside the box and can outlast neither it nor its content, but their
    // actions may run on after it has closed. The guard turns null when the box is destroyed,
    // where a plain pointer would dangle.
    const QPointer<PopupBox> guard(box);

    const auto yesWork = options.yes_work;
    // The box is closed before the action runs, so an action that opens a page or another dialog
    // does so after this one has been told to close. With closePopupAfterClick false the box
    // stays, and closing it is up to the action.
    buttons->addWidget(dialogButton(yes, [guard, closeFirst, yesWork] {
        if (closeFirst)
            closeBox(guard);
        if (yesWork)
            yesWork();
    }), 1);
    // The second button depends on no_work alone: a text in options.no without an action shows
    // nothing. A caller that wants a plain cancel button passes an empty lambda.
    if (options.no_work) {
        const auto noWork = options.no_work;
        buttons->addWidget(dialogButton(no, [guard, closeFirst, noWork] {
            if (closeFirst)
                closeBox(guard);
            noWork();
        }), 1);
    }
    // Enter always closes; it runs the yes action only where the yes button would close too.
    box->setEnterAction([guard, closeFirst, yesWork] {
        closeBox(guard);
        if (closeFirst && yesWork)
            yesWork();
    });
    present(box, true);
}

void MyPopup::message(const QString& title, MessageOptions options)
{
    // The icon passed on always counts as set, so a message without one gets the empty circle and
    // not dialogAlert's check mark.
    dialogAlert(title, {.desc = options.desc,
                        .title_icon = options.title_icon,
                        .yes = S::ok(),
                        .yes_work = std::move(options.onClick)});
}

void MyPopup::listAlert(const QList<BottomSheetStruct>& rows, const ListAlertOptions& options)
{
    // The rows start on the box's own padding, so their texts line up under the title's.
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(layout);
    if (!options.desc.isEmpty()) {
        MyText* desc = whiteText(options.desc, 12);
        desc->setContentsMargins(0, 0, 0, 8);
        layout->addWidget(desc);
    }
    for (const BottomSheetStruct& row : rows)
        layout->addWidget(MyBottomSheet::createRow(row));
    // The rows get no guard to the box, since their own onTap has to close it.
    present(new PopupBox(titleRow(options.title_icon, options.title, 10, 17), content), true);
}

void MyPopup::login()
{
    const auto open = [](const std::function<QWidget*()>& make) {
        MyNavi* navi = MyNavi::navi();
        if (navi == nullptr)
            return;
        // The dialog is popped before the page is pushed; the other way round, pop() would meet
        // the new page on top. It also goes away when no page is registered, leaving just the
        // warning.
        navi->pop();
        if (!make) {
            qWarning() << "MyPopup::login: the account pages are not registered";
            return;
        }
        navi->push(make());
    };
    // knownPages() is read when a row is tapped, not when the dialog is built, so pages registered
    // in between are found.
    listAlert({BottomSheetStruct{.title = S::login(), .icon = MyIcons::login(),
                                 .onTap = [open] { open(MyNavi::knownPages().login); }},
               BottomSheetStruct{.title = S::signup(), .icon = MyIcons::badge(),
                                 .onTap = [open] { open(MyNavi::knownPages().signup); }}},
              {.title = S::user_account(), .title_icon = MyIcons::login()});
}

void MyPopup::noPermision()
{
    // No no_work is given, so the dialog has the one OK button.
    dialogAlert(QStringLiteral("دسترسی محدود"),
                {.desc = QStringLiteral("دسترسی به این بخش محدود میباشد."), .title_icon = MyIcons::close(), .yes = S::ok()});
}

void MyPopup::noIntenet()
{
    dialogAlert(S::error(), {.desc = QStringLiteral("خطا در برقراری ارتباط. لطفا اتصال اینترنت را بررسی نمایید."),
                             .title_icon = MyIcons::signalOff(),
                             .yes = S::ok()});
}
