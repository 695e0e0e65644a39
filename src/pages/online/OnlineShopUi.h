#pragma once

class QWidget;
struct HttpReply;

// What the online shop's pages show of the server's answers.
class OnlineShopUi {
public:
    // "توجه" / "خطا": a reply other than 200.
    static void error();
    // The snack bar of a reply "error".
    static void tryAgain();
    // A reply other than 200 closes the page with the error, a reply "error" shows the snack
    // bar: true for both, and the page goes no further.
    static bool refused(QWidget* page, const HttpReply& reply);
};
