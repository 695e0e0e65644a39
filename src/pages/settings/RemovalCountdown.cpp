/*
 * Counts down in a pop-up, then runs a stored action once. Building the object draws the first
 * number and starts a repeating timer; each tick lowers the count and redraws, and the tick that
 * finds it at 0 runs the action. Both endings stop the timer, clear the shared pointer to the
 * running countdown and queue the object's own deletion.
 */
#include "pages/settings/RemovalCountdown.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/Test.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/ProgressCircle.h"

namespace {
QPointer<RemovalCountdown> running;
} // namespace

RemovalCountdown::RemovalCountdown(const QString& text, std::function<void()> action,
                                   const RemovalCountdownOptions& options)
    : QObject(QCoreApplication::instance())
    , text_(text)
    , action_(std::move(action))
    , options_(options)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 16, 8, 8);
    column->setSpacing(20);
    label_ = new MyText(QString(), {.align = Qt::AlignHCenter, .color = MyColors::text_always_white(), .size = 16});
    label_->setAlignment(Qt::AlignCenter);
    column->addWidget(label_);
    circle_ = new ProgressCircle;
    column->addWidget(circle_, 0, Qt::AlignHCenter);
    cancel_ = new MyBtn([this] { cancel(); }, Test::bold(QStringLiteral("لغو")),
                        {.key = QStringLiteral("cancelCountdown"), .text_size = 14, .type = 3});
    column->addWidget(cancel_);
    box_ = MyPopup::custom(nullptr, content, {.dismissible = false});

    connect(&timer_, &QTimer::timeout, this, &RemovalCountdown::tick);
    timer_.start(tickMs);
    draw();
}

RemovalCountdown* RemovalCountdown::start(const QString& text, std::function<void()> action,
                                          const RemovalCountdownOptions& options)
{
    running = new RemovalCountdown(text, std::move(action), options);
    return running;
}

RemovalCountdown* RemovalCountdown::current()
{
    return running;
}

void RemovalCountdown::tick()
{
    // A dialog closed before its time ends the flow as "لغو" does.
    if (count_ > 0 && box_ == nullptr) {
        cancel();
        return;
    }
    // At 0 a missing dialog is expected, because draw() closed it, so the check above leaves that
    // case to the action below.
    if (count_ > 0) {
        --count_;
        draw();
        return;
    }
    // The timer stops before the action's first step, and the flow ends with it.
    timer_.stop();
    const std::function<void()> action = action_;
    deleteLater();
    // Cleared before the action runs: clearing it afterwards would wipe out a countdown that the
    // action itself had started.
    running = nullptr;
    if (action)
        action();
}

void RemovalCountdown::cancel()
{
    timer_.stop();
    MyPopup::close(box_);
    running = nullptr;
    deleteLater();
}

void RemovalCountdown::draw()
{
    // box_ turns null once the dialog is destroyed, and the raw pointers to the widgets inside it
    // must not be touched after that.
    if (box_ == nullptr)
        return;
    const QString count = QString::number(count_);
    // The count goes into a copy, so text_ keeps its placeholder for the next redraw.
    label_->setText(QString(text_).replace(u'٪', options_.redCount ? Test::bold(Test::red(count)) : count));
    label_->setVisible(count_ > 0);
    cancel_->setVisible(count_ > 0);
    circle_->setVisible(count_ == 0);
    // Drawn at 0, it closes itself; the next tick starts the action.
    if (count_ == 0)
        MyPopup::close(box_);
}
