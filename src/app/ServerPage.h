#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>

#include "kit/Activity.h"
#include "net/CustomHttpClient.h"

class QVBoxLayout;

// A page whose content the maker's server gives each time it opens: the loading view until
// the reply has been read, the try-again view when there is no connection (its button reads
// again), and the page's own content once loaded. A reply that comes after the page has
// closed is dropped.
class ServerPage : public Activity {
    Q_OBJECT
public:
    bool loaded() const { return loaded_; }
    bool offline() const { return offline_; }

protected:
    // offlineTitle: the page title of the try-again view.
    explicit ServerPage(const QString& offlineTitle, QWidget* parent = nullptr);

    // One of ServerActions' exchanges, posted for the page.
    using Exchange = std::function<void(QObject* context, CustomHttpClient::Done done)>;
    // Checks the connection, then posts: a reply of 200 goes to onReply; another status to
    // the common connection-error message, and the loading view stays.
    void read(Exchange exchange, std::function<void(const QByteArray& body)> onReply);
    // Posts without checking the connection first, as read() does after its check.
    void post(const Exchange& exchange, std::function<void(const QByteArray& body)> onReply);
    // The page's own request, run when it opens and from the try-again button.
    virtual void readData() = 0;

    // What the page shows: the try-again view, else the loading view, else content().
    virtual QWidget* body();
    virtual QWidget* content() = 0;
    // Shows body() in place of what is shown.
    void redraw();
    void setLoaded(bool loaded) { loaded_ = loaded; }

    // A loaded page: its bar over a body that takes the rest.
    static QWidget* withBar(QWidget* bar, QWidget* body);
    // Content that scrolls up and down when it is taller than the page.
    static QWidget* scrolling(QWidget* content);

private:
    QString offlineTitle_;
    bool loaded_ = false;
    bool offline_ = false;
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> shown_;
};
