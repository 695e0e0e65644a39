#pragma once

#include <QStringList>

#include <memory>

#include "kit/Activity.h"
#include "kit/MyPaper.h"
#include "kit/print/PrintActions.h"

class PrintPreview;

// Labels of the chosen products and SKUs (product keys, in order) from a label template, in a
// preview over the share, PDF and print actions. The page starts with the template the user
// last chose here (a per-user preference on this device) while its row is live, else with the
// default template; the products, the template and the template itself can be changed from
// its top row.
class ActivityChapLable : public Activity {
    Q_OBJECT
public:
    explicit ActivityChapLable(const QStringList& keys, QWidget* parent = nullptr);

    static inline const QString chosenKey = QStringLiteral("__selectedProductLable");

    const MyPaper& paper() const { return state_->paper; }
    void pickProducts();
    void pickTemplate();
    void editTemplate();

protected:
    void load() override;
    QWidget* frame() override;

private:
    // What the renderer reads: it outlives the page, so an action under way ends with the
    // page's last state.
    struct State {
        QStringList keys;
        MyPaper paper;
        QString currency;
    };

    QWidget* topRow();
    QWidget* bottomRow();

    std::shared_ptr<State> state_;
    PrintActions actions_;
    PrintPreview* preview_;
};
