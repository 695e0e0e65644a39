#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// A ready-to-send Persian message about one document or one person, composed from the
// user's message templates, the document's figures and the person's balance, shown in an
// editable dialog and handed to the device: a text-message link to the person's phone, or
// the share sheet. It never talks to the server.
class SendTextPopup {
public:
    enum class Kind { Invoice, Payment, Balance, TrackingCode };

    // What one message is composed from: read once when its entry starts; the switches
    // only re-compose from these.
    struct Message {
        Kind kind = Kind::Balance;
        qint64 person = 0;      // -1 the business, 0 no party
        QString phone{};
        QString greeting{};     // the person's name and the extension name, or empty
        QString draft{};        // the template
        QString dateTime{};
        double amount = 0;
        double paid = 0;
        double balance = 0;     // positive or zero: the person owes the business
        QString lineList{};
        QString trackingCode{};
        bool attachList = false;
        bool attachBalance = false;
    };

    static void buySellSendText(QWidget* page, qint64 buySellId);
    // Person 0: the party is chosen first when both sides are persons.
    static void payReciveSendText(QWidget* page, qint64 payReciveId, qint64 personId = 0);
    static void debtSendText(QWidget* page, qint64 personId);
    static void trackingCodeSendText(QWidget* page, qint64 personId, const QString& trackingCode);
    // With a phone: the choice of sharing or a text message, open until dismissed;
    // without one: straight to sharing.
    static void sendTextBySMS_Share(const QString& text, const QString& phone);

    static QString caculateText(const Message& message);
    // "sms:" + phone + "?body=" + the text as a URI component (a space as %20).
    static QUrl smsLink(const QString& phone, const QString& text);

private:
    static Message forPerson(Kind kind, qint64 person);
    static void open(const Message& message);
};
