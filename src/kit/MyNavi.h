#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "kit/NaviPages.h"

class QDialog;
class QStackedWidget;

// Where a dialog box sits inside the window: centred, at the bottom, or as a side sheet of
// the window's full height on its start side (the right, in right-to-left pages).
enum class DialogPlace { Center, Bottom, Start };

struct DialogOptions {
    bool dismissible = true;            // a tap outside the box or Escape closes it
    DialogPlace place = DialogPlace::Center;
    std::function<void()> onClosed;     // runs once the dialog is gone, however it closed
};

// The application-wide page stack and the layers above it, in this order:
// pages -> dialogs -> wait overlay -> short message. The main window embeds the one
// instance as its central widget; any code reaches it through MyNavi::navi().
// Nothing here blocks: dialogs report through the callbacks handed to them. A dialog is
// modal to the window: it takes the keyboard focus, keeps it until it closes (the page's
// keyboard commands are inert meanwhile) and hands it back to where it was.
class MyNavi : public QWidget {
    Q_OBJECT
public:
    enum class Layer { Dialog, Wait, Snack };

    explicit MyNavi(QWidget* parent = nullptr);
    ~MyNavi() override;

    // The installed host, or nullptr before the window is built (or after it is gone).
    static MyNavi* navi();
    static NaviPages& knownPages();
    // Marks a bar at the bottom of a page: while that page is on top, short messages show
    // above the bar instead of over it.
    static void keepSnacksAbove(QWidget* bar);

    // Pages. The stack owns its pages and deletes them once closed.
    void push(QWidget* page, std::function<void()> onResume = {});
    void replace(QWidget* page);        // the top page gives its place (and its onResume) to page
    void removeAll(QWidget* page);      // page becomes the only page
    void pop();                         // closes the top dialog when one is open, else the top page
    void closePage(QWidget* page);      // closes that page wherever it is on the stack
    QWidget* currentPage() const;
    QList<QWidget*> pages() const;      // bottom first

    // Dialogs. The host owns the box; it is deleted once closed.
    void showDialog(QWidget* box, DialogOptions options = {});
    void closeDialog(QWidget* box);     // nothing when box is not open
    QWidget* topDialog() const;
    QList<QWidget*> dialogs() const;    // oldest first

    // A window of Qt's own over the program (its file or print dialog): once it closes, the
    // program's window is the active one again, so the keyboard is back where it was, as
    // after the dialogs of this host. Not every window manager does it, and none when there
    // is none (a bare X server, the offscreen platform).
    static void giveBackAfter(QDialog* dialog);

    // The wait overlay and the short message put their widgets here; the host keeps
    // them on their layer and sized (Wait covers the window, Snack sits at the bottom).
    void addOverlay(QWidget* widget, Layer layer);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab: while a dialog is open they go round inside the top one.
    bool focusNextPrevChild(bool next) override;

private:
    struct PageEntry {
        QPointer<QWidget> page;
        std::function<void()> onResume;  // runs when this page closes
        QPointer<QWidget> focus;          // where the keyboard was when a page covered it
    };
    struct DialogEntry {
        QPointer<QWidget> scrim;
        QPointer<QWidget> box;
        DialogOptions options;
    };

    void closePageAt(int index);
    void closeDialogAt(int index);
    void discardPage(QWidget* page);
    void resumeTop();
    void layoutOverlays();
    // Where short messages end: above the top page's marked bottom bars, else the bottom.
    int snackBottom() const;
    void layoutDialog(const DialogEntry& entry);
    void restack();
    void focusTop();
    void keepFocusInDialog(QWidget* now);
    bool inOverlay(const QWidget* widget) const;

    QStackedWidget* stack_;
    QList<PageEntry> pages_;
    QList<DialogEntry> dialogs_;
    QList<QPointer<QWidget>> waitLayer_;
    QList<QPointer<QWidget>> snackLayer_;
    QMetaObject::Connection focusWatch_;
};
