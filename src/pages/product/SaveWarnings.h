#pragma once

#include <QObject>

#include <functional>

// The four warnings of the product and SKU forms' save, in their order: a name, a zero
// buy price with opening stock, a code, a barcode already used. Each stops the save with
// its "ذخیره کن" / "لغو" question; "ذخیره کن" turns that warning off for the page's life
// and saves again.
class SaveWarnings : public QObject {
    Q_OBJECT
public:
    struct Tests {
        std::function<bool()> nameTaken;
        std::function<bool()> zeroPrice;
        std::function<bool()> codeTaken;
        std::function<bool()> barcodeTaken;
    };

    explicit SaveWarnings(QObject* parent);

    // True when no warning that is still on stops the save; a test runs only while its
    // warning is on. `again` is the save itself.
    bool passed(const Tests& tests, std::function<void()> again);

private:
    bool name_ = true;
    bool price_ = true;
    bool code_ = true;
    bool barcode_ = true;
};
