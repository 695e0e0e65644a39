#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "kit/Activity.h"
#include "kit/ServerRead.h"

// A page whose content the maker's server gives each time it opens (ServerRead): its
// load() reads, and its drawing is the loading or try-again view until the content is in.
class ServerPage : public Activity {
    Q_OBJECT
public:
    bool loaded() const { return server_.loaded(); }
    bool offline() const { return server_.offline(); }

protected:
    // offlineTitle: the page title of the try-again view.
    explicit ServerPage(const QString& offlineTitle, QWidget* parent = nullptr);

    using Exchange = ServerRead::Exchange;
    void read(Exchange exchange, std::function<void(const QByteArray& body)> onReply);
    void post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply);
    void setLoaded(bool loaded) { server_.setLoaded(loaded); }

    // The try-again view, else the loading view, else content().
    QWidget* frame() override;
    virtual QWidget* content() = 0;

    // A loaded page: its bar over a body that takes the rest.
    static QWidget* withBar(QWidget* bar, QWidget* body);

private:
    ServerRead server_;
};
