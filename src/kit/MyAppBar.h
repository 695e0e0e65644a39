#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "kit/MyText.h"

class QToolButton;

struct MyAppBarOptions {
    QList<QAbstractButton*> btns{};      // at the end of the bar, each in a slot 44 wide
    QString desc{};                      // type 1: the title
    std::function<void()> onClose{};     // type 1: runs instead of closing the page
    QString title{};                     // type 0: the title
    int type = 0;                        // 0 search bar, 1 title bar
    std::optional<MyTextOptions> descStyle{};  // none: white, bold, 17
};

// The application's own title bar: a back arrow at the start that closes the page the
// bar stands on, the title, then the page's buttons. Only the title-bar look is drawn
// so far; a search bar (type 0) shows its title the same way, without the search.
class MyAppBar : public QWidget {
    Q_OBJECT
public:
    explicit MyAppBar(const MyAppBarOptions& options, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    MyText* titleText() const { return title_; }

    // The page on the application-wide stack that holds the widget, or nullptr.
    static QWidget* pageOf(QWidget* widget);
    // Closes the page on the stack that holds the widget.
    static void closePageOf(QWidget* widget);

private:
    void onBack();

    MyAppBarOptions options_;
    QToolButton* back_ = nullptr;
    MyText* title_ = nullptr;
};
