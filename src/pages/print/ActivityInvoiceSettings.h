#pragma once

#include <functional>

#include "kit/Activity.h"
#include "kit/PageForm.h"

// What every printed invoice, pre-invoice and return carries besides its rows: the seller's
// details, titles, closing texts, the first sale number and the watermark (saved by the
// save button), the logo, signature and stamp (stored as soon as they are picked or
// removed), and the renumbering and clearing of the year's sale numbers. All of it is
// account settings, so it follows the account to every device.
class ActivityInvoiceSettings : public Activity {
    Q_OBJECT
public:
    explicit ActivityInvoiceSettings(QWidget* parent = nullptr);

    // Writes the fields in their fixed order and says so.
    void save();

protected:
    QWidget* frame() override;

private:
    QWidget* tab(const QList<QWidget*>& parts);
    QWidget* fields(const QStringList& keys);
    QWidget* numbering();
    QWidget* pictures();
    // One of the business's pictures as its section shows it.
    struct Picture {
        QString title;
        QString name;
        QString removeCaption;
        std::function<bool()> stored;
        std::function<void(const QString& base64)> store;
    };
    static const QList<Picture> kPictures;

    QWidget* picture(const Picture& kind);
    void askNumbers(bool clear);

    PageForm form_;
    int tab_ = 0;
};
