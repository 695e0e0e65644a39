#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "kit/BottomSheetStruct.h"

class QWidget;
class PopupBox;

struct DialogAlertOptions {
    bool closePopupAfterClick = true;
    QString desc;
    QWidget* extraBtns = nullptr;       // shown under the button row; the dialog takes it
    QWidget* extraWidget = nullptr;     // shown above the description; the dialog takes it
    QString no;                         // empty: "نه"
    std::function<void()> no_work;      // none: the dialog has one button
    std::optional<QIcon> title_icon;    // unset: a check mark; a null icon: an empty circle
    QString yes;                        // empty: "بله"
    std::function<void()> yes_work;
};

struct MessageOptions {
    QString desc;
    std::function<void()> onClick;
    QIcon title_icon;                   // null: an empty circle
};

struct CustomDialogOptions {
    bool dismissible = true;            // a tap outside the box or Escape closes it
    int maxWidth = 0;                   // 0: as wide as the window lets a dialog be
};

struct ListAlertOptions {
    QString desc;
    QString title;
    QIcon title_icon;
};

// The dialogs of the program. Each shows over the current page of MyNavi and returns at
// once; results come back only through the actions handed in.
class MyPopup {
public:
    static void dialogAlert(const QString& title, DialogAlertOptions options = {});
    static void message(const QString& title, MessageOptions options = {});

    // Row-menu rows in a dialog; a row's action closes the dialog itself (MyNavi::pop).
    static void listAlert(const QList<BottomSheetStruct>& rows, const ListAlertOptions& options = {});
    // Log in or create an account.
    static void login();
    static void noPermision();
    static void noIntenet();
    static void enter_password_popup();
    static void enter_mobile(std::function<void(const QString&)> action);
    // The message for a number that is not a mobile number (11 characters from "09").
    static void mobileNumberIncorrect();
    static void enter_recived_code(std::function<void(const QString&)> action);

    // A dialog of the caller's own content under its title row (null: none), in the look of
    // every dialog. Returns the dialog for close(); nullptr when there is no window to show
    // it in (the content is then deleted).
    static QWidget* custom(QWidget* titleRow, QWidget* content, CustomDialogOptions options = {});
    // Takes a dialog of custom() away; nothing when it is gone already.
    static void close(QWidget* dialog);

    // The round badge in front of a dialog title: the icon drawn on the attention colour.
    static QWidget* titleBadge(const QIcon& icon, int radius);
    // A dialog's title row: the badge, centred on the first line, then the white bold title.
    static QWidget* titleRow(const QIcon& icon, const QString& title, int radius, int size);

private:
    static void present(PopupBox* box, bool dismissible);
};
