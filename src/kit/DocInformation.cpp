/*
 * Shows where a stored record comes from: its number, who added and last changed it and when, and
 * its online backup state, with a restore button for a removed one. Nothing is updated in place:
 * redraw() reads the row again and builds a new content_ widget, at construction, whenever the
 * record's table changes and after a restore. The restore runs from a dialog's callback, which is
 * written to work even when this widget has gone.
 */
#include "kit/DocInformation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/DataEvents.h"
#include "data/DocRestore.h"
#include "data/Tables.h"
#include "data/Year.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"

namespace {

constexpr int kLineIcon = 16;
constexpr qreal kLineSize = 12;

// The default suits the box's lines; the financial year passes a smaller size of 10.
MyText* grayText(const QString& text, qreal size = kLineSize)
{
    return new MyText(text, {.color = MyColors::text_gray(), .height = 0.0, .size = size});
}

// One line of the box: its icon, then its parts side by side from the start.
QWidget* line(const QIcon& icon, const QList<QWidget*>& parts)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(4);
    auto* glyph = new QLabel;
    // The icon is expected to be coloured already, since it is drawn here as it comes.
    glyph->setPixmap(icon.pixmap(kLineIcon, kLineIcon));
    layout->addWidget(glyph);
    for (QWidget* part : parts) {
        // Short lines: kept whole rather than wrapped into the box's narrow start.
        if (auto* text = qobject_cast<QLabel*>(part))
            text->setWordWrap(false);
        layout->addWidget(part);
    }
    // The closing stretch takes the spare width, so the parts stay together at the start of the
    // line.
    layout->addStretch(1);
    return row;
}

// "ثبت توسط" or "ویرایش توسط", the user in bold, "در", then the time left to right.
QWidget* byLine(const QIcon& icon, const QString& label, const QString& user, const QString& milli)
{
    // The time is a label of its own because its direction differs from the sentence before it; in
    // one label the right-to-left text could reorder the digits and separators.
    auto* time = new MyText(MyDate::convertTimeMilliToDateTime(milli),
                            {.color = MyColors::text_gray(), .height = 0.0, .size = kLineSize,
                             .textDirection = Qt::LeftToRight});
    return line(icon, {grayText(label + u' ' + Test::bold(user) + u' ' + QStringLiteral("در")), time});
}

// Only 1 reads as backed up. The caller asks for this line just for 0 and 1, so the red form
// stands for 0.
QWidget* syncLine(qint64 sent)
{
    if (sent == 1) {
        return line(MyIcons::cloud_done(MyColors::green(), kLineIcon),
                    {new MyText(QStringLiteral("پشتیبان گیری آنلاین انجام شده است"),
                                {.color = MyColors::green(), .height = 0.0, .size = kLineSize})});
    }
    return line(MyIcons::cloud_sync(MyColors::red(), kLineIcon),
                {new MyText(QStringLiteral("پشتیبان گیری آنلاین انجام نشده است"),
                            {.color = MyColors::red(), .height = 0.0, .size = kLineSize})});
}

} // namespace

DocInformation::DocInformation(const QString& table, qint64 id, QWidget* parent)
    : QWidget(parent)
    , table_(table)
    , id_(id)
{
    setObjectName(QStringLiteral("docInformation"));
    setLayoutDirection(Qt::RightToLeft);
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Passing this as the context ends the connection when the widget is destroyed. The signal
    // names only a table, so a change to another record of the same table redraws as well.
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& changed) {
        if (changed == table_)
            redraw();
    });
    redraw();
}

