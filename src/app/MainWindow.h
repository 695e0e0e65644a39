#pragma once

#include <QMainWindow>

class MyNavi;

// The one window: the application-wide page stack as its central widget, the splash
// page first. Once close requests are intercepted, closing asks before it ends the run.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize initialSize{800, 600};
    static constexpr QSize minimalSize{300, 300};

    explicit MainWindow(QWidget* parent = nullptr);

    MyNavi* navi() const { return navi_; }

    void setPreventClose(bool prevent) { preventClose_ = prevent; }
    bool isPreventClose() const { return preventClose_; }
    // The exit question; "بله" closes the database, then the window.
    void confirmClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MyNavi* navi_;
    bool preventClose_ = false;
};
