#include "app/ActivityFAQ.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/JsonList.h"
#include "core/Common.h"
#include "kit/DisplayPrefs.h"
#include "kit/LinkOpener.h"
#include "kit/MyAppBar.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyText.h"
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
    : ServerPage(QString(), parent)
{
    redraw();
    readData();
}

void ActivityFAQ::readData()
{
    read(&ServerActions::faq, [this](const QByteArray& body) {
        arrayAll_.clear();
        for (const QJsonObject& item : JsonList::read(body))
            arrayAll_.append({item.value(QStringLiteral("question")).toVariant().toString(),
                              item.value(QStringLiteral("answer")).toVariant().toString(),
                              item.value(QStringLiteral("tags")).toVariant().toString()});
        arrayToShow_ = arrayAll_;
        setLoaded(true);
        redraw();
    });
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
    const QString search = controller_.toLower();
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
    fillList();
}

QWidget* ActivityFAQ::content()
{
    bar_ = new MyAppBar({.className = QStringLiteral("ActivityFAQ"),
                         .edtControl = &controller_,
                         .hintText = QStringLiteral("جستجو در سوالات متداول"),
                         .mChange = [this] { filter(); },
                         .title = QStringLiteral("سوالات متداول"),
                         .type = 0});
    if (arrayAll_.isEmpty()) {
        list_ = nullptr;
        return withBar(bar_, Common::emptyUi());
    }
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("faqList"));
    list_ = new QVBoxLayout(rows);
    list_->setContentsMargins(0, 8, 0, 8);
    list_->setSpacing(0);
    fillList();
    return withBar(bar_, scrolling(rows));
}

void ActivityFAQ::fillList()
{
    if (list_ == nullptr)
        return;
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (const Question& question : arrayToShow_)
        list_->addWidget(questionRow(question));
    list_->addStretch(1);
}

QWidget* ActivityFAQ::questionRow(const Question& question)
{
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
    answer->hide();
    connect(answer, &QLabel::linkActivated, answer,
            [](const QString& link) { LinkOpener::open(QUrl(link), {.allowMailto = true}); });

    auto* header = new MyListTile(MyIcons::help(MyColors::color_primary()), question.question,
                                  [answer] { answer->setVisible(!answer->isVisible()); });
    header->setObjectName(QStringLiteral("faqHeader"));
    column->addWidget(header);
    column->addWidget(answer);
    return row;
}
