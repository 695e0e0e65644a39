#pragma once

class QWidget;

// What the online shop's pages show of the server's answers.
class OnlineShopUi {
public:
    // "توجه" / "خطا": a reply other than 200.
    static void error();
    // Closes the page first.
    static void closeWithError(QWidget* page);
    // The snack bar of a reply "error".
    static void tryAgain();
};
