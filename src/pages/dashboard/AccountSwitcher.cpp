/*
 * Draws a combo box whose entries are widgets: the items hold just the user name and, in a second
 * role, the store name. fill() rebuilds the items and marks the list as unmade; makeList() builds
 * its widgets at the next opening, or at once if the list is open. showCurrent() builds the closed
 * box's view as a child widget, which sizeHint() measures and resizeEvent() places, while
 * paintEvent() adds the arrow and focus ring.
 */
#include "pages/dashboard/AccountSwitcher.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/login/Account.h"
#include "core/login/Login.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {

constexpr int kArrowSide = 18;
// The user name sits in Qt::UserRole, the default role of addItem(), itemData() and findData();
// the store name needs one of its own.
constexpr int kStoreNameRole = Qt::UserRole + 1;
constexpr int kPadding = 6;

// A name of 30 characters stays whole; one of 31 becomes its first 30 and three dots.
QString shortStoreName(const QString& name)
{
    return name.size() > AccountSwitcher::kStoreNameMax ? name.left(AccountSwitcher::kStoreNameMax) + QStringLiteral("...")
                                                       : name;
}

QLabel* iconLabel(const QIcon& icon, int side)
{
    auto* label = new QLabel;
    label->setPixmap(icon.pixmap(side, side));
    label->setFixedSize(side, side);
    return label;
}

QWidget* addEntry()
{
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(new MyText(QStringLiteral("افزودن حساب کاربری"),
                              {.color = MyColors::text_always_white(), .height = 0.0, .size = 11}));
    row->addWidget(iconLabel(MyIcons::add(MyColors::text_always_white(), 18), 18));
    return entry;
}

} // namespace

AccountSwitcher::AccountSwitcher(std::function<void(const QString& value)> onChosen, QWidget* parent)
    : QComboBox(parent)
    , onChosen_(std::move(onChosen))
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the box, but a click on it does not move the keyboard focus to it.
    setFocusPolicy(Qt::TabFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The list opens on the bar's colour, where the white entries read, each entry as
    // tall as its view.
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setLayoutDirection(Qt::RightToLeft);
    QPalette palette = view()->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, MyColors::color_primary());
    palette.setColor(QPalette::Highlight, MyColors::color_primary_dark());
    view()->setPalette(palette);
    view()->window()->setPalette(palette);
    // activated comes from a user's choice, also of the current entry, and not from
    // setCurrentIndex(), so showCurrent() cannot start a switch. The value is copied first, as
    // onChosen_ may fill the box again and change what the index stands for.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString value = valueAt(index);
        showCurrent();
        if (onChosen_)
            onChosen_(value);
    });
}

QWidget* AccountSwitcher::entryView(const QString& userName, const QString& storeName)
{
    if (userName == kAddValue)
        return addEntry();
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor white = MyColors::text_always_white();
    column->addWidget(new MyText(shortStoreName(storeName), {.bold = true, .color = white, .height = 1.2, .showOnlyEng = true, .size = 14}),
                      0, Qt::AlignTrailing);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    // Whoever works on a staff login sees it on their own entry.
    if (userName == Login::getLoginUserName() && Login::isLogAsMarketer())
        line->addWidget(iconLabel(MyIcons::people(MyColors::color_attention(), 16), 16));
    line->addWidget(new MyText(userName, {.color = white, .height = 1.2, .showOnlyEng = true, .size = 12}));
    column->addLayout(line);
    column->setAlignment(line, Qt::AlignTrailing);
    return entry;
}

void AccountSwitcher::fill(const QList<Account>& accounts, bool others)
{
    const QString user = Login::getLoginUserName();
    // One entry per user name: a choice goes to the first account saved under it.
    QList<std::pair<QString, QString>> entries;
    const auto listed = [&entries](const QString& userName) {
        return std::any_of(entries.cbegin(), entries.cend(), [&userName](const auto& entry) { return entry.first == userName; });
    };
    for (const Account& account : accounts) {
        // Saved names a, b, a with b logged in give a and b; without others, b alone.
        if ((others || account.userName == user) && !listed(account.userName))
            entries.append({account.userName, account.storeName});
    }
    // The logged-in account may be missing among the saved ones; added here, it is found by
    // showCurrent().
    if (!listed(user))
        entries.prepend({user, Login::getLoginStoreName()});
    entries.append({kAddValue, QString()});

    // clear() and the first addItem() move the current index, which no listener should hear of
    // before showCurrent() sets the right one.
    const QSignalBlocker quiet(this);
    clear();
    for (const auto& [userName, storeName] : entries) {
        // The text stays empty, as the delegate would draw it beneath the entry's widget.
        addItem(QString(), userName);
        setItemData(count() - 1, storeName, kStoreNameRole);
    }
    // The list's entries are made when it opens; at once if it is open.
    listed_ = false;
    if (view()->isVisible())
        makeList();
    showCurrent();
}

