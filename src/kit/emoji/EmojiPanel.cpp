/*
 * Builds the emoji picker and keeps it in step with its category, its skin tone and its search
 * text. A change to one of them ends in reload(), which refills the model, sets the checked
 * buttons and swaps the grid for the message about missing recents. A search text outranks the
 * category and looks through all groups. A click on a cell goes to choose(), which stores the pick
 * and then calls the callback.
 */
#include "kit/emoji/EmojiPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyText.h"
#include "kit/emoji/EmojiModel.h"
#include "kit/emoji/EmojiRecents.h"
#include "kit/emoji/EmojiTable.h"

namespace {

QFont emojiFont(int pixelSize)
{
    QFont font;
    font.setFamilies({EmojiTable::fontFamily()});
    font.setPixelSize(pixelSize);
    return font;
}

QToolButton* emojiButton(const QString& emoji, const QString& hint)
{
    auto* button = new QToolButton;
    button->setText(emoji);
    button->setToolTip(hint);
    // The tone buttons come without a hint, so a screen reader gets the emoji itself as their
    // name.
    button->setAccessibleName(hint.isEmpty() ? emoji : hint);
    button->setFont(emojiFont(20));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(38, 38);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:6px;}"
                                         "QToolButton:checked{background:%1;}")
                              .arg(MyColors::bg_gray().name()));
    return button;
}

} // namespace

EmojiPanel::EmojiPanel(const EmojiPanelOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
    , model_(new EmojiModel(columns, this))
    , grid_(new QTableView)
    , noRecents_(new MyText(options.noRecents, {.align = Qt::AlignCenter, .color = MyColors::text_gray()}))
    , body_(new QStackedWidget)
    , search_(new MyEditText({}, {.autoFocus = false, .labelText = options.searchHint}))
{
    setLayoutDirection(Qt::RightToLeft);
    search_->setAccessibleName(options.searchHint);
    connect(search_, &QLineEdit::textChanged, this, &EmojiPanel::reload);

    grid_->setModel(model_);
    grid_->setFont(emojiFont(24));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setMinimumSectionSize(cellSize);
    grid_->verticalHeader()->setMinimumSectionSize(cellSize);
    grid_->horizontalHeader()->setDefaultSectionSize(cellSize);
    grid_->verticalHeader()->setDefaultSectionSize(cellSize);
    grid_->setShowGrid(false);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Ten cells of 35 make 350, plus the scroll bar. That bar is shown permanently, so the width
    // holds for short lists too and no sideways scrolling is needed.
    grid_->setFixedWidth(columns * cellSize + grid_->verticalScrollBar()->sizeHint().width());
    grid_->setCursor(Qt::PointingHandCursor);
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { choose(index.row(), index.column()); });

    // The stack would stretch a page to its full width, so the fixed-width grid sits centred in a
    // row of its own. reload() finds this page again as the grid's parent, so the grid must stay
    // its direct child.
    auto* gridRow = new QWidget;
    auto* centred = new QHBoxLayout(gridRow);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(grid_, 0, Qt::AlignHCenter);
    body_->addWidget(gridRow);
    body_->addWidget(noRecents_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(categoryBar());
    column->addWidget(body_, 1);
    column->addWidget(toneBar());
    column->addWidget(search_);
    // Must come after both bars are built: reload() uses the buttons they put into categories_ and
    // tones_.
    reload();
}

QWidget* EmojiPanel::categoryBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(2);
    row->addStretch(1);
    // Starts at -1 for the recents, so a button's place in categories_ is its category plus one.
    for (int category = recent; category < EmojiTable::groupCount; ++category) {
        QToolButton* button = category == recent ? emojiButton(QStringLiteral("🕘"), options_.recentTitle)
                                                 : emojiButton(EmojiTable::groupIcon(category), EmojiTable::groupTitle(category));
        connect(button, &QToolButton::clicked, this, [this, category] { setCategory(category); });
        categories_.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    return bar;
}

QWidget* EmojiPanel::toneBar()
{
    // The plain hand comes first, then the five tones, so the index is the tone number. The loop
    // below needs toneCount + 1 entries.
    static const QStringList hands{QStringLiteral("✋"), QStringLiteral("✋🏻"), QStringLiteral("✋🏼"),
                                   QStringLiteral("✋🏽"), QStringLiteral("✋🏾"), QStringLiteral("✋🏿")};
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    row->addStretch(1);
    for (int tone = 0; tone <= EmojiTable::toneCount; ++tone) {
        QToolButton* button = emojiButton(hands.at(tone), {});
        connect(button, &QToolButton::clicked, this, [this, tone] { setTone(tone); });
        tones_.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    return bar;
}

QToolButton* EmojiPanel::categoryButton(int category) const
{
    // Undoes the shift by one: recent gives index 0, group 7 gives index 8, and a category outside
    // the range gives nullptr.
    return categories_.value(category - recent, nullptr);
}

QToolButton* EmojiPanel::toneButton(int tone) const
{
    return tones_.value(tone, nullptr);
}

void EmojiPanel::setCategory(int category)
{
    category_ = qBound(int(recent), category, EmojiTable::groupCount - 1);
    // Clearing a filled field already reloads through textChanged. An empty field sends no signal,
    // so the call below is still needed.
    search_->setText({});
    reload();
    grid_->scrollToTop();
}

void EmojiPanel::setTone(int tone)
{
    tone_ = qBound(0, tone, int(EmojiTable::toneCount));
    reload();
}

QStringList EmojiPanel::shown() const
{
    return model_->emoji();
}

void EmojiPanel::reload()
{
    // A field with nothing but spaces counts as empty and leaves the category in force.
    const QString query = search_->text().trimmed();
    QStringList emoji;
    if (query.isEmpty() && category_ == recent) {
        // Recents appear in the form in which they were picked; the chosen tone changes only emoji
        // from the table.
        emoji = EmojiRecents::list();
    } else {
        const QList<Emoji> entries = query.isEmpty() ? EmojiTable::shared().group(category_) : EmojiTable::shared().search(query);
        for (const Emoji& entry : entries)
            emoji.append(entry.withTone(tone_));
    }
    model_->setEmoji(emoji);
    // A click toggles a checkable button by itself, so the state is set again for each one. This
    // keeps the current category lit when it is clicked twice, and leaves none lit during a
    // search.
    for (int category = recent; category < EmojiTable::groupCount; ++category)
        categoryButton(category)->setChecked(query.isEmpty() && category == category_);
    for (int tone = 0; tone < tones_.size(); ++tone)
        tones_.at(tone)->setChecked(tone == tone_);
    // Only an empty recents page shows the message; a search without a match leaves an empty grid.
    const bool noneYet = query.isEmpty() && category_ == recent && emoji.isEmpty();
    body_->setCurrentWidget(noneYet ? static_cast<QWidget*>(noRecents_) : grid_->parentWidget());
}

void EmojiPanel::choose(int row, int column)
{
    const QString emoji = model_->emojiAt(model_->index(row, column));
    // Cells after the last emoji, and cells outside the table, give an empty string and must not
    // reach the recents.
    if (emoji.isEmpty())
        return;
    // Stored before the callback runs, so a callback that reads the recents finds this pick. The
    // grid is not reloaded here, so an open recents page keeps its order until the next reload.
    EmojiRecents::add(emoji);
    if (options_.onChosen)
        options_.onChosen(emoji);
}
