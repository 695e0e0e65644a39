#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "kit/Activity.h"
#include "kit/PageForm.h"
#include "net/CustomHttpClient.h"

class MyEditText;

// Named parameters of a page of slots.
struct OnlineSlotsOptions {
    QString title;
    // Each slot's two fields: their names and labels end with the slot's number, their
    // texts come from these keys of the server's list.
    QString firstName;
    QString firstLabel;
    QString firstKey;
    QString secondName;
    QString secondLabel;
    QString secondKey;
    int maxLength = 100;  // of every field
};

// The pages on which the owner keeps a list of the online shop that lives whole on the
// server (the discount codes, the slides): five slots of two fields each, filled from the
// server's list when the page opens and sent back whole on save. Nothing is kept on the
// device. Without the online-shop right the page is the no-access view and asks nothing.
class OnlineSlotsPage : public Activity {
    Q_OBJECT
public:
    static constexpr int kSlots = 5;
    using Exchange = std::function<void(QObject* context, CustomHttpClient::Done done)>;

    bool loaded() const { return loaded_; }
    // The texts of slot 1 to kSlots, as typed.
    QString first(int slot) const;
    QString second(int slot) const;
    MyEditText* secondField(int slot) const;

    virtual void save() = 0;

protected:
    OnlineSlotsPage(Exchange read, const OnlineSlotsOptions& options, QWidget* parent);

    bool denied() const override;
    void load() override;
    QWidget* frame() override;
    // What the frame shows above the slots.
    virtual QList<QWidget*> notes() const = 0;

    // Sends the slots under the wait overlay and acts on the server's answer; the page
    // stays with its values unless the server took them.
    void send(const Exchange& exchange);

private:
    void onRead(const HttpReply& reply);
    void onSent(const HttpReply& reply);

    Exchange read_;
    OnlineSlotsOptions options_;
    PageForm form_;
    bool loaded_ = false;
};
