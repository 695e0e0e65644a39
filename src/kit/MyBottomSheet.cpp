/*
 * Builds a menu for the bottom of the window: a scrolling column of rows on a panel that is
 * rounded at the top. Opening and closing go through MyNavi, which holds the dialogs and knows the
 * current page. createRow turns a BottomSheetStruct into a check box or a push button and needs no
 * sheet around it. A tap on a button row runs the row's own action first, then closes the dialog
 * around it only if that action changed the page.
 */
#include "kit/MyBottomSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kit/MyCheckBox.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

namespace {
constexpr int kRowHeight = 40;

QWidget* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    QColor color = MyColors::bg_gray();
    color.setAlphaF(0.05);
    // HexArgb keeps the alpha in the style sheet; plain name() writes #RRGGBB and the line would
    // come out solid.
    line->setStyleSheet(QStringLiteral("background:%1;margin:0 5px;").arg(color.name(QColor::HexArgb)));
    return line;
}

// Reads only the title and the checkbox part of the row: enabled comes from the checkbox, and
// icon, edge colour, highlight and onTap play no part. The caller must have checked that
// row.checkbox is set, as it is dereferenced at once.
QWidget* checkBoxRow(const BottomSheetStruct& row, QWidget* parent)
{
    const BottomSheetStruct::CheckBox& check = *row.checkbox;
    auto* box = new MyCheckBox(check.value, check.onChanged,
                               {.title = row.title.value_or(QString()),
                                .enabled = check.enabled,
                                .bold = check.bold,
                                .color = MyColors::text_always_white(),
                                .checkColor = MyColors::color_attention()},
                               parent);
    box->setMinimumHeight(kRowHeight);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}
}  // namespace

MyBottomSheet::MyBottomSheet(const QList<BottomSheetStruct>& rows, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("bottom_sheet"));
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 12, 0, 12);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from row to row
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style reaches the area, its viewport and the content widget, so the panel drawn in
    // paintEvent shows through behind the rows.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const BottomSheetStruct& row : rows) {
        column->addWidget(createRow(row, content));
        column->addWidget(divider(content));
    }
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

MyBottomSheet* MyBottomSheet::show(const QList<BottomSheetStruct>& rows)
{
    MyNavi* navi = MyNavi::navi();
    if (!navi) {
        qWarning("bottom sheet: no window to open it in");
        return nullptr;
    }
    auto* sheet = new MyBottomSheet(rows);
    navi->showDialog(sheet, {.place = DialogPlace::Bottom});
    return sheet;
}

void MyBottomSheet::close()
{
    MyNavi* navi = MyNavi::navi();
    // A null top dialog also fails the cast, so with nothing open this does nothing; a dialog of
    // another kind on top stays, and so does a sheet beneath it.
    if (navi && qobject_cast<MyBottomSheet*>(navi->topDialog()))
        navi->closeDialog(navi->topDialog());
}

QWidget* MyBottomSheet::createRow(const BottomSheetStruct& row, QWidget* parent)
{
    if (row.checkbox)
        return checkBoxRow(row, parent);

    QColor foreground = row.highlight ? MyColors::color_attention() : MyColors::text_always_white();
    if (!row.enabled)
        foreground.setAlphaF(0.4);
    QColor background = MyColors::color_primary_dark();
    if (row.highlight) {
        background = MyColors::bg_light();
        background.setAlpha(20);
    }
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("sheet_row"));
    button->setLayoutDirection(Qt::RightToLeft);
    button->setCursor(Qt::PointingHandCursor);
    // The style below takes 2 px off above and below, so 44 leaves a coloured band of 40, which is
    // kRowHeight.
    button->setFixedHeight(kRowHeight + 4);
    button->setFocusPolicy(Qt::TabFocus);
    button->setEnabled(row.enabled);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;margin:2px 0;}"
                                         "QPushButton:hover,QPushButton:focus{background:%2;}")
                              .arg(background.name(QColor::HexArgb), QColor(154, 162, 167, 40).name(QColor::HexArgb)));

    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(0, 2, 8, 2);
    line->setSpacing(0);
    auto* edge = new QWidget(button);
    edge->setFixedWidth(3);
    edge->setStyleSheet(QStringLiteral("background:%1;")
                            .arg(row.edgeColor ? row.edgeColor->name(QColor::HexArgb) : QStringLiteral("transparent")));
    line->addWidget(edge);
    line->addSpacing(4);
    if (!row.icon.isNull()) {
        auto* icon = new QLabel(button);
        icon->setPixmap(TintedIcon::pixmap(row.icon, foreground, 18));
        line->addWidget(icon);
    }
    if (row.customIcon) {
        // The button becomes the parent and deletes the widget with itself, so one customIcon can
        // serve one row at a time.
        row.customIcon->setParent(button);
        line->addWidget(row.customIcon);
    }
    line->addSpacing(12);
    line->addWidget(new MyText(row.title.value_or(QString()), {.color = foreground, .size = 15}, button), 1);
    // Runs after the children are in place: presses and hover over the icon or title then reach
    // the button itself. A child added later would need the same attribute.
    for (QWidget* child : button->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    QObject::connect(button, &QPushButton::clicked, button, [row = QPointer<QPushButton>(button), onTap = row.onTap] {
        MyNavi* navi = MyNavi::navi();
        // The dialog and the page are noted before onTap, which may close the first and change the
        // second. If onTap deletes the dialog, the QPointer turns null and the close at the end is
        // skipped.
        QPointer<QWidget> menu;
        for (QWidget* box : navi != nullptr ? navi->dialogs() : QList<QWidget*>{}) {
            if (box != nullptr && box->isAncestorOf(row))
                menu = box;
        }
        QWidget* const page = navi != nullptr ? navi->currentPage() : nullptr;
        if (onTap)
            onTap();
        // An entry that opened a page leaves it on top, with its keys: the menu goes, once
        // for every entry (a dialog the new page asks stays).
        if (navi != nullptr && menu != nullptr && navi->currentPage() != page)
            navi->closeDialog(menu);
    });
    return button;
}

QSize MyBottomSheet::sizeHint() const
{
    // As wide as the window allows; as tall as the rows (the host caps it at the window).
    return {QWIDGETSIZE_MAX / 2, QFrame::sizeHint().height()};
}

void MyBottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box(rect());
    // The box is stretched 20 px past the bottom edge, where the widget clips it, so only the top
    // corners look round: at a height of 300 the lower curves run from 300 to 320.
    shape.addRoundedRect(box.adjusted(0, 0, 0, 20), 20, 20);
    painter.fillPath(shape, MyColors::color_primary_dark());
}
