#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "data/person/PersonListQuery.h"
#include "data/person/PersonGroup.h"

class MyImageView;

struct PersonRowOptions {
    QString search{};                         // marked red inside the name
    QString activity{};                       // the newest document's line (PersonListData::lastActivityText); none: not shown
    const QHash<qint64, PersonGroup_i>* groups = nullptr;  // the live groups, for the chips
    std::function<void()> onOpen{};
    std::function<void()> onMenu{};           // the menu mark, or a secondary click anywhere
    std::function<void(qint64 group)> onGroup{};
};

// One row of the persons tab, drawn in one piece: the picture, a chip per live group,
// the name, the balance line, the newest document under the last-activity sorts, and the
// menu mark. Taps are told apart by where they land.
class PersonRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPicture = 50;

    PersonRow(const PersonListRow& person, const PersonRowOptions& options, QWidget* parent = nullptr);

    // The markup of the lines, top to bottom (name, balance, newest document).
    const QStringList& lines() const { return lines_; }
    // The name as drawn: cut at its end, with an ellipsis, where the row is too narrow.
    QString shownName() const;
    // The chips' groups and where they are drawn, right to left.
    QList<qint64> chipGroups() const;
    QRect chipRect(int index) const;
    QRect menuRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Chip {
        qint64 group;
        QString text;
        QRect rect;
    };
    void placeChips();
    int textRight() const;

    PersonRowOptions options_;
    QString name_;
    MyImageView* picture_;
    QStringList lines_;
    QList<Chip> chips_;
};
