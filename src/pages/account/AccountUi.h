#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class MyAppBar;
class MyBtn;
class MyEditText;
struct MyEditTextOptions;
class QVBoxLayout;
struct HttpReply;
class QWidget;

// The pieces the account pages share: their ground, a title bar over a scrolling body
// whose column is centred and at most so wide, their pictures, fields and wide buttons,
// and their messages.
class AccountUi {
public:
    // The light background.
    static void ground(QWidget* page);
    // The bar over a body that scrolls.
    static QWidget* frame(MyAppBar* bar, QWidget* body);
    // A body whose `column` is centred on the page and at most `maxWidth` wide.
    static QWidget* centredColumn(int maxWidth, QVBoxLayout*& column);
    // The frame of such a body.
    static QWidget* barOverColumn(MyAppBar* bar, int maxWidth, QVBoxLayout*& column);
    // A picture of the assets, `height` high, centred.
    static QWidget* picture(const QString& resource, int height);
    // A field labelled `label`, also as its accessible name.
    static MyEditText* field(const QString& label, MyEditTextOptions options);
    // A bold main-action button of a fixed width.
    static MyBtn* wideButton(const QString& caption, const QIcon& icon, int width, std::function<void()> action);
    // The try-again view of a page that found no connection; `retry` runs from its button.
    static QWidget* offline(std::function<void()> retry, const QString& pageTitle = {});
    // "شماره نسخه: " and, in bold, the version name the requests carry.
    static QWidget* versionLine();
    // Closes the page, then tells of a failed request (Common::handel_connection_error).
    static void closeWith(QWidget* page, const HttpReply& reply);
    // A message titled "توجه".
    static void attention(const QString& text);
};
