#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "kit/NotchedBottomBar.h"

class QAbstractButton;
class QScrollArea;
class QWidget;

// Named parameters of the view frame.
struct ViewUiOptions {
    QString center_string{};            // short text in the middle of the bottom bar
    QWidget* center_widget = nullptr;   // shown above center_string in the bottom bar
    std::optional<qint64> id{};         // the record shown; needed with table_name
    std::function<void()> onRefresh{};  // the page's reload, run when the refresh's sync run has ended
    std::function<void()> right_fun{};  // opens the record's row menu; none: no bottom bar
    QString table_name{};               // with id: the image header and the document panel
    qreal top_padding = 20;             // none when not above 0
};

// Named parameters of the entry frame.
struct AddEditUiOptions {
    bool askForExit = true;   // whether Escape asks before closing
    QWidget* img = nullptr;   // above the form, as a rule the record's image view
    QString key{};            // the frame's object name
    // The page's own leaving, run by the back arrow and Escape in place of the frame's.
    std::function<void()> onExit{};
    QList<QAbstractButton*> btns{};  // at the end of the title bar
    QWidget* side = nullptr;         // beside the scrolling body, at its start side
    QWidget* bottom = nullptr;       // a bar under the body; the circular button floats above it
    // Pulling the body down past its top runs it (RefreshArea); none: the body only scrolls.
    std::function<void(std::function<void()> done)> onPull{};
    // Rows that scroll themselves (a MyList), under the children and down to the bottom, in
    // place of the scrolling body.
    QWidget* rows = nullptr;
};

// Named parameters of the frame with a bottom bar.
struct BarUiOptions {
    NotchedBottomBarOptions bar{};      // the bar's buttons and middle text
    std::function<void()> save_fun{};   // the circular save button docked in the bar's notch
    QWidget* bottom = nullptr;          // the page's own bar in place of the notched one
};

// The shared page frames: a page hands its parts to a frame, which returns the whole
// page: the title bar, the scrolling body with the parts set in columns on wide windows
// (FrameColumns), the circular button and the keys. `context` is the page the frame is
// put on: the frame closes it, measures its window and starts the sync for it. A frame
// is built anew at each drawing and keeps no state; every frame lays the page out right
// to left on the light background and takes the focus when the page opens, so its keys
// work at once.
class MyScaffold {
public:
    // The view frame, for a page that shows one record. Top to bottom: a title bar
    // (back arrow "بستن", the title bold at 18); a body that scrolls and refreshes when
    // pulled down past its top (a sync run through Sync::start, then onRefresh), holding
    // top_padding, the record's picture, the children, the document panel
    // (Tables::createDocInformation) and 100 of space; with right_fun a notched bottom
    // bar whose "more" button runs it. With edit_fun a circular edit button runs it:
    // docked in the bar's notch, or floating at the end side without a bar.
    // Escape closes the page.
    static QWidget* getViewUi(std::function<void()> edit_fun, const QList<QWidget*>& children, QWidget* context,
                              const QString& title, const ViewUiOptions& options = {});

    // The entry frame, for a page that adds or edits one record. A title bar whose back
    // arrow closes the page at once; a body of 16 of space, img and 20 of space, the plain
    // children at full width, one wrapping row of the sections, and 100 of space; with
    // save_fun a circular save button at the end side, and Ctrl+S (also inside an edit
    // field) runs it. Escape asks "خروج" before closing when askForExit is set ("لغو" keeps the
    // page as it is), and closes at once otherwise. With onExit both the arrow and
    // Escape run it instead, and the page decides.
    static QWidget* getAddEditUi(std::function<void()> save_fun, const QList<QWidget*>& children, QWidget* context,
                                 const QString& title, const AddEditUiOptions& options = {});

    // The frame of a page that works on a whole body of its own (the Excel imports, the print
    // pages): a title bar whose back arrow closes the page, the body as given (it scrolls
    // itself where it must), and the notched bottom bar with the circular save button docked
    // in its notch, or the page's own bottom bar.
    // Escape closes the page.
    static QWidget* getBarUi(QWidget* body, QWidget* context, const QString& title, const BarUiOptions& options);

    // The entry pages' question before leaving typed input: "خروج" closes `page`.
    static void askForClose(QWidget* page);

    // The simple frame: the number-to-words title bar, a scrolling body of the children
    // under 40 of space, Escape closes `context`.
    static QWidget* getSimpleUi(const QList<QWidget*>& children, QWidget* context);

    // `body` scrolling up and down in `scroll` (a new plain area when none is given), on
    // the ground of the page under it.
    static QScrollArea* verticalScroll(QWidget* body, QScrollArea* scroll = nullptr);
    // A row of controls in its middle that scrolls sideways when the window is too narrow
    // for it, as tall as the row and its scroll bar; the row takes the controls over.
    static QScrollArea* sidewaysRow(const QList<QWidget*>& items);
};
