/*
 * Lists the comments of the online shop and lets the user approve, reject or delete each one.
 * load() requests them, and onComments() turns the JSON reply into rows and redraws. A button
 * sends the new status with a wait overlay, and onStatus() changes the local row only after the
 * server has confirmed it, so the list is not fetched again.
 */
#include "pages/online/ActivityOnlineComments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/list/ListRow.h"
#include "net/ServerActions.h"
#include "pages/online/OnlineShopUi.h"

ActivityOnlineComments::ActivityOnlineComments(QWidget* parent)
    : RowsPage({.id = &Comment::id}, {.bar = {.desc = QStringLiteral("لیست نظرات"), .type = 1}, .pullToReload = true},
               parent)
{
    refresh();
}

// Returns text with colour markup for approved and rejected. Any number other than 0, 1 and 2
// reads as deleted, which covers the 3 sent by the delete button.
QString ActivityOnlineComments::getStatusAsString(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("(در انتظار تایید...)");
    case 1:
        return Test::green(QStringLiteral("(تایید شده)"));
    case 2:
        return Test::red(QStringLiteral("(تایید نشده)"));
    default:
        return QStringLiteral("(حذف شده)");
    }
}

bool ActivityOnlineComments::denied() const
{
    return !Access::isONLINE_SHOP();
}

QWidget* ActivityOnlineComments::frame()
{
    // loaded_ is set once a list has been accepted, so an empty list shows as an empty page and
    // not as endless loading.
    return loaded_ ? ListPage::frame() : Common::loading_screen(QString());
}

QWidget* ActivityOnlineComments::buildRow(const Comment& comment)
{
    auto* card = new ListRow({}, {});
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 16, 10);
    column->setSpacing(4);
    column->addWidget(new MyText(comment.name + QStringLiteral("  ") + getStatusAsString(comment.status)));
    column->addWidget(new MyText(Test::bold(comment.title)));
    column->addWidget(new MyText(comment.comment));
    column->addWidget(new MyText(comment.date, {.color = MyColors::text_gray(), .size = 10}));
    // Takes the comment's id by value, because the row it came from may be replaced before the
    // button is pressed.
    const auto button = [this, id = comment.id](const QString& caption, const QIcon& icon, const QColor& color, int status) {
        return new MyBtn(guarded([this, id, status] { updateCommentStatus(id, status); }), caption,
                         {.icon = icon, .text_color = color, .type = 4});
    };
    // The last arguments are the statuses sent to the server, and they must match the cases of
    // getStatusAsString(): 1 approved, 2 rejected, 3 deleted.
    column->addWidget(MyWrap::row({button(QStringLiteral("تایید"), MyIcons::check(MyColors::green()), MyColors::green(), 1),
                                   button(QStringLiteral("رد"), MyIcons::close(MyColors::red()), MyColors::red(), 2),
                                   button(QStringLiteral("حذف"), MyIcons::remove(MyColors::text_black()), MyColors::text_black(), 3)},
                                  {.spacing = 8}));
    return card;
}

void ActivityOnlineComments::load()
{
    ServerActions::get_all_comments(this, [this](const HttpReply& reply) { onComments(reply); });
}

void ActivityOnlineComments::onComments(const HttpReply& reply)
{
    // Without any reply nothing changes.
    if (reply.statusCode == HttpReply::failed)
        return;
    if (OnlineShopUi::refused(this, reply))
        return;
    QList<Comment> comments;
    // A body that is not a JSON array yields no entries, so the list becomes empty.
    for (const QVariant& entry : QJsonDocument::fromJson(reply.body).array().toVariantList()) {
        const QVariantMap json = entry.toMap();
        comments.append({.id = Test::tInt(json, QStringLiteral("id")),
                         .name = Test::tString(json, QStringLiteral("name")),
                         .title = Test::tString(json, QStringLiteral("title")),
                         .comment = Test::tString(json, QStringLiteral("comment")),
                         .date = Test::tString(json, QStringLiteral("add_date")),
                         .status = int(Test::tInt(json, QStringLiteral("status")))});
    }
    loaded_ = true;
    // Replaces all rows at once; comments is moved from and must not be used afterwards.
    rowsModel()->setRows(std::move(comments));
    draw();
}

void ActivityOnlineComments::updateCommentStatus(qint64 commentId, int status)
{
    startWait(QStringLiteral("درحال ارسال اطلاعات..."));
    // The reply does not say which comment it is about, so the id and status travel in the
    // closure.
    ServerActions::update_comment_status(commentId, status, this, [this, commentId, status](const HttpReply& reply) {
        onStatus(commentId, status, reply);
    });
}

void ActivityOnlineComments::onStatus(qint64 commentId, int status, const HttpReply& reply)
{
    // Without any reply the overlay stays until the user dismisses it.
    if (reply.statusCode == HttpReply::failed)
        return;
    // Ends the wait before looking at the answer, so that the early returns below cannot leave the
    // overlay standing.
    endWait();
    if (OnlineShopUi::refused(this, reply))
        return;
    // The body must be exactly ok; with anything else the row keeps its old status.
    if (reply.body != "ok")
        return;
    const QList<Comment>& comments = arrayAll();
    // Searched again by id, since the list may have been reloaded while the request was running; a
    // comment that is gone is skipped.
    const auto found = std::find_if(comments.cbegin(), comments.cend(), [commentId](const Comment& c) { return c.id == commentId; });
    if (found == comments.cend())
        return;
    // The model's list is const here, so a copy is changed and put back under the same id. After a
    // deletion, status 3, the row therefore stays and is labelled as deleted.
    Comment changed = *found;
    changed.status = status;
    rowsModel()->put(changed);
}

