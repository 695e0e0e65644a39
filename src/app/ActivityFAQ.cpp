/*
 * Reads the questions into the row model and lets a search narrow them. load() numbers each
 * question by its place in the reply, and that number is both the row's id and the mark in open_
 * for an open answer. frame() shows the server state's view as long as there is one, and the list
 * after that. New rows and a new search both end in showRows(), which forgets the open answers
 * before it redraws.
 */
#include "app/ActivityFAQ.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/JsonList.h"
#include "kit/LinkedText.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "net/ServerActions.h"

ActivityFAQ::ActivityFAQ(QWidget* parent)
    : RowsPage({.id = &Question::at,
                .matches =
                    [](const Question& item, const QString& lower) {
                        // Only the question's texts are lowered here, so `lower` must come in
                        // lower case already or nothing with a capital would match.
                        return item.question.toLower().contains(lower) || item.tags.toLower().contains(lower)
                            || item.answer.toLower().contains(lower);
                    },
                .narrow = true,
                .readShowsAll = true},
               {.bar = {.className = QStringLiteral("ActivityFAQ"),
                        .hintText = QStringLiteral("جستجو در سوالات متداول"),
                        .mChange = [this] { filter(); },
                        .title = QStringLiteral("سوالات متداول"),
                        .type = 0}},
               parent)
    , server_(this, QString())
{
    refresh();
}

void ActivityFAQ::load()
{
    server_.read(&ServerActions::faq, [this](const QByteArray& body) {
        QList<Question> questions;
        // The size is read before the append, so the first question gets place 0 and the second 1.
        for (const QJsonObject& item : JsonList::read(body))
            questions.append({item.value(QStringLiteral("question")).toVariant().toString(),
                              item.value(QStringLiteral("answer")).toVariant().toString(),
                              item.value(QStringLiteral("tags")).toVariant().toString(), questions.size()});
        // Set before showRows() draws, since frame() asks server_ which view to show.
        server_.setLoaded(true);
        rowsModel()->setRows(std::move(questions));
        showRows();
    });
}

QWidget* ActivityFAQ::frame()
{
    if (QWidget* state = server_.stateView())
        return state;
    return ListPage::frame();
}

void ActivityFAQ::filter()
{
    rowsModel()->setSearch(searchText());
    showRows();
}

void ActivityFAQ::showRows()
{
    open_.clear();
    draw();
}

QWidget* ActivityFAQ::buildRow(const Question& question)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("faqQuestion"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QLabel* answer = LinkedText::label(question.answer, 14);
    answer->setObjectName(QStringLiteral("faqAnswer"));
    answer->setContentsMargins(24, 0, 56, 12);
    answer->setVisible(open_.contains(question.at));

    // The row may be built again once it has left the view; the page remembers it open.
    auto* header = new MyListTile(MyIcons::help(MyColors::color_primary()), question.question, [this, answer, at = question.at] {
        // isVisible() is true only when the ancestors are visible as well, which holds while the
        // header is being tapped.
        const bool opening = !answer->isVisible();
        answer->setVisible(opening);
        if (opening)
            open_.insert(at);
        else
            open_.remove(at);
    });
    header->setObjectName(QStringLiteral("faqHeader"));
    column->addWidget(header);
    column->addWidget(answer);
    return row;
}
