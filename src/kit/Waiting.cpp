/*
 * Keeps a single wait overlay for the program, made by the first show() and dropped by hide().
 */
#include "kit/Waiting.h"

#include "kit/MyNavi.h"

Waiting& Waiting::shared()
{
    static Waiting instance;
    return instance;
}

void Waiting::show(QWidget* context, bool canselable, const QString& text, const WaitingOptions& options)
{
    if (controller_ != nullptr) {
        controller_->setMessage(text);
        return;
    }
    MyNavi* navi = MyNavi::navi();
    // The page stack is preferred; without it the overlay covers the window of the context widget.
    QWidget* host = navi != nullptr ? navi : (context != nullptr ? context->window() : nullptr);
    if (host == nullptr) {
        qWarning() << "Waiting: no window to show the wait overlay in";
        return;
    }
    auto* overlay = new WaitOverlay(canselable, options.showCircleProgress, text, host);
    QObject::connect(overlay, &WaitOverlay::cancelled, overlay, [this] { hide(); });
    controller_ = overlay;
    overlay->setGeometry(host->rect());
    if (navi != nullptr) {
        navi->addOverlay(overlay, MyNavi::Layer::Wait);
        return;
    }
    overlay->show();
    overlay->raise();
    overlay->setFocus();
}

void Waiting::hide()
{
    if (controller_ == nullptr)
        return;
    WaitOverlay* overlay = controller_;
    // Cleared first, so a show() that follows at once makes a new overlay instead of writing to
    // the one on its way out.
    controller_ = nullptr;
    overlay->hide();
    // hide() can run from the overlay's own cancelled signal, so the overlay must outlive this
    // call.
    overlay->deleteLater();
}
