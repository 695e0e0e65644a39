/*
 * Shows a prefix and a value on one line and lets a left click edit the value in a dialog. The
 * click leads to openEditor, whose save step hands the typed text to setValue. Edits and calls
 * from the owner both pass through there, so the shown line and the signal stay in step with
 * value_.
 */
#include "kit/MyEditTextOnPopup.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/MyColors.h"
#include "kit/MyPopup.h"

MyEditTextOnPopup::MyEditTextOnPopup(const QString& value, const QString& prefix, QWidget* parent)
    : QWidget(parent), value_(value), prefix_(prefix)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    line_ = new MyText(QString(), {}, this);
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(line_, 1);
    redraw();
}

void MyEditTextOnPopup::setValue(const QString& value)
{
    // Saving unchanged text stops here, so listeners hear of real changes only.
    if (value == value_)
        return;
    value_ = value;
    redraw();
    Q_EMIT valueChanged(value_);
}

void MyEditTextOnPopup::redraw()
{
    line_->setText(prefix_ + value_);
}

void MyEditTextOnPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, so dragging off the line before letting
    // go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openEditor();
}

void MyEditTextOnPopup::openEditor()
{
    auto* editor = new MyEditText(value_, {.autoFocus = false,
                                           .isOnlyNum = true,
                                           .textColor = MyColors::text_always_white()});
    editor->setMinimumWidth(300);
    // The line may be destroyed while the dialog is open; save then does nothing.
    const QPointer<MyEditTextOnPopup> self(this);
    const auto save = [self, editor] {
        if (self)
            self->setValue(editor->text());
    };
    // Enter saves too; it closes the dialog the way its button does.
    connect(editor, &QLineEdit::returnPressed, editor, [save] {
        save();
        if (MyNavi* navi = MyNavi::navi())
            navi->pop();
    });
    MyPopup::dialogAlert(QStringLiteral("شماره فاکتور"),
                         {.extraWidget = editor, .title_icon = QIcon(), .yes = QStringLiteral("ذخیره"), .yes_work = save});
    // Runs on a later event loop pass, and is dropped if the editor is destroyed first.
    QTimer::singleShot(0, editor, [editor] {
        editor->setFocus();
        editor->selectAll();
    });
}
