#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPointer>

#include <functional>

class QLineEdit;
class QScrollArea;

struct SuggestionListOptions {
    bool above = false;  // opens upwards, over the field
    int width = 0;       // 0: as wide as the field; a wider row widens the list up to the window
    std::function<void(int row)> onPick{};
};

// The list of choices that hangs under (or over) an edit field while the field has the
// focus and the list has a row with a height: one caller-built row a choice, the
// highlighted one in the hover colour and scrolled to the middle. Up and Down move the
// highlight; a tap on a row picks it; what Enter does is the field's own business
// (pickHighlighted). Only the rows in view are built, so a search that matches the whole
// catalogue costs the rows a user sees. Nothing in the list takes the focus, so typing
// goes on in the field. The list floats on the field's window and goes with the field.
class SuggestionList : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxHeight = 300;
    using RowBuilder = std::function<QWidget*(int index)>;

    SuggestionList(QLineEdit* field, const SuggestionListOptions& options);

    // The look of a panel hanging from a field (this list and the search bar's panel): a
    // white box with a thin border and a soft shadow, and the scroll area it shows its rows
    // in, without a frame or a sideways bar.
    static QScrollArea* dress(QFrame* panel);

    // Replaces the rows: one height a row (0: a row that is never drawn yet counts, as the
    // highlighted typed price does) and the builder of a row's control; the first row is
    // highlighted.
    void setRows(const QList<int>& heights, RowBuilder build);
    int count() const { return int(heights_.size()); }
    // The control of a row in view; nullptr for a row not built.
    QWidget* row(int index) const { return built_.value(index); }
    int highlighted() const { return highlighted_; }
    void moveHighlight(int step);
    // Shown: the field has the focus and at least one row has a height.
    bool isShowing() const { return isVisible(); }
    // Runs onPick for the highlighted row; false when the list is not showing.
    bool pickHighlighted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void fitContent();
    void buildInView();
    void fitRows();
    void paintRow(int index);
    void centreHighlight();
    int topOf(int index) const;
    // The field while it is one: nullptr once it is gone or its destruction has begun (its
    // last events, such as the focus it loses, come from the base class's destructor).
    QLineEdit* field() const;
    bool isAncestor(const QObject* watched) const;

    QPointer<QObject> field_;
    SuggestionListOptions options_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QList<int> heights_;
    RowBuilder build_;
    QMap<int, QWidget*> built_;
    int widest_ = 0;  // the widest row built since the rows were set
    QList<QPointer<QObject>> ancestors_;  // watched for moves of the field
    int highlighted_ = -1;
};
