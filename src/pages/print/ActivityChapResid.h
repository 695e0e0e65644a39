#pragma once

#include <QPointer>

#include <memory>

#include "kit/Activity.h"
#include "kit/print/PrintActions.h"
#include "pages/print/ReceiptPrint.h"

class MyNumberPicker;
class MySegmented;
class PrintPreview;
class QComboBox;

// The receipt of a pay/receive document (for the person given, or the one the user picks)
// or of a cheque, in a preview over a bar of paper, margin and orientation choices and the
// share, PDF and print actions. The choices are the user's own preferences on this device.
class ActivityChapResid : public Activity {
    Q_OBJECT
public:
    ActivityChapResid(qint64 payReciveId, qint64 personId, qint64 chequeId, QWidget* parent = nullptr);

    static inline const QString paperSizeKey = QStringLiteral("__selectedPaperSizeResid");
    static inline const QString orientationKey = QStringLiteral("__selectedPaperOriationResid");
    static inline const QString marginKey = QStringLiteral("__marginResid");

protected:
    void load() override;
    QWidget* frame() override;

private:
    // What the renderer reads: it outlives the page, so an action under way ends with the
    // page's last state.
    struct State {
        ReceiptArgs args;
        ReceiptLook look;
        bool personMissing = false;
    };

    QString title() const;
    QWidget* controls();
    void choosePaper(const QString& type);
    void askPerson();

    std::shared_ptr<State> state_;
    qint64 payer_ = 0;
    qint64 receiver_ = 0;
    PrintActions actions_;
    PrintPreview* preview_;
    QComboBox* paper_;
    MyNumberPicker* margin_;
    MySegmented* orientation_;
    QPointer<QWidget> question_;
};
