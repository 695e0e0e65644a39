#include "kit/FrameColumns.h"

#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include "core/Common.h"
#include "kit/MyWrap.h"

namespace {

const char* const kSingleViewInRow = "single_view_in_row";

} // namespace

int FrameColumns::columns(int windowWidth)
{
    return qMax(windowWidth, 0) / kColumnWidth;
}

int FrameColumns::sectionWidth(int lineWidth, int windowWidth)
{
    // The line, not the window, is divided: a scroll bar takes its part of the window,
    // and n sections must still fill a line.
    const int n = columns(windowWidth);
    return n == 0 ? lineWidth : lineWidth / n;
}

bool FrameColumns::isSection(const QWidget* part)
{
    return part != nullptr && part->property(kSingleViewInRow).isValid();
}

bool FrameColumns::singleViewInRow(const QWidget* part)
{
    return isSection(part) && part->property(kSingleViewInRow).toBool();
}

QWidget* FrameColumns::sectionRow(const QList<QWidget*>& sections)
{
    auto* holder = new QWidget;
    holder->setLayoutDirection(Qt::RightToLeft);
    auto* wrap = new MyWrap(holder, {.spacing = 0, .itemWidth = [holder](int lineWidth) {
                                         return sectionWidth(lineWidth, Common::getScreenWidth(holder));
                                     }});
    for (QWidget* section : sections)
        wrap->addWidget(section);
    return holder;
}

void FrameColumns::placeForView(QVBoxLayout* body, const QList<QWidget*>& children)
{
    // A section waiting for its row holds back no plain part: the row goes in when it
    // is full, below the parts placed meanwhile.
    QList<QWidget*> pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            body->addWidget(sectionRow(pending));
        pending.clear();
    };
    for (QWidget* child : children) {
        if (child == nullptr)
            continue;
        if (!isSection(child)) {
            body->addWidget(child);
            continue;
        }
        if (singleViewInRow(child)) {
            flush();
            body->addWidget(child);
            continue;
        }
        pending.append(child);
        if (pending.size() == 2)
            flush();
    }
    flush();
}

void FrameColumns::placeForEntry(QVBoxLayout* body, const QList<QWidget*>& children)
{
    QList<QWidget*> sections;
    for (QWidget* child : children) {
        if (child == nullptr)
            continue;
        if (isSection(child))
            sections.append(child);
        else
            body->addWidget(child);
    }
    if (!sections.isEmpty())
        body->addWidget(sectionRow(sections));
}
