#pragma once

#include "pages/online/OnlineSlotsPage.h"

// The online shop's discount codes: up to five codes, each with the percent a customer
// gets off by entering it in the web shop.
class ActivityOnlineOffCodes : public OnlineSlotsPage {
    Q_OBJECT
public:
    explicit ActivityOnlineOffCodes(QWidget* parent = nullptr);

    // The complete slots in order (an empty list too) replace the server's codes; the first
    // percent that is not a Latin decimal number or is above 100 stops it with its message.
    void save() override;

protected:
    QList<QWidget*> notes() const override;
};
