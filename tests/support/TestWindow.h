#pragma once

#include <QWidget>

#include "kit/Activity.h"

class MyNavi;

// A plain window with the page stack installed and one root page on it, shown on the
// offscreen platform: what the main window gives the pages at run time.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    QWidget* window() { return &window_; }
    MyNavi* navi() const { return navi_; }
    Activity* root() const { return root_; }

    // Runs posted events and pending deletions, so closed layers are gone.
    static void settle();

private:
    QWidget window_;
    MyNavi* navi_;
    Activity* root_;
};
