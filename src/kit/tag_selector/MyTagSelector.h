#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "kit/tag_selector/Tags.h"

class MyBtn;
class MyTag;
class QVBoxLayout;

// A folding section "تگها" of tag chips that the user switches on and off. The list is
// the caller's: taps flip its entries in place and the caller reads the selection back
// from it. A long press offers to edit the tag; the add button (unless hidden) opens a
// new one; after either tag page closes, onChanged runs (the caller reloads the list)
// and the chips are drawn again.
class MyTagSelector : public QWidget {
    Q_OBJECT
public:
    MyTagSelector(std::shared_ptr<QList<Tags>> tags, std::function<void()> onChanged, bool hideAdd,
                  QWidget* parent = nullptr);

    QList<MyTag*> chips() const;
    MyBtn* addButton() const { return add_; }
    bool isOpen() const;
    void setOpen(bool open);
    // Draws the chips again from the list.
    void redraw();

private:
    QWidget* header();
    void editMenu(const Tags& tag);
    void openTagPage(qint64 id);

    std::shared_ptr<QList<Tags>> tags_;
    std::function<void()> onChanged_;
    bool hideAdd_;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QPointer<QWidget> chipRow_;
    MyBtn* add_ = nullptr;
};
