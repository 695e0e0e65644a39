#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "kit/ServerRead.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The frequently asked questions, read from the maker's server each time the page opens,
// with a search over questions, tags and answers. Each question opens to its answer, whose
// web and e-mail addresses are links.
class ActivityFAQ : public ListPage {
    Q_OBJECT
public:
    struct Question {
        QString question;
        QString answer;
        QString tags;
        bool operator==(const Question&) const = default;
    };

    explicit ActivityFAQ(QWidget* parent = nullptr);

    bool loaded() const { return server_.loaded(); }
    bool offline() const { return server_.offline(); }
    const QList<Question>& shownQuestions() const { return arrayToShow_; }
    MyAppBar* searchBar() const { return appBar(); }

    // Applies the search text: the questions that match it stay in their place, those that
    // come to match again join at the end; an empty search shows them all in reply order.
    void filter();

protected:
    void load() override;
    // The loading or try-again view until the questions are in.
    QWidget* frame() override;
    bool isEmpty() const override { return arrayAll_.isEmpty(); }

private:
    QWidget* questionRow(int index);
    void showRows();

    ServerRead server_;
    QList<Question> arrayAll_;
    QList<Question> arrayToShow_;
    // The shown rows whose answer is open; every filter closes them.
    QSet<int> open_;
    MemoryListModel* model_;
};
