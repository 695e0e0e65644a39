/*
 * Lets the user pick the columns and the sorting of a table, then starts its export as Excel or
 * PDF. The first row supplies the headings, and a heading's index is the column number that the
 * tick boxes, the sort list and the export share. The controls only record choices in chosen_,
 * sortColumn_ and sortType_; the rows are sorted when an export starts. open() is the way in that
 * also wraps the form in a box and shows it.
 */
#include "kit/excel/ColumnChoiceDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/Test.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"
#include "kit/TintedIcon.h"
#include "kit/excel/ExportHelper.h"

namespace {

const QString kImage = QStringLiteral("تصویر");

MyText* whiteText(const QString& text, qreal size = 14)
{
    auto* label = new MyText(text, MyTextOptions{.color = MyColors::text_always_white(), .size = size});
    label->setWordWrap(true);
    return label;
}

QWidget* divider()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(MyColors::text_gray().name()));
    return line;
}

// A bare widget holding a layout of the given kind.
template <typename Layout>
QWidget* holder(Layout*& layout, int spacing)
{
    // The caller passes an empty typed pointer: its type selects the layout, and it comes back
    // pointing to the new one, which the widget owns.
    auto* widget = new QWidget;
    layout = new Layout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

QIcon landscapeFile()
{
    const QPixmap upright = MyIcons::file(Qt::black).pixmap(18, 18);
    return QIcon(upright.transformed(QTransform().rotate(90)));
}

} // namespace

