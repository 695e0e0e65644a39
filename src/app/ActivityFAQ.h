#pragma once

#include <QList>
#include <QString>

#include "app/ServerPage.h"

class MyAppBar;
class QLabel;
class QVBoxLayout;

// The frequently asked questions, read from the maker's server each time the page opens,
// with a search over questions, tags and answers. Each question opens to its answer, whose
// web and e-mail addresses are links.
class ActivityFAQ : public ServerPage {
    Q_OBJECT
public:
    struct Question {
        QString question;
        QString answer;
        QString tags;
        bool operator==(const Question&) const = default;
    };

    explicit ActivityFAQ(QWidget* parent = nullptr);

    const QList<Question>& shownQuestions() const { return arrayToShow_; }
    MyAppBar* searchBar() const { return bar_; }
    // The answer's text with its line breaks and links, as rich text.
    static QString answerHtml(const QString& answer);

    // Applies the search text: the questions that match it stay in their place, those that
    // come to match again join at the end; an empty search shows them all in reply order.
    void filter();

protected:
    void readData() override;
    QWidget* content() override;

private:
    void fillList();
    QWidget* questionRow(const Question& question);

    QString controller_;
    QList<Question> arrayAll_;
    QList<Question> arrayToShow_;
    MyAppBar* bar_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};
