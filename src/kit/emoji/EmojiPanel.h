#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class EmojiModel;
class MyEditText;
class MyText;
class QStackedWidget;
class QTableView;
class QToolButton;

struct EmojiPanelOptions {
    std::function<void(const QString&)> onChosen{};
    QString searchHint{};    // the search field's hint
    QString recentTitle{};   // the recent tab's hint
    QString noRecents{};     // shown while nothing was picked yet
};

// The emoji picker's body: the category bar (recent first, then the eight groups), the
// grid of 10 a row, the skin tones and the search field. A pick is remembered among the
// recent emoji and handed to onChosen.
class EmojiPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int columns = 10;
    static constexpr int cellSize = 35;
    static constexpr int recent = -1;  // the category of the recent emoji; groups are 0 to 7

    explicit EmojiPanel(const EmojiPanelOptions& options, QWidget* parent = nullptr);

    int category() const { return category_; }
    void setCategory(int category);
    int tone() const { return tone_; }
    void setTone(int tone);

    // What the grid shows now, in order.
    QStringList shown() const;
    QTableView* grid() const { return grid_; }
    MyEditText* searchField() const { return search_; }
    MyText* noRecentsText() const { return noRecents_; }
    QToolButton* categoryButton(int category) const;
    QToolButton* toneButton(int tone) const;
    // Picks the emoji in that cell of the grid as a tap would.
    void choose(int row, int column);

private:
    QWidget* categoryBar();
    QWidget* toneBar();
    void reload();

    EmojiPanelOptions options_;
    int category_ = recent;
    int tone_ = 0;
    EmojiModel* model_;
    QTableView* grid_;
    MyText* noRecents_;
    QStackedWidget* body_;
    MyEditText* search_;
    QList<QToolButton*> categories_;
    QList<QToolButton*> tones_;
};
