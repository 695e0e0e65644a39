/*
 * Shows the version history in a dialog, one block for each version with its name, its changes and
 * a thin line below. showPopup() takes the list from get(), stacks a row from entryRow() for each
 * entry in that order and hands the result to the page stack's dialog.
 */
#include "net/VersionChanges.h"

#include <QFrame>
#include <QVBoxLayout>

#include "kit/MyIcons.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"

namespace {

QWidget* entryRow(const Version& version)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(4, 6, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(new MyText(version.name, {.bold = true, .color = MyColors::color_attention(), .size = 15}));
    layout->addWidget(new MyText(VersionChanges::changesText(version),
                                 {.color = MyColors::text_always_white(), .size = 13}));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    // The one-pixel height and this background draw the line; the frame's own border is turned
    // off.
    divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60); border: none;"));
    layout->addSpacing(4);
    layout->addWidget(divider);
    return row;
}

} // namespace

void VersionChanges::showPopup()
{
    MyNavi* navi = MyNavi::navi();
    // Tested before any widget is made, since the content has no parent yet and would be left
    // without an owner.
    if (navi == nullptr) {
        qWarning() << "VersionChanges: no window to show the history in";
        return;
    }
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Version& version : get())
        layout->addWidget(entryRow(version));
    navi->showDialog(new PopupBox(MyPopup::titleRow(MyIcons::check(), QStringLiteral("تغییرات نسخه"), 12, 17), content), {.dismissible = true});
}
