/*
 * Holds the shared course of a page with five numbered pairs of fields: read the server's list,
 * fill the fields, show them, and send them back when the subclass saves. The fields are made once
 * in the constructor and later found by name. A read that is refused leaves loaded_ false, and
 * frame() shows the slots only once it is true. The subclass gives the request, the notes and
 * save(), which is expected to end in send().
 */
#include "pages/online/OnlineSlotsPage.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "pages/online/OnlineShopUi.h"

namespace {

// The notes stand in line with the fields' frames, not on the page's edge.
constexpr int kNoteMargin = 12;

// Builds the names that tie a slot to its fields: "edtCode" and slot 1 give "edtCode1". Adding,
// filling and reading must all go through it, or a field is not found.
QString numbered(const QString& text, int slot)
{
    return text + QString::number(slot);
}

// The slot's two fields side by side, of equal width.
QWidget* slotRow(MyEditText* first, MyEditText* second)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return row;
}

} // namespace

// The subclass calls refresh() in its own constructor, not this one, because notes() and save()
// are still pure virtual here.
OnlineSlotsPage::OnlineSlotsPage(Exchange read, const OnlineSlotsOptions& options, QWidget* parent)
    : Activity(parent)
    , read_(std::move(read))
    , options_(options)
    , form_(body())
{
    for (int slot = 1; slot <= kSlots; ++slot) {
        // Only the very first field of the page asks for the focus.
        form_.add(numbered(options_.firstName, slot), numbered(options_.firstLabel, slot),
                  {.autoFocus = slot == 1, .max_lenght = options_.maxLength});
        form_.add(numbered(options_.secondName, slot), numbered(options_.secondLabel, slot),
                  {.autoFocus = false, .max_lenght = options_.maxLength});
    }
}

QString OnlineSlotsPage::first(int slot) const
{
    return form_.text(numbered(options_.firstName, slot));
}

QString OnlineSlotsPage::second(int slot) const
{
    return form_.text(numbered(options_.secondName, slot));
}

MyEditText* OnlineSlotsPage::secondField(int slot) const
{
    return form_.named(numbered(options_.secondName, slot));
}

bool OnlineSlotsPage::denied() const
{
    return !Access::isONLINE_SHOP();
}

void OnlineSlotsPage::load()
{
    read_(this, guarded([this](const HttpReply& reply) { onRead(reply); }));
}

void OnlineSlotsPage::onRead(const HttpReply& reply)
{
    // After a status other than 200 the page has already been closed, so nothing more may be done
    // with it here.
    if (OnlineShopUi::refused(this, reply))
        return;
    // "not_found" is a normal answer that brings no list: the fields keep what they have and the
    // page still opens for input.
    if (reply.body != "not_found") {
        const QVariantList list = QJsonDocument::fromJson(reply.body).array().toVariantList();
        // The server may hold more than the page has slots: the first ones are shown.
        QList<std::pair<QString, QString>> texts;
        // Slots count from 1 and the list from 0. Two entries fill slots 1 and 2 and leave the
        // others alone; seven entries fill all five slots.
        for (int slot = 1; slot <= std::min<int>(kSlots, int(list.size())); ++slot) {
            const QVariantMap item = list.at(slot - 1).toMap();
            texts.append({numbered(options_.firstName, slot), Test::tString(item, options_.firstKey)});
            texts.append({numbered(options_.secondName, slot), Test::tString(item, options_.secondKey)});
        }
        form_.fill(texts);
    }
    // Must be set before draw(), or frame() would show the loading screen again.
    loaded_ = true;
    draw();
}

QWidget* OnlineSlotsPage::frame()
{
    if (!loaded_)
        return Common::loading_screen(QString());
    // At this point the list holds only the notes, so the margin loop must run before the slot
    // rows are appended, or they would be indented too.
    QList<QWidget*> children = notes();
    for (QWidget* note : children)
        note->setContentsMargins(kNoteMargin, 0, kNoteMargin, 0);
    for (int slot = 1; slot <= kSlots; ++slot)
        children.append(slotRow(form_.named(numbered(options_.firstName, slot)),
                                form_.named(numbered(options_.secondName, slot))));
    return MyScaffold::getAddEditUi([this] { save(); }, children, this, options_.title);
}

void OnlineSlotsPage::send(const Exchange& exchange)
{
    // The wait cannot be cancelled, so the user cannot go on editing while the server's answer is
    // still open.
    startWait(QStringLiteral("ارسال اطلاعات ... "), {.canselable = false});
    exchange(this, guarded([this](const HttpReply& reply) {
                 // The wait ends before the answer is handled, since onSent() may close this page
                 // or show a message.
                 endWait();
                 onSent(reply);
             }));
}

void OnlineSlotsPage::onSent(const HttpReply& reply)
{
    // Unlike a failed read, a failed save keeps the page: what was typed is not lost.
    if (reply.statusCode != 200) {
        OnlineShopUi::error();
        return;
    }
    // Only the exact body "ok" counts as saved and closes the page.
    if (reply.body == "ok") {
        if (MyNavi::navi() != nullptr)
            MyNavi::navi()->closePage(this);
        MyPopup::message(S::attention(), {.desc = QStringLiteral("اطلاعات با موفقیت ثبت شد.")});
        return;
    }
    if (reply.body == "error")
        OnlineShopUi::tryAgain();
}

