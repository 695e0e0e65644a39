#pragma once

#include <QList>

#include <memory>

#include "kit/Activity.h"
#include "kit/print/PrintActions.h"
#include "pages/print/ShippingLablePrint.h"

class MyNumberPicker;
class PrintPreview;
class QComboBox;

// Postal labels of invoices (in the order given) in a preview over a row of paper size,
// margin and orientation choices and the PDF and print actions. The choices are the user's
// own preferences on this device, written at each change.
class ActivityShippingLable : public Activity {
    Q_OBJECT
public:
    explicit ActivityShippingLable(const QList<qint64>& buySellIds, QWidget* parent = nullptr);

    static inline const QString paperSizeKey = QStringLiteral("__selectedPaperSizeForShippingLable");
    static inline const QString orientationKey = QStringLiteral("__selectedPaperOriationForShippingLable");
    static inline const QString marginKey = QStringLiteral("__marginForLable");

    const QList<qint64>& buySellIds() const { return state_->ids; }
    const ShippingLook& look() const { return state_->look; }

protected:
    QWidget* frame() override;

private:
    // What the renderer reads: it outlives the page, so an action under way ends with the
    // page's last state.
    struct State {
        QList<qint64> ids;
        ShippingLook look;
    };

    QWidget* choices();
    QWidget* buttons();

    std::shared_ptr<State> state_;
    PrintActions actions_;
    PrintPreview* preview_;
    QComboBox* paper_;
    MyNumberPicker* margin_;
    QComboBox* orientation_;
};
