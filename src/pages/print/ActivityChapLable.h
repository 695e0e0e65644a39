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
// its top row. Labels too many for one document (LablePrint) come in parts: the page shows
// the first, says so once, and moves to the next part only when the user asks.
class ActivityChapLable : public Activity {
    Q_OBJECT
public:
    explicit ActivityChapLable(const QStringList& keys, QWidget* parent = nullptr);

    static inline const QString chosenKey = QStringLiteral("__selectedProductLable");

    const MyPaper& paper() const { return state_->paper; }
    void pickProducts();
    void pickTemplate();
    void editTemplate();
    // The part after the one shown; after the last, the first again.
    void nextPart();
    // Which part is shown (from 0).
    qint64 part() const { return state_->part; }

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
        qint64 part = 0;
    };

    QWidget* topRow(qint64 parts);
    QWidget* bottomRow();

    // Tells the user once when the labels come to more than one part.
    void tellParts(qint64 parts);

    std::shared_ptr<State> state_;
    PrintActions actions_;
    PrintPreview* preview_;
    qint64 toldParts_ = 1;
};