// Stores each widget's size hint in the model, where the delegate takes the row's height and
// showPopup() the width. The view owns the widgets set on its rows.
void AccountSwitcher::makeList()
{
    listed_ = true;
    for (int i = 0; i < count(); ++i) {
        QWidget* entry = entryView(valueAt(i), itemData(i, kStoreNameRole).toString());
        // Presses have to pass through to the list, which makes the choice.
        entry->setAttribute(Qt::WA_TransparentForMouseEvents);
        entry->setContentsMargins(kPadding * 2, kPadding, kPadding * 2, kPadding);
        setItemData(i, entry->sizeHint(), Qt::SizeHintRole);
        view()->setIndexWidget(model()->index(i, 0), entry);
    }
}

QString AccountSwitcher::valueAt(int index) const
{
    return itemData(index).toString();
}

// Puts the index back on the logged-in user and builds the closed view anew. If that user has no
// entry, findData() gives -1 and the store name comes from the login.
void AccountSwitcher::showCurrent()
{
    const QString user = Login::getLoginUserName();
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(user));
    delete current_;
    current_ = entryView(user, currentIndex() >= 0 ? itemData(currentIndex(), kStoreNameRole).toString()
                                                   : Login::getLoginStoreName());
    current_->setParent(this);
    current_->setAttribute(Qt::WA_TransparentForMouseEvents);
    current_->show();
    updateGeometry();
    // The null event means placing current_ only: the box may keep its size and so get no resize
    // event of its own.
    resizeEvent(nullptr);
}

QSize AccountSwitcher::sizeHint() const
{
    const QSize entry = current_ != nullptr ? current_->sizeHint() : QSize();
    // An entry of 100 by 40 gives 136 by 46: the arrow's 18 and three gaps of 6 across, one gap in
    // height.
    return {entry.width() + kArrowSide + 3 * kPadding, std::max(entry.height(), kArrowSide) + kPadding};
}

QSize AccountSwitcher::minimumSizeHint() const
{
    return sizeHint();
}

void AccountSwitcher::showPopup()
{
    if (!listed_)
        makeList();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, itemData(i, Qt::SizeHintRole).toSize().width());
    QAbstractItemView* list = view();
    // The list's frame and its window's margins take room from the rows, so they are added to the
    // widest entry.
    const int around = 2 * list->frameWidth() + list->window()->contentsMargins().left() + list->window()->contentsMargins().right();
    list->setMinimumWidth(std::min(widest + around, window()->width()));
    QComboBox::showPopup();
}

void AccountSwitcher::resizeEvent(QResizeEvent* event)
{
    if (event != nullptr)
        QComboBox::resizeEvent(event);
    if (current_ == nullptr)
        return;
    // The entry on the start side, the arrow on the end side.
    const QSize entry = current_->sizeHint();
    const int y = (height() - entry.height()) / 2;
    current_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(kPadding, y, entry.width(), entry.height())));
}

void AccountSwitcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // In a box 136 wide the arrow's x is 136 - 6 - 18 = 112, which visualRect() mirrors to 6 under
    // a right-to-left layout.
    const QRect arrow(width() - kPadding - kArrowSide, (height() - kArrowSide) / 2, kArrowSide, kArrowSide);
    MyIcons::chevron_down(MyColors::text_always_white(), kArrowSide)
        .paint(&painter, QStyle::visualRect(layoutDirection(), rect(), arrow));
    if (hasFocus()) {
        QColor ring = MyColors::text_always_white();
        ring.setAlpha(90);
        painter.setPen(QPen(ring, 1));
        // Half a pixel inwards keeps the one-pixel line whole inside the box.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}
