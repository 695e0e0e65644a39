#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class MyCheckBox;
class MyDateView;
class MySegmented;
class MyText;

// The days a period of the sales list covers: yyyyMMdd bounds (0 = unset) and its text.
struct SalesPeriod {
    qint64 from = 0;
    qint64 to = 0;
    QString text{};
    bool reversed = false;  // a range whose start lies after its end: unset, and said so
};

struct SalesPanelOptions {
    std::function<void()> onPeriod{};   // the period changed: the page reloads
    std::function<void()> onStatus{};   // a send-status box changed: the page filters
};

// The panel above the sales list: the period ("همه", "امروز", "هفته پیش", "ماه پیش",
// "بازه زمانی" with its two date fields and go button), the period's text, and the three
// send-status boxes, all ticked at start. It keeps its state for the page's life.
class SalesPanel : public QWidget {
    Q_OBJECT
public:
    enum Period { All = 0, Today = 1, LastWeek = 2, LastMonth = 3, Range = 4 };

    explicit SalesPanel(const SalesPanelOptions& options, QWidget* parent = nullptr);

    // The bounds of a period choice, by the clock; a range reads the two date texts.
    static SalesPeriod period(int choice, const QString& fromDate, const QString& toDate);

    int choice() const { return choice_; }
    // The days the list keeps: none unless a period is chosen and both its bounds are set.
    std::optional<std::pair<qint64, qint64>> days() const;
    // Whether a sale of this send status passes the boxes: all ticked lets every status
    // through; otherwise 0, 3 and 7 pass by their box and any other status goes.
    bool passes(qint64 sendStatus) const;

    MySegmented* periodChoice() const { return choiceView_; }
    MyDateView* fromField() const { return from_; }
    MyDateView* toField() const { return to_; }
    QWidget* goButton() const { return go_; }
    MyText* periodText() const { return text_; }
    // The boxes "ارسال نشده", "آماده سازی", "ارسال شده".
    MyCheckBox* statusBox(int index) const { return boxes_[index]; }

private:
    void choose(int choice);
    void apply();
    void showState();

    SalesPanelOptions options_;
    int choice_ = All;
    SalesPeriod period_{};
    std::array<bool, 3> ticked_{true, true, true};
    MySegmented* choiceView_ = nullptr;
    QWidget* rangeRow_ = nullptr;
    MyDateView* from_ = nullptr;
    MyDateView* to_ = nullptr;
    QWidget* go_ = nullptr;
    MyText* text_ = nullptr;
    std::array<MyCheckBox*, 3> boxes_{};
};
