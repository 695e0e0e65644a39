/*
 * Builds the widgets that the login and account forms are made of, and shows their messages. The
 * layout helpers nest: barOverColumn() wraps centredColumn() in frame(), and the caller then fills
 * the column it gets back. The class keeps no state, so each call makes new widgets.
 */
#include "pages/account/AccountUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"

void AccountUi::ground(QWidget* page)
{
    MyColors::setBackground(page, MyColors::bg_light());
}

QWidget* AccountUi::frame(MyAppBar* bar, QWidget* body)
{
    auto* view = new QWidget;
    QVBoxLayout* layout = BareColumn::fill(view);
    layout->addWidget(bar);
    // Only the body scrolls; its stretch of 1 gives it the height the bar leaves over.
    layout->addWidget(MyScaffold::verticalScroll(body), 1);
    return view;
}

// Sets column to the layout inside the returned body, so the caller can add its widgets after this
// returns. The body has no parent until it is placed somewhere.
QWidget* AccountUi::centredColumn(int maxWidth, QVBoxLayout*& column)
{
    auto* content = new QWidget;
    content->setMaximumWidth(maxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    // As wide as the page allows up to the limit, and centred both ways.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The stretch of 1000 against 1 on each side gives the content nearly all the width until its
    // maximum stops it. With a limit of 400 on a row 1000 wide, about 300 is left on each side.
    row->addWidget(content, 1000);
    row->addStretch(1);
    auto* body = new QWidget;
    auto* centre = new QVBoxLayout(body);
    centre->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);
    return body;
}

QWidget* AccountUi::barOverColumn(MyAppBar* bar, int maxWidth, QVBoxLayout*& column)
{
    return frame(bar, centredColumn(maxWidth, column));
}

QWidget* AccountUi::picture(const QString& resource, int height)
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    const QPixmap shipped(resource);
    // A resource that can't be loaded leaves the label empty but still of the given height.
    if (!shipped.isNull())
        label->setPixmap(shipped.scaledToHeight(height, Qt::SmoothTransformation));
    label->setFixedHeight(height);
    return label;
}

MyEditText* AccountUi::field(const QString& label, MyEditTextOptions options)
{
    options.labelText = label;
    auto* field = new MyEditText(QString(), options);
    field->setAccessibleName(label);
    return field;
}

MyBtn* AccountUi::wideButton(const QString& caption, const QIcon& icon, int width, std::function<void()> action)
{
    auto* button = new MyBtn(std::move(action), Test::bold(caption), {.icon = icon, .type = 3});
    button->setFixedWidth(width);
    return button;
}

QWidget* AccountUi::offline(std::function<void()> retry, const QString& pageTitle)
{
    return Common::tryAgain(QStringLiteral("اتصال به اینترنت یافت نشد."), std::move(retry),
                            {.icon = MyIcons::signalOff(), .page_title = pageTitle});
}

QWidget* AccountUi::versionLine()
{
    // Read once, when the line is made; a later change of the parameters does not reach it.
    const QString name = Common::params().value(QStringLiteral("version_name"));
    return new MyText(QStringLiteral("شماره نسخه: ") + Test::bold(name), {.align = Qt::AlignHCenter});
}

// The reply is still read after the page is closed, so it must not belong to the page. Without a
// navigator only the error shows.
void AccountUi::closeWith(QWidget* page, const HttpReply& reply)
{
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(page);
    Common::handel_connection_error(reply);
}

void AccountUi::attention(const QString& text)
{
    MyPopup::message(S::attention(), {.desc = text});
}
