#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "data/person/Person.h"
#include "data/person/PersonDealings.h"
#include "kit/Activity.h"

// One person: contact data with call, text and messenger actions, the dealings of the
// selected year (totals and counts per kind, the newest document of each, cheques,
// profit and balance), the other data and groups, and the person's row menu (PersonMenu).
class ActivityViewPerson : public Activity {
    Q_OBJECT
public:
    static constexpr int kApplyDelayMs = 40;

    explicit ActivityViewPerson(qint64 id, QWidget* parent = nullptr);

    // Asks the server for the online link to the person's transactions and offers it.
    static void getTransactionLink(QWidget* context, qint64 personId);
    // The "پیام" button's choice: the balance message or a plain text message.
    static void sendMessagePopup(QWidget* context, qint64 personId);

    const PersonDealings& dealings() const { return dealings_; }
    std::optional<double> profit() const { return profit_; }
    using Activity::loading;

protected:
    bool denied() const override;
    // The person at once, the year's dealings on a worker, then the recomputation.
    void load() override;
    QWidget* frame() override;

private:
    using Dealings = std::pair<PersonDealings, PersonDealings::Cheques>;

    void readPerson();
    // Recomputes the person's totals on a worker, then the profit; each shows as it comes.
    void recompute();
    QWidget* header(const Person_i& person);
    QWidget* summary(const Person_i& person);
    QWidget* moreInfo(const Person_i& person);
    // A redraw a little later, skipped once the page is gone.
    void drawSoon();
    void removeItem();

    qint64 id_;
    Person_i person_;
    double balance_ = 0;
    QList<std::pair<qint64, QString>> groups_;  // each group's number and caption
    PersonDealings dealings_;
    PersonDealings::Cheques cheques_;
    std::optional<double> profit_;
};
