/*
 * Offers logging in and signing up while no account is logged in, and steps aside once one is. The
 * login state is asked anew at each drawing and each showing instead of being remembered, so a
 * page that was covered during a login notices it when it shows again. The pages to open come from
 * MyNavi::knownPages(), so no page class is named here.
 */
#include "pages/account/ActivityMustLogin.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/account/AccountUi.h"

namespace {

constexpr int kPictureHeight = 180;
constexpr int kButtonWidth = 220;

void open(const std::function<QWidget*()>& make)
{
    // Calling an empty std::function throws, so a press for a page that is not registered does
    // nothing.
    if (make)
        Common::openActivity(make());
}

} // namespace

ActivityMustLogin::ActivityMustLogin(QWidget* parent)
    : Activity(parent)
{
    AccountUi::ground(this);
    refresh();
}

void ActivityMustLogin::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    // The login state may have changed since the constructor's refresh() or the last showing, so
    // the old drawing cannot be kept.
    draw();
    if (Login::isLogIn()) {
        // Not from inside the drawing: the stack change deletes this page.
        QTimer::singleShot(0, this, [] { Common::closeAllOpenMainPage(nullptr); });
    }
}

QWidget* ActivityMustLogin::frame()
{
    // With an account logged in, showEvent() is about to hand over to the main page, so an empty
    // text takes the place of the buttons.
    return Login::isLogIn() ? new MyText(QString()) : choices();
}

QWidget* ActivityMustLogin::choices()
{
    auto* bar = new MyAppBar({.desc = QStringLiteral("اپلیکیشن ") + S::app_name(),
                              .showBack = false,
                              .type = 1,
                              .descStyle = MyTextOptions{.align = Qt::AlignCenter,
                                                         .bold = true,
                                                         .color = MyColors::text_always_white(),
                                                         .height = 0.0,
                                                         .size = 17}});
    QVBoxLayout* column = nullptr;
    QWidget* view = AccountUi::barOverColumn(bar, 500, column);
    column->addWidget(AccountUi::picture(QStringLiteral(":/images/start.png"), kPictureHeight));
    column->addWidget(new MyText(QStringLiteral("لطفا برای شروع یکی از گزینههای زیر را انتخاب کنید."),
                                 {.align = Qt::AlignHCenter, .bold = true}));
    column->addSpacing(8);
    column->addWidget(AccountUi::wideButton(S::login(), MyIcons::login(), kButtonWidth,
                                                [] { open(MyNavi::knownPages().login); }),
                      0, Qt::AlignHCenter);
    // Shown only once the sign-up page is in place.
    if (MyNavi::knownPages().signup) {
        column->addWidget(AccountUi::wideButton(S::signup(), MyIcons::personAdd(), kButtonWidth,
                                                    [] { open(MyNavi::knownPages().signup); }),
                          0, Qt::AlignHCenter);
    }
    return view;
}
