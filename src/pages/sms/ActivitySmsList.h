#pragma once

#include <QList>
#include <QString>

#include "kit/ServerRead.h"
#include "kit/list/RowsPage.h"

// One text sent through the SMS panel.
struct SentSms {
    qint64 messageId = 0;
    QString mobile;
    QString kind;  // the server's draft_key
    qint64 sendTime = 0;  // milliseconds since the epoch
    qint64 personId = 0;
    qsizetype at = 0;  // its place in the parts read so far
};

// The shop's SMS panel on the maker's server: the credit left, the texts sent through it,
// part after part ("بیشتر"), with the delivery report of one, the way to the templates and
// the balance text to several persons at once. A failed first part ends on the try-again
// view; a failed later one leaves the list as it was. Nothing is kept on the device.
class ActivitySmsList : public RowsPage<SentSms> {
    Q_OBJECT
public:
    explicit ActivitySmsList(QWidget* parent = nullptr);

    // Asks for the next part of the list.
    void read();
    // The delivery report of one text.
    void check_sms(qint64 messageId);
    // Asks for the persons, then sends each the balance text.
    void groupDebtSms();

    bool loaded() const { return server_.loaded(); }
    int part() const { return part_; }
    const QList<SentSms>& rows() const { return arrayAll(); }
    const QString& credit() const { return credit_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const SentSms& sent) override;

private:
    void onList(const QByteArray& body);
    void onCheck(const HttpReply& reply);
    void askGroup(const QList<qint64>& personIds);

    ServerRead server_;
    int part_ = 0;
    QString credit_;
};