ColumnChoiceDialog::ColumnChoiceDialog(QList<ExcelRow> rows, QString fileName, QString title, QWidget* parent)
    : QWidget(parent)
    , rows_(std::move(rows))
    , fileName_(std::move(fileName))
    , title_(std::move(title))
    , sortColumnBox_(new QComboBox)
    , sortTypeBox_(new QComboBox)
{
    setLayoutDirection(Qt::RightToLeft);
    // A table without rows has no first row to read; the dialog then shows no tick boxes and only
    // the default sort entry.
    if (!rows_.isEmpty()) {
        for (const ExcelCell& heading : rows_.first().cells)
            labels_.append(ExportHelper::columnLabel(heading.text));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(whiteText(
        QStringLiteral(" ستون هایی که میخواهید در فایل گزارش نمایش داده شوند را انتخاب کنید. سپس روی گزینه دریافت فایل کلیک کنید.")));
    column->addWidget(whiteText(Test::red(QStringLiteral("توجه: "))
                                + QStringLiteral("در گزارش PDF برای خوانایی بهتر، تیک ستونهایی که نیاز ندارید را خاموش کنید.")));
    // labels_ must be filled by now, because this call and fillSortColumns() both loop over it.
    column->addWidget(checkBoxColumn());
    column->addWidget(divider());

    fillSortColumns();
    // activated fires only when the user chooses, so filling the box does not touch sortColumn_.
    // The entry's data is read because its position in the box is not the column number.
    connect(sortColumnBox_, &QComboBox::activated, this, [this] { sortColumn_ = sortColumnBox_->currentData().toInt(); });
    column->addWidget(sortRow(QStringLiteral("مرتب کردن براساس: "), sortColumnBox_));
    sortTypeBox_->addItem(QStringLiteral("الفبا"), int(ExportHelper::Alphabetical));
    sortTypeBox_->addItem(QStringLiteral("عدد"), int(ExportHelper::Numeric));
    connect(sortTypeBox_, &QComboBox::activated, this, [this] { sortType_ = sortTypeBox_->currentData().toInt(); });
    column->addWidget(sortRow(QStringLiteral("نوع مرتب سازی: "), sortTypeBox_));
    column->addSpacing(10);
    column->addWidget(buttonRow());
}

void ColumnChoiceDialog::open(QList<ExcelRow> rows, QString fileName, QString title)
{
    MyNavi* navi = MyNavi::navi();
    // Checked before anything is built, since without a navigator nothing would take ownership of
    // the widgets.
    if (navi == nullptr) {
        qWarning() << "ColumnChoiceDialog: no window to show the dialog in";
        return;
    }
    auto* content = new ColumnChoiceDialog(std::move(rows), std::move(fileName), std::move(title));
    auto* box = new PopupBox(MyPopup::titleRow(MyIcons::list(Qt::black, 15), QStringLiteral("انتخاب ستون"), 10, 17), content);
    // As wide as the window less 100.
    const int width = std::max(box->minimumWidth(), Common::getScreenWidth(nullptr) - 100);
    // An equal minimum and maximum fix the width. A window of 900 gives 800, while in a narrow one
    // the box's own minimum wins.
    box->setMinimumWidth(width);
    box->setMaximumWidth(width);
    navi->showDialog(box, {.dismissible = true});
}

QList<int> ColumnChoiceDialog::chosenColumns() const
{
    // chosen_ is in the order of ticking: clearing column 1 of 0, 1, 2 and ticking it again leaves
    // 0, 2, 1. Sorting a copy restores the order of the table.
    QList<int> columns = chosen_;
    std::sort(columns.begin(), columns.end());
    return columns;
}

QWidget* ColumnChoiceDialog::checkBoxColumn()
{
    QVBoxLayout* layout = nullptr;
    QWidget* boxes = holder(layout, 6);
    for (int i = 0; i < labels_.size(); ++i) {
        // The boxes start ticked, so each column has to start as chosen too.
        chosen_.append(i);
        auto* box = new MyCheckBox(
            true,
            [this, i](bool checked) {
                // Removing first means a column can't be listed twice, even if the box reports the
                // same state again.
                chosen_.removeAll(i);
                if (checked)
                    chosen_.append(i);
            },
            {.title = labels_.at(i), .color = MyColors::text_always_white(),
             .checkColor = MyColors::color_primary_dark()});
        checkBoxes_.append(box);
        layout->addWidget(box, 0, Qt::AlignLeading);
    }
    return boxes;
}

void ColumnChoiceDialog::fillSortColumns()
{
    // -1 stands for no sort column. For the headings name, price, image, date the entries carry
    // -1, 0, 1 and 3.
    sortColumnBox_->addItem(QStringLiteral("پیش فرض"), -1);
    for (int i = 0; i < labels_.size(); ++i) {
        // The image column is left out as a sort key, but it still counts in i, so the columns
        // after it keep their numbers.
        if (labels_.at(i) != kImage)
            sortColumnBox_->addItem(labels_.at(i), i);
    }
}

QWidget* ColumnChoiceDialog::sortRow(const QString& caption, QComboBox* box)
{
    QHBoxLayout* layout = nullptr;
    QWidget* row = holder(layout, 6);
    auto* icon = new QLabel;
    icon->setPixmap(TintedIcon::pixmap(MyIcons::sort(Qt::black, 18), MyColors::text_always_white(), 18));
    layout->addWidget(icon);
    layout->addWidget(whiteText(caption), 0);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setMinimumWidth(160);
    layout->addWidget(box);
    layout->addStretch(1);
    return row;
}

QWidget* ColumnChoiceDialog::buttonRow()
{
    QHBoxLayout* layout = nullptr;
    QWidget* row = holder(layout, 8);
    layout->addWidget(new MyBtn(
                          [this] {
                              // Rows, sorting and columns are read at the click, so the last
                              // choices made in the dialog apply.
                              ExportHelper::export_excel(ExportHelper::getSortedArray(rows_, sortColumn_, sortType_),
                                                         fileName_, chosenColumns());
                          },
                          QStringLiteral("دریافت فایل ") + Test::bold(QStringLiteral("Excel")),
                          {.icon = MyIcons::excelFile(Qt::black, 18), .key = QStringLiteral("export_excel"), .type = 3}),
                      1);
    // A PDF also needs a page direction, so this button opens a list of two entries instead of
    // exporting at once.
    layout->addWidget(new MyBtn([this] { choosePdf(); }, QStringLiteral("دریافت فایل ") + Test::bold(QStringLiteral("PDF")),
                                {.icon = MyIcons::pdfFile(Qt::black, 18), .key = QStringLiteral("export_pdf"), .type = 3}),
                      1);
    return row;
}

void ColumnChoiceDialog::choosePdf()
{
    // The entries leave the list open: the export closes it once the file is written.
    const QPointer<ColumnChoiceDialog> self(this);
    // The list is answered after this method has returned, and the dialog may be gone by then; the
    // QPointer is null in that case and the tap does nothing. Both entries hold their own copy of
    // this function, which reads the choices at the tap.
    const auto exportAs = [self](bool upright) {
        if (self == nullptr)
            return;
        ExportHelper::export_pdf(ExportHelper::getSortedArray(self->rows_, self->sortColumn_, self->sortType_),
                                 self->fileName_, upright, self->chosenColumns(), self->title_);
    };
    // The flag means upright: the first entry, landscape, passes false and the second, portrait,
    // passes true.
    MyPopup::listAlert({BottomSheetStruct{.title = QStringLiteral("افقی"), .icon = landscapeFile(),
                                          .onTap = [exportAs] { exportAs(false); }},
                        BottomSheetStruct{.title = QStringLiteral("عمودی"), .icon = MyIcons::file(Qt::black),
                                          .onTap = [exportAs] { exportAs(true); }}},
                       {.title = QStringLiteral("فایل PDF"), .title_icon = MyIcons::pdfFile(Qt::black, 18)});
}
