#pragma once

#include "kit/Activity.h"

// The print centre: tiles that lead through a picker to the product labels or the postal
// labels of several records, and a settings list that removes every label template.
class ActivityChapkhane : public Activity {
    Q_OBJECT
public:
    explicit ActivityChapkhane(QWidget* parent = nullptr);

    void productLables();
    void shippingLables();
    void openSettings();

protected:
    QWidget* frame() override;

private:
    void removeTemplates();
};
