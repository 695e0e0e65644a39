#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "kit/ServerRead.h"
#include "kit/list/RowsPage.h"

// One question as the server gives it; `at` its place in the reply.
struct FaqQuestion {
    QString question;
    QString answer;
    QString tags;
    qint64 at{};
};

// The frequently asked questions, read from the maker's server each time the page opens,
// with a search over questions, tags and answers. Each question opens to its answer, whose
// web and e-mail addresses are links.
class ActivityFAQ : public RowsPage<FaqQuestion> {
    Q_OBJECT
public:
    using Question = FaqQuestion;

    explicit ActivityFAQ(QWidget* parent = nullptr);

    bool loaded() const { return server_.loaded(); }
    bool offline() const { return server_.offline(); }
    const QList<Question>& shownQuestions() const { return arrayToShow(); }
    MyAppBar* searchBar() const { return appBar(); }

    // Applies the search text: the questions that match it stay in their place, those that
    // come to match again join at the end; an empty search shows them all in reply order.
    void filter();

protected:
    void load() override;
    // The loading or try-again view until the questions are in.
    QWidget* frame() override;
    bool isEmpty() const override { return arrayAll().isEmpty(); }
    QWidget* buildRow(const Question& question) override;

private:
    void showRows();

    ServerRead server_;
    // The questions whose answer is open, by their place in the reply; every filter closes them.
    QSet<qint64> open_;
};
