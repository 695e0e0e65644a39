/*
 * Forwards requests to the ServerRead member and picks what the page draws: the member's state
 * view while there is one, otherwise the subclass's content().
 */
#include "app/ServerPage.h"

#include <QVBoxLayout>

#include "kit/BareColumn.h"
#include "kit/MyColors.h"

ServerPage::ServerPage(const QString& offlineTitle, QWidget* parent)
    : Activity(parent)
    , server_(this, offlineTitle)
{
    MyColors::setBackground(this, MyColors::bg_light());
}

void ServerPage::read(Exchange exchange, std::function<void(const QByteArray& body)> onReply)
{
    server_.read(std::move(exchange), std::move(onReply));
}

void ServerPage::post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply)
{
    server_.post(exchange, std::move(onReply));
}

QWidget* ServerPage::frame()
{
    // content() is called from here only when the page is loaded and not offline, so a subclass
    // can build it from the data it read.
    if (QWidget* state = server_.stateView())
        return state;
    return content();
}

QWidget* ServerPage::withBar(QWidget* bar, QWidget* body)
{
    auto* page = new QWidget;
    QVBoxLayout* column = BareColumn::fill(page);
    column->addWidget(bar);
    column->addWidget(body, 1);
    return page;
}
