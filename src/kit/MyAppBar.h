#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "kit/MyText.h"
#include "kit/SearchSuggestions.h"

class AnimatedIconButton;
class ProgressCircle;
class QAction;
class QLineEdit;
class QToolButton;

struct MyAppBarOptions {
    QList<QAbstractButton*> btns{};      // at the end of the bar, each in a slot 44 wide
    QString className{};                 // type 0: the page name its search keywords are stored under
    QString desc{};                      // type 1: the title; type 0: the status line
    QString* edtControl = nullptr;       // type 0: the page's search text; kept by the page, outlives the bar
    QString hintText{};                  // type 0: hint of the empty search field
    std::function<void()> mChange{};     // type 0: the page's reaction to a changed search text
    std::function<void()> onClose{};     // type 1: runs instead of closing the page
    std::function<void()> openMenu{};    // type 0: the page carries a side menu, which this opens
    bool showBack = true;                // false: no back arrow (a page nobody may leave)
    QString title{};                     // type 0: the title
    int type = 0;                        // 0 search bar, 1 title bar
    std::optional<MyTextOptions> descStyle{};  // type 1: none: white, bold, 17
};

// The application's own title bar.
//
// Type 1, the title bar: a back arrow "بستن" at the start that closes the page the bar
// stands on (or runs onClose instead), the title, then the page's buttons.
//
// Type 0, the search bar of the list pages. The page owns the search text (edtControl)
// and filters in mChange; a bar without both has no search. The search button opens the
// field in place of the title and closes it (emptying the text and running mChange); a
// kept non-empty text opens the bar with the field open. While the field has the focus
// and its text is empty (and the user is not typing), a panel under it lists the page's
// six most used keywords (SearchTable) with, for "ActivityListPerson" and
// "ActivityListProduct", the most viewed persons or products as chips; Up/Down highlight a
// keyword, Enter or a tap picks it, its close mark forgets it. On narrow windows the
// page's buttons give way to the open field. A page with a side menu gets the menu button
// instead of the back arrow, and the bar shows the sync's status line: it becomes the
// sync's status receiver (texts starting with "خطا" in red).
class MyAppBar : public QWidget {
    Q_OBJECT
public:
    // Below this window width the page's buttons hide while the search is open.
    static constexpr qreal kNarrowWidth = 700 / 1.7;
    static constexpr int kHeight = 56;

    explicit MyAppBar(const MyAppBarOptions& options, QWidget* parent = nullptr);
    ~MyAppBar() override;

    QToolButton* backButton() const { return back_; }  // nullptr without the arrow
    MyText* titleText() const { return title_; }

    // Type 0.
    bool searchOpen() const { return searchOpen_; }
    QLineEdit* searchField() const { return field_; }
    AnimatedIconButton* searchButton() const { return search_; }
    QAction* clearAction() const { return clear_; }
    SearchSuggestions* suggestions() const { return suggestions_; }
    MyText* statusText() const { return statusText_; }
    QString status() const { return options_.desc; }
    // A status text from the sync: replaces the line unless it is the same.
    void setStatus(const QString& text);

    // The page on the application-wide stack that holds the widget, or nullptr.
    static QWidget* pageOf(QWidget* widget);
    // Closes the page on the stack that holds the widget.
    static void closePageOf(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onBack();
    bool hasSearch() const { return options_.edtControl != nullptr && bool(options_.mChange); }
    QWidget* buildTitleArea();
    QWidget* buildStatusLine();
    void showStatus();
    void toggleSearch();
    void onTyped(const QString& text);
    void clearSearch();
    void pick(const QString& keyword);
    void forget(const QString& keyword);
    // Shows the state: title or field, clear button, the page's buttons, the panel.
    void redraw();
    void updateSuggestions();
    void setSearchText(const QString& text);

    MyAppBarOptions options_;
    QToolButton* back_ = nullptr;
    MyText* title_ = nullptr;
    QLineEdit* field_ = nullptr;
    QAction* clear_ = nullptr;
    AnimatedIconButton* search_ = nullptr;
    QWidget* statusLine_ = nullptr;
    ProgressCircle* statusCircle_ = nullptr;
    MyText* statusText_ = nullptr;
    QPointer<SearchSuggestions> suggestions_;

    bool searchOpen_ = false;
    bool suggestionsAllowed_ = true;
    bool clearShown_ = false;
};
