/*
 * Holds an action back until the typed PIN equals the stored start password. requestPass() either
 * runs the action at once or pushes a page that carries it; there a completed PIN goes to
 * onCompleted(), which refuses it or lets the action run, closing the page first when others are
 * open. wrongPin_ records a refusal, and frame() turns it into the error line. The field, the
 * error line and the cancel button are made once, so frame() places the same objects in each new
 * column.
 */
#include "app/ActivityPassword.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ActivitySettings.h"
#include "kit/MyIcons.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/MyPinField.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/MyColors.h"

namespace {

constexpr int kPictureHeight = 180;

const QString kWrongPin = QStringLiteral("کلمه عبور اشتباه میباشد.");

QWidget* picture()
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    const QPixmap shipped(QStringLiteral(":/images/no_permission.png"));
    if (!shipped.isNull())
        label->setPixmap(shipped.scaledToHeight(kPictureHeight, Qt::SmoothTransformation));
    // Set even when the image is missing, so the text and the PIN field keep their place.
    label->setFixedHeight(kPictureHeight);
    return label;
}

} // namespace

ActivityPassword::ActivityPassword(std::function<void()> action, bool showCancel, QWidget* parent)
    : Activity(parent)
    , action_(std::move(action))
    , pin_(keep(new MyPinField(4)))
    , error_(keep(new MyText(QString(), {.align = Qt::AlignHCenter, .color = MyColors::red()})))
{
    MyColors::setBackground(this, MyColors::bg_gray());
    if (showCancel) {
        // Cancel closes the page and leaves action_ uncalled.
        cancel_ = keep(new MyBtn([this] {
                                     if (MyNavi* navi = MyNavi::navi())
                                         navi->closePage(this);
                                 },
                                 QStringLiteral("لغو"),
                                 {.icon = MyIcons::close(), .key = QStringLiteral("cancelPassword"),
                                  .text_color = MyColors::red(), .type = 4}));
    }
    connect(pin_, &MyPinField::textChanged, this, &ActivityPassword::onTyped);
    connect(pin_, &MyPinField::completed, this, &ActivityPassword::onCompleted);
    refresh();
}

void ActivityPassword::requestPass(std::function<void()> action)
{
    if (ActivitySettings::introPass().isEmpty()) {
        action();
        return;
    }
    MyNavi* navi = MyNavi::navi();
    const auto& ask = MyNavi::knownPages().askPassword;
    // Without a page stack or a registered password page the action is dropped with a warning; it
    // does not run unasked.
    if (navi == nullptr || !ask) {
        qWarning() << "ActivityPassword: no page stack to ask for the start password on";
        return;
    }
    navi->push(ask(std::move(action)));
}

QWidget* ActivityPassword::frame()
{
    auto* column = new QWidget;
    column->setMaximumWidth(maxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(16);
    layout->addWidget(picture());
    layout->addWidget(new MyText(QStringLiteral("لطفا رمز ورود را وارد کنید"),
                                 {.align = Qt::AlignHCenter, .bold = true, .size = 16}));
    layout->addWidget(pin_, 0, Qt::AlignHCenter);
    error_->setText(wrongPin_ ? kWrongPin : QString());
    layout->addWidget(error_);
    if (cancel_ != nullptr)
        layout->addWidget(cancel_, 0, Qt::AlignHCenter);

    // Centred, and scrollable when the window is too low for the column.
    auto* body = new QWidget;
    auto* centre = new QGridLayout(body);
    centre->addWidget(column, 0, 0, Qt::AlignCenter);
    QScrollArea* scroll = MyScaffold::verticalScroll(body);
    // Whoever hands the page the keyboard hands it to the PIN.
    scroll->setFocusProxy(pin_);
    return scroll;
}

void ActivityPassword::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    // Done at each show, so the user can type the PIN without clicking the field first.
    pin_->setFocus(Qt::OtherFocusReason);
}

void ActivityPassword::onTyped()
{
    setWrong(false);
}

void ActivityPassword::onCompleted(const QString& pin)
{
    if (pin != ActivitySettings::introPass()) {
        pin_->shake();
        // Clearing comes before setWrong(true): if it emits textChanged, onTyped() takes the error
        // off, and in the other order the message would be gone before it was seen.
        pin_->clear();
        pin_->setFocus(Qt::OtherFocusReason);
        setWrong(true);
        return;
    }
    // Closing deletes this page, so the action is kept aside first.
    const std::function<void()> action = action_;
    MyNavi* navi = MyNavi::navi();
    // At start-up this is the only page: the action itself puts the next one in its place.
    if (navi != nullptr && navi->pages().size() > 1)
        navi->closePage(this);
    // Calling an empty std::function throws, so a page made without an action just ends here.
    if (action)
        action();
}

void ActivityPassword::setWrong(bool wrong)
{
    // onTyped() passes false at every change of the text; without this return each digit would
    // redraw the page.
    if (wrong == wrongPin_)
        return;
    wrongPin_ = wrong;
    draw();
}
