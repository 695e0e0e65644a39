#include "app/ActivityFAQ.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/JsonList.h"
#include "kit/LinkedText.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/list/MemoryListModel.h"
#include "net/ServerActions.h"

ActivityFAQ::ActivityFAQ(QWidget* parent)
    : ListPage(new MemoryListModel, [this](QWidget*, int index) { return questionRow(index); },
               {.bar = {.className = QStringLiteral("ActivityFAQ"),
                        .hintText = QStringLiteral("جستجو در سوالات متداول"),
                        .mChange = [this] { filter(); },
                        .title = QStringLiteral("سوالات متداول"),
                        .type = 0}},
               parent)
    , server_(this, QString())
    , model_(static_cast<MemoryListModel*>(ListPage::model()))
{
    refresh();
}

void ActivityFAQ::load()
{
    server_.read(&ServerActions::faq, [this](const QByteArray& body) {
        arrayAll_.clear();
        for (const QJsonObject& item : JsonList::read(body))
            arrayAll_.append({item.value(QStringLiteral("question")).toVariant().toString(),
                              item.value(QStringLiteral("answer")).toVariant().toString(),
                              item.value(QStringLiteral("tags")).toVariant().toString()});
        arrayToShow_ = arrayAll_;
        server_.setLoaded(true);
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
    const QString search = searchText().toLower();
    if (search.isEmpty()) {
        arrayToShow_ = arrayAll_;
    } else {
        for (const Question& item : arrayAll_) {
            const bool matches = item.question.toLower().contains(search) || item.tags.toLower().contains(search)
                || item.answer.toLower().contains(search);
            if (!matches)
                arrayToShow_.removeAll(item);
            else if (!arrayToShow_.contains(item))
                arrayToShow_.append(item);
        }
    }
    showRows();
}

void ActivityFAQ::showRows()
{
    open_.clear();
    model_->reset(int(arrayToShow_.size()));
    draw();
}

QWidget* ActivityFAQ::questionRow(int index)
{
    const Question question = arrayToShow_.value(index);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("faqQuestion"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QLabel* answer = LinkedText::label(question.answer, 14);
    answer->setObjectName(QStringLiteral("faqAnswer"));
    answer->setContentsMargins(24, 0, 56, 12);
    answer->setVisible(open_.contains(index));

    // The row may be built again once it has left the view; the page remembers it open.
    auto* header = new MyListTile(MyIcons::help(MyColors::color_primary()), question.question, [this, answer, index] {
        const bool opening = !answer->isVisible();
        answer->setVisible(opening);
        if (opening)
            open_.insert(index);
        else
            open_.remove(index);
    });
    header->setObjectName(QStringLiteral("faqHeader"));
    column->addWidget(header);
    column->addWidget(answer);
    return row;
}
