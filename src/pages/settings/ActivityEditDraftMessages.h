#pragma once

#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyEditText;

// The user's templates of the texts sent to persons (balance, sale, purchase, receipt,
// payment, tracking code) and the suffix after a person's name. The fields are filled
// once, when the page opens; the insert-name choice is stored the moment it changes, the
// texts only by save.
class ActivityEditDraftMessages : public Activity {
    Q_OBJECT
public:
    explicit ActivityEditDraftMessages(QWidget* parent = nullptr);

    void save();

protected:
    QWidget* frame() override;

private:
    PageForm form_;
    bool insertName_;
    MyEditText* extension_;
    MyEditText* debt_;
    MyEditText* sell_;
    MyEditText* recive_;
    MyEditText* buy_;
    MyEditText* pay_;
    MyEditText* trackingCode_;
};
