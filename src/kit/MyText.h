#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTextDocument;

struct MyTextOptions {
    Qt::Alignment align = Qt::AlignLeading;
    bool bold = false;
    std::optional<QColor> color{};  // none: MyColors::text_black()
    qreal height = 1.5;           // line-height factor
    int max_lenght = 0;           // 0: no limit; texts without markup only
    bool showOnlyEng = false;     // Latin digits whatever the digit style says
    std::optional<qreal> size{};    // none: 15, before the font-size factor
    Qt::LayoutDirection textDirection = Qt::RightToLeft;
};

// The one text control: right to left, the font-size step and digit style applied,
// and the inline markup spans ("<bold>x<//bold>", <red>, <small>, <gold>, <green>, <blue>).
class MyText : public QLabel {
    Q_OBJECT
public:
    // One run of text and the opening tags that apply to it, last one wins.
    struct Piece {
        QString text{};
        QStringList tags{};
        bool operator==(const Piece&) const = default;
    };

    // The style a tag gives its span; unset members leave the base style alone.
    struct Style {
        std::optional<int> weight{};
        std::optional<QColor> color{};
        std::optional<qreal> sizeFactor{};
    };

    explicit MyText(const QString& text, const MyTextOptions& options = {}, QWidget* parent = nullptr);
    ~MyText() override;

    // Replaces the shown text; the options stay.
    void setText(const QString& text);
    QString text() const { return source_; }
    const MyTextOptions& options() const { return options_; }
    void setColor(const QColor& color);

    // What the reader sees: markup removed, digits converted, shortened.
    QString shownText() const;
    qreal effectiveSize() const;

    // The rich text of a markup text for other controls that paint it themselves.
    static QString toHtml(const QString& text, const MyTextOptions& options = {});
    // Fills `document` as setHtml(toHtml(text, options)) does, for a row that draws its
    // lines itself: a line whose only blanks are spaces, at the font's own line height
    // (options.height 0), is built straight from its pieces without rich text to write and
    // parse; any other goes through the rich text.
    static void setMarkup(QTextDocument& document, const QString& text, const MyTextOptions& options);

    static bool haveTag(const QString& text);
    static QString getFirstTag(const QString& text);
    static QString getEndTag(const QString& tag);
    static QString removeTag(const QString& text, const QString& tag);
    static QList<Piece> split(const QString& text);
    static Style getStyle(const QString& tag);
    static QString faEn(const QString& text, bool showOnlyEng);

    // The label's sizes, measured as QLabel measures its own copy of the text but on the
    // document that is painted, which is then drawn at the width measured last without being
    // laid out again.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextDocument& document() const;
    // Lays the document out `width` wide unless it already is.
    static void layOut(QTextDocument& doc, qreal width);
    bool measuresItself() const;
    QSize sizeForWidth(int width) const;
    // The document's size at a text width, and its preferred size (that of adjustSize):
    // without a layout where its lines are known to stand unbroken at the widths asked.
    QSizeF sizeAt(QTextDocument& doc, int width) const;
    QSizeF preferredSize(QTextDocument& doc) const;
    // The document's lines laid out without a limit: the widest, their height, and the room
    // a glyph's ink past its advance may take at a line's end, which the line breaking counts.
    // At any width from the widest and that room on, the lines are these.
    struct Unbroken {
        qreal widest;
        qreal height;
        qreal room;
    };
    const Unbroken& unbroken(QTextDocument& doc) const;
    void forgetSizes() const;
    static void split_text(const QString& text, const QString& enclosing, QList<Piece>& pieces);
    void render();

    QString source_;
    MyTextOptions options_;
    // The preferred and the least size, until the document or what surrounds it changes.
    struct Hints {
        struct Frame {
            QMargins contents;
            int margin;
            QSize minimum;
            bool operator==(const Frame&) const = default;
        } frame;
        QSize preferred;
        QSize least;
    };

    std::unique_ptr<QTextDocument> document_;  // what is measured and painted; made anew with the text
    mutable std::optional<Hints> hints_;
    mutable std::optional<Unbroken> unbroken_;  // until the document changes
};
