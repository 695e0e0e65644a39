#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <functional>

class QScrollArea;
class QVBoxLayout;

struct SearchSuggestionsOptions {
    std::function<void(const QString&)> onPick{};    // a keyword's line was tapped
    std::function<void(const QString&)> onForget{};  // a keyword's close mark was tapped
};

// The panel that hangs under a search field: one line per keyword (the highlighted one in
// the hover colour), then, for the person and product lists, the most viewed records as
// chips that open their view pages. Nothing in it takes the focus, so the field keeps it.
class SearchSuggestions : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kMaxKeywords = 6;
    static constexpr int kMaxChips = 6;
    static constexpr int kMaxHeight = 320;

    SearchSuggestions(const SearchSuggestionsOptions& options, QWidget* parent);

    // Rebuilds the panel; the chips are read anew for the page's class name.
    void setContent(const QStringList& keywords, const QString& className);
    QStringList keywords() const { return keywords_; }

    // -1: no keyword highlighted.
    int highlighted() const { return highlighted_; }
    // Up (-1) and Down (+1) through the keywords, stopping at either end.
    void moveHighlight(int step);
    QString highlightedKeyword() const { return keywords_.value(highlighted_); }

    // Hangs the panel from the bottom right of the widget, inside the panel's parent.
    void showUnder(const QWidget* field);

    // The records of the most-viewed chips: at most six live rows with `view` above 0,
    // most viewed first; none for other pages.
    static QList<qint64> mostViewed(const QString& className);

private:
    void rebuild();
    QWidget* keywordLine(int index);
    QWidget* chipsRow();

    SearchSuggestionsOptions options_;
    QStringList keywords_;
    QString className_;
    int highlighted_ = -1;
    QScrollArea* scroll_ = nullptr;
};
