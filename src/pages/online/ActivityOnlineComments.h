#pragma once

#include <QList>
#include <QString>

#include "kit/list/RowsPage.h"

struct HttpReply;

// A customer's comment as the server holds it.
struct ShopComment {
    qint64 id = 0;
    QString name;
    QString title;
    QString comment;
    QString date;
    int status = 0;
};

// The comments customers left in the online shop, which the server hosts: each can be
// approved, refused or removed at once. The server is asked when the page opens and when
// the list is pulled down; nothing is kept on the device.
class ActivityOnlineComments : public RowsPage<ShopComment> {
    Q_OBJECT
public:
    using Comment = ShopComment;

    explicit ActivityOnlineComments(QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    const QList<Comment>& comments() const { return arrayAll(); }

    // The text of a status: waiting, approved in green, refused in red, anything else removed.
    static QString getStatusAsString(int status);
    // Sends the comment's new status; once the server took it the first row with that id shows it.
    void updateCommentStatus(qint64 commentId, int status);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;
    // An empty list shows no placeholder.
    bool isEmpty() const override { return false; }
    QWidget* buildRow(const Comment& comment) override;

private:
    void onComments(const HttpReply& reply);
    void onStatus(qint64 commentId, int status, const HttpReply& reply);

    bool loaded_ = false;
};
