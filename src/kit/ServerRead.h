#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "net/CustomHttpClient.h"

class Activity;
class QObject;
class QWidget;

struct ServerReadOptions {
    // Before the page is loaded, a read answered with another status than 200, or with a
    // body the page cannot read (unreadable()), ends on the try-again view as well, not on
    // the loading view.
    bool tryAgainOnError = false;
};

// How a page reads what the maker's server gives it each time it opens: the loading view
// until the reply has been read, the try-again view when there is no connection (its
// button reads again), and the page's own drawing once loaded. A reply that comes after
// the page has closed is dropped, and so is one to a read that a later read replaced.
class ServerRead {
public:
    // offlineTitle: the page title of the try-again view.
    ServerRead(Activity* page, const QString& offlineTitle, const ServerReadOptions& options = {});

    bool loaded() const { return loaded_; }
    bool offline() const { return offline_; }
    // The read failed with tryAgainOnError: the try-again view stands until its button.
    bool failed() const { return failed_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }

    // One of ServerActions' exchanges, posted for the page.
    using Exchange = std::function<void(QObject* context, CustomHttpClient::Done done)>;
    // Checks the connection, then posts: a reply of 200 goes to onReply; another status to
    // the common connection-error message, and the loading view stays (the try-again view
    // with tryAgainOnError). Without a connection, or when the request ends without any
    // reply, the page is drawn with the try-again view.
    void read(Exchange exchange, std::function<void(const QByteArray& body)> onReply);
    // onReply could not read the body: the common connection-error message and, with
    // tryAgainOnError, the try-again view until the page is loaded.
    void unreadable();
    // Posts without checking the connection first, as read() does after its check.
    void post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply);

    // The try-again view, else the loading view until loaded; nullptr once loaded.
    QWidget* stateView();

private:
    // `round` names the read a reply belongs to; 0 for a post of the page's own.
    void send(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply, quint64 round);
    void fail(const HttpReply& reply);

    Activity* page_;
    QString offlineTitle_;
    ServerReadOptions options_;
    bool loaded_ = false;
    bool offline_ = false;
    bool failed_ = false;
    quint64 reads_ = 0;
};
