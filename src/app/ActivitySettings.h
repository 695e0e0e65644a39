#pragma once

#include <QIcon>
#include <QPointer>

#include <functional>

#include "kit/Activity.h"
#include "kit/MyEditText.h"

class MyAppBar;
class QAbstractButton;

// The one settings page: the list of sections, or one section at a time in the same page
// (display, currency and calendar, start password, Excel import, and the sections that
// come with backup, sync repair and data removal), plus two rows that open pages of their
// own (invoice settings, message templates). Every control stores its value when it
// changes, except the currency fields, which "ذخیره" stores.
class ActivitySettings : public Activity {
    Q_OBJECT
public:
    // The sections, numbered as the rows of the list name them.
    enum Section {
        List = 0,
        Backup = 1,
        Security = 2,
        Invoice = 3,
        Currency = 4,
        Excel = 6,
        Sync = 7,
        Removal = 8,
        Messages = 9,
        Display = 10,
    };

    explicit ActivitySettings(QWidget* parent = nullptr);

    // The stored start password; not empty means a start password is set.
    static QString introPass();

    // One row of the list or of a section. A tap: section Messages opens the message
    // templates; a row without onClick opens its section under its title; else onClick runs.
    QAbstractButton* row(const QString& title, const QString& subtitle, const QIcon& icon, int section,
                         std::function<void()> onClick = {});

    int section() const { return section_; }
    QString pageTitle() const { return title_; }
    MyAppBar* appBar() const { return bar_; }
    MyEditText* currencyField() const { return edtCurency_; }
    MyEditText* minDecimalField() const { return edtMinDecimal_; }

    // The back arrow and the window's back key: from a section to the list, from the list out.
    void back();

protected:
    // The bar over the current section, which scrolls.
    QWidget* frame() override;

private:
    void openSection(int section, const QString& title);
    QWidget* content();
    QWidget* root();
    QWidget* view_ui();
    QWidget* currency_ashaar_ui();
    QWidget* securty_ui();
    QWidget* excel_ui();
    QWidget* roleSection(int section);
    void saveCurrency();
    void onRequestChanged(bool ticked);

    int section_ = List;
    QString title_;
    int calendar_ = 0;
    MyAppBar* bar_ = nullptr;
    // Kept by the page, so what is typed survives the redraws of the section.
    QPointer<MyEditText> edtCurency_;
    QPointer<MyEditText> edtMinDecimal_;
};
