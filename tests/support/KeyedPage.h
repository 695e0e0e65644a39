#pragma once

#include "kit/Activity.h"

class QLineEdit;
class TestWindow;

// A page pushed on the stack with an edit field holding the keyboard, and keys bound as
// pages bind them: Ctrl+S through the page's keyboard commands, F5 to the whole window.
// `fired` counts either key. Tests use it to see what reaches a page under a layer.
class KeyedPage : public Activity {
public:
    explicit KeyedPage(TestWindow& window);

    QLineEdit* field() const { return field_; }
    int fired = 0;

private:
    QLineEdit* field_;
};
