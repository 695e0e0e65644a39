#include "app/ActivityFAQ.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/JsonList.h"
#include "kit/DisplayPrefs.h"
#include "kit/LinkOpener.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyText.h"
#include "kit/list/MemoryListModel.h"
#include "net/ServerActions.h"

namespace {

// Web addresses and e-mail addresses in a text the server wrote.
const QRegularExpression& addresses()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|www\.)[^\s<>"']+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString plainHtml(const QString& text)
{
    return MyText::faEn(text, false).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString linkHtml(const QString& address)
{
    QString target = address;
    if (address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        target = QStringLiteral("http://") + address;
    else if (!address.contains(QStringLiteral("://")))
        target = QStringLiteral("mailto:") + address;
    return QStringLiteral("<a href=\"%1\" style=\"color:%2;\">%3</a>")
        .arg(target.toHtmlEscaped(), MyColors::color_primary().name(), address.toHtmlEscaped());
}

} // namespace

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

QString ActivityFAQ::answerHtml(const QString& answer)
{
    QString text = answer;
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    QString html;
    qsizetype done = 0;
    QRegularExpressionMatchIterator found = addresses().globalMatch(text);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        QString address = match.captured();
        // A sentence's closing mark is not part of the address before it.
        while (!address.isEmpty() && QStringLiteral(".,;:!?)").contains(address.back()))
            address.chop(1);
        html += plainHtml(text.mid(done, match.capturedStart() - done)) + linkHtml(address);
        done = match.capturedStart() + address.size();
    }
    html += plainHtml(text.mid(done));
    return QStringLiteral("<div dir=\"rtl\" style=\"line-height:180%;\">%1</div>").arg(html);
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

    auto* answer = new QLabel(answerHtml(question.answer));
    answer->setObjectName(QStringLiteral("faqAnswer"));
    answer->setTextFormat(Qt::RichText);
    answer->setWordWrap(true);
    answer->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    answer->setTextInteractionFlags(Qt::TextBrowserInteraction);
    answer->setOpenExternalLinks(false);
    answer->setFont(DisplayPrefs::font(14 * DisplayPrefs::fontFactor(), QFont::Light));
    answer->setContentsMargins(24, 0, 56, 12);
    answer->setVisible(open_.contains(index));
    connect(answer, &QLabel::linkActivated, answer,
            [](const QString& link) { LinkOpener::open(QUrl(link), {.allowMailto = true}); });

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