// Replaces the whole content with a fresh reading of the row. column_ holds one visible content
// widget at a time, and the first call finds none to remove.
void DocInformation::redraw()
{
    // Later, not now: the redraw may come from inside an event of the old content.
    if (content_ != nullptr) {
        // Hidden at once because the deletion waits for the event loop; otherwise old and new
        // content would show together for a moment.
        content_->hide();
        content_->deleteLater();
    }
    // The old label still exists until its deletion, so the pointer is cleared to stop
    // eventFilter() from answering for it. It stays null when the row is missing.
    identifier_ = nullptr;
    content_ = new QWidget(this);
    column_->addWidget(content_);

    // A table this account does not have reads as no row.
    const std::optional<QVariantMap> row = Tables::rowById(table_, id_);
    // A missing row gets one red line and no box, so the code below can rely on the row being
    // there.
    if (!row) {
        drawMissing();
        return;
    }
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(100);
    // Both conditions are needed: a removed record that DocRestore does not allow to be restored
    // is shown without the button.
    if (Test::tInt(*row, Tables::REMOVE) == 1 && DocRestore::mayRestore(table_, id_)) {
        auto* restore = new MyBtn([this] { askRestore(); }, QStringLiteral("این سند حذف شده است.\nبرای بازیابی کلیک کنید."),
                                  {.icon = MyIcons::remove(MyColors::red(), 20), .key = QStringLiteral("restoreButton"),
                                   .text_color = MyColors::red(), .text_size = 13, .type = 4});
        layout->addWidget(restore);
    }

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("docInformationBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one box, so the background and rounded corners do not spread to the
    // labels inside it.
    box->setStyleSheet(QStringLiteral("#docInformationBox { background: %1; border-radius: 8px; }")
                           .arg(MyColors::bg_white().name()));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setSpacing(2);

    auto* identifier = new MyText(Test::bold(QString::number(id_)),
                                  {.color = MyColors::text_gray(), .height = 0.0, .size = kLineSize});
    identifier->setObjectName(QStringLiteral("docIdentifier"));
    // The label's mouse events pass through this widget first, which lets it catch a double click
    // without a label class of its own.
    identifier->installEventFilter(this);
    identifier_ = identifier;
    QList<QWidget*> idParts{grayText(QStringLiteral("شناسه:  ")), identifier};
    // The financial year is added only for tables listed as kept by year; for others the line ends
    // with the number.
    if (Year::tabelsByYear().contains(table_)) {
        const QString year = Year::getName(Test::tInt(*row, Tables::YEAR));
        idParts.append(grayText(QStringLiteral(" (دوره مالی: ") + year + u')', 10));
    }
    lines->addWidget(line(MyIcons::numbers(MyColors::text_gray(), kLineIcon), idParts));

    const QString inserted = row->value(Tables::INSERT_TIME_MILLI).toString();
    const QString updated = row->value(Tables::UPDATE_TIME_MILLI).toString();
    lines->addWidget(byLine(MyIcons::add(MyColors::text_gray(), kLineIcon), QStringLiteral("ثبت توسط"),
                            row->value(Tables::INSERT_BY_USER).toString(), inserted));
    // The two stamps are compared as text. When they are equal the record counts as unedited, and
    // the second line is left out.
    if (updated != inserted)
        lines->addWidget(byLine(MyIcons::edit(MyColors::text_gray(), kLineIcon), QStringLiteral("ویرایش توسط"),
                                row->value(Tables::UPDATE_BY_USER).toString(), updated));
    const qint64 sent = Test::tInt(*row, Tables::SEND_TO_SERVER);
    // Any other value gives no backup line at all, neither green nor red.
    if (sent == 0 || sent == 1)
        lines->addWidget(syncLine(sent));

    auto* boxMargin = new QVBoxLayout;
    boxMargin->setContentsMargins(8, 8, 8, 8);
    boxMargin->addWidget(box);
    layout->addLayout(boxMargin);
    layout->addSpacing(140);
}

void DocInformation::drawMissing()
{
    // content_ is new and has no layout yet at this point, as redraw() returns right after this
    // call and never adds its own.
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(new MyText(Test::bold(QStringLiteral("سند یافت نشد.")), {.color = MyColors::red()}));
}

// Copies the number on a double click on the current identifier label. It is taken from id_, not
// from the label, whose text carries bold markup. Returning true ends the event there; everything
// else goes on to the base class.
bool DocInformation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == identifier_ && event->type() == QEvent::MouseButtonDblClick) {
        Common::copyToClipboard(QString::number(id_));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DocInformation::askRestore()
{
    // The answer can come after this widget is destroyed, so the callback holds a guarded pointer,
    // plus its own copies of the table and the number. The restore itself then needs nothing from
    // the widget.
    const QPointer<DocInformation> self(this);
    const QString table = table_;
    const qint64 id = id_;
    MyPopup::dialogAlert(QStringLiteral("بازیابی سند"),
                         {.desc = QStringLiteral("این سند حذف شده است. آیا مایلید از حالت حذف خارج شود؟"),
                          .yes = S::yes(),
                          .yes_work = [self, table, id] {
                              // The restore comes before the redraw, so the row is read again in
                              // its new state. The redraw is skipped if the widget has gone, while
                              // the restore and its message still take place.
                              Tables::unRemove(table, id);
                              MyPopup::message(S::attention(), {.desc = QStringLiteral("عملیات با موفقیت انجام شد.")});
                              if (self != nullptr)
                                  self->redraw();
                          }});
}
