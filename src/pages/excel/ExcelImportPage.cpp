/*
 * Takes an Excel file through three steps: read, preview, save. chooseFile() and dropped() both
 * lead to getDataFromFile(), which reads the sheet on a worker, hands the texts to appendRows()
 * and fills the preview list; save() then stores the rows through saveRows(). Two fields steer
 * this: busy_ covers a read or a save in progress, and file_path_ is set by a good read and
 * cleared by a good save. The parsed rows and preview_ are parallel lists and must change
 * together.
 */
#include "pages/excel/ExcelImportPage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/S.h"
#include "data/Access.h"
#include "kit/BareColumn.h"
#include "kit/CircularButton.h"
#include "kit/FileDialogs.h"
#include "kit/FileDropArea.h"
#include "kit/LinkOpener.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/NotchedBottomBar.h"
#include "kit/excel/ExportFile.h"
#include "kit/excel/ExportHelper.h"
#include "kit/excel/XlsxReader.h"
#include "kit/intents/ExitIntent.h"
#include "kit/intents/Intents.h"
#include "net/CustomHttpClient.h"

namespace {

// A non-empty error means the read failed, and the page then ignores rows.
struct SheetTexts {
    QList<QStringList> rows;
    QString error;
};

// Runs on a worker: the sheet's values as the texts the import reads.
SheetTexts readSheet(const QString& path, int columns)
{
    const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), columns);
    SheetTexts texts{.error = sheet.error};
    // Nothing to preview would leave the page with neither rows nor a way to pick again.
    if (texts.error.isEmpty() && sheet.rows.isEmpty())
        texts.error = QStringLiteral("صفحه Sheet1 فایل اکسل هیچ ردیفی ندارد.");
    texts.rows.reserve(sheet.rows.size());
    for (const QVariantList& values : sheet.rows) {
        QStringList cells;
        cells.reserve(values.size());
        for (const QVariant& value : values)
            cells.append(XlsxReader::text(value));
        texts.rows.append(cells);
    }
    return texts;
}

// Where no browser opens the sample's link: the sample fetched from the server into a file
// the user picks, then the file's closing dialog.
void saveSample(const QString& sample)
{
    // Each step starts only from the one before: pick a place, download, write, closing dialog.
    // Nothing is written unless the server answers 200.
    ExportHelper::askWhereToSave(QFileInfo(sample).fileName(), [sample](const QString& chosen) {
        const QString path = ExportFile::withSuffix(chosen, QStringLiteral("xlsx"));
        // The wait can't be cancelled, so the reply has to end it; it does so first, ahead of the
        // early returns.
        Common::wait(nullptr, S::reciving_data(), {.canselable = false});
        CustomHttpClient::createCustomClient()->get(sample, [path](const HttpReply& reply) {
            Common::dismissWait();
            if (reply.statusCode == HttpReply::failed || reply.statusCode == HttpReply::timedOut) {
                MyPopup::noIntenet();
                return;
            }
            if (reply.statusCode != 200) {
                Common::handel_connection_error(reply);
                return;
            }
            // A short write counts as failure: 3000 bytes written of a 5000-byte body returns
            // false.
            const QString error = ExportFile::save(
                path, [&reply](QIODevice& file) { return file.write(reply.body) == reply.body.size(); });
            if (!error.isEmpty()) {
                ExportHelper::showSaveError(error);
                return;
            }
            ExportHelper::showSaveFile(path);
        });
    });
}

} // namespace

// The base is built first, from the title, and only then is setup moved into setup_. denied_ reads
// setup_.right, so setup_ must stay declared ahead of it. The model made here is a
// QStringListModel, which is what makes the static_cast for preview_ valid.
ExcelImportPage::ExcelImportPage(ExcelImportSetup setup, QWidget* parent)
    : ListPage(new QStringListModel, [this](QWidget*, int index) { return previewTile(index); },
               {.bar = {.desc = setup.title, .type = 1},
                .addText = QStringLiteral("ذخیره"),
                .addKey = QStringLiteral("circularButton"),
                .addRound = true,
                .addIcon = MyIcons::save(MyColors::text_always_white()),
                .onAdd = [this] { save(); }},
               parent)
    , setup_(std::move(setup))
    , denied_(Access::isDeny(setup_.right, 0))
    , preview_(static_cast<QStringListModel*>(model()))
{
    Intents::bindKey(this, ExitIntent::keys(), [this] {
        if (MyNavi* navi = MyNavi::navi())
            navi->closePage(this);
    });
}

QString ExcelImportPage::readingText()
{
    return QStringLiteral("درحال بررسی فایل ...");
}

// The save button is placed by hand with move(), so it is docked here and again at each resize.
QWidget* ExcelImportPage::frame()
{
    QWidget* page = ListPage::frame();
    dockSave();
    return page;
}

QWidget* ExcelImportPage::footer()
{
    auto* bottom = new QWidget;
    QVBoxLayout* column = BareColumn::fill(bottom);
    // The upper half of the docked button stands over this strip, never over the rows.
    column->addSpacing(CircularButton::kDiameter / 2);
    column->addWidget(new NotchedBottomBar({.onMore = [this] { openBottomSheet(); },
                                            .moreCaption = QStringLiteral("بیشتر"),
                                            .onHelp = [this] { MyPopup::message(S::help(), {.desc = setup_.help}); }}));
    return bottom;
}

void ExcelImportPage::resizeEvent(QResizeEvent* event)
{
    ListPage::resizeEvent(event);
    dockSave();
}

// Centres the save button across the page and sets its middle on the top edge of the bottom bar.
// If the button were 60 wide on a page of 400, x would be (400 - 60) / 2 = 170 and its top would
// lie 30 above the bar.
void ExcelImportPage::dockSave()
{
    if (QAbstractButton* button = addButton()) {
        const int side = CircularButton::kDiameter;
        button->move((width() - side) / 2, height() - NotchedBottomBar::kHeight - side / 2);
    }
}

QWidget* ExcelImportPage::emptyView()
{
    auto* area = new FileDropArea([this](const QString& path) { dropped(path); });
    area->setObjectName(QStringLiteral("fileChoice"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(50, 50, 50, 50);
    column->setSpacing(20);
    column->addStretch(1);
    column->addWidget(new MyBtn([this] { chooseFile(); }, QStringLiteral("انتخاب فایل حاوی اطلاعات"),
                                {.key = QStringLiteral("chooseFile"), .type = 5}),
                      0, Qt::AlignHCenter);
    if (QWidget* extras = choiceExtras())
        column->addWidget(extras, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The area fills the page, and scrolls on a window too short for it.
    auto* scroll = new QScrollArea;
    // Stretches the drop area over the whole viewport, so a file can be dropped beside the button
    // too and the column's stretches can centre its content.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(area);
    return scroll;
}

QWidget* ExcelImportPage::previewTile(int row)
{
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("previewTile"));
    tile->setLayoutDirection(Qt::RightToLeft);
    // The selector names the tile, so the background and rounding don't spread to the text and
    // button inside it.
    tile->setStyleSheet(QStringLiteral("QFrame#previewTile{background:%1;border-radius:8px;}").arg(MyColors::bg_white().name()));
    // A secondary click anywhere on the entry opens the more menu.
    tile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tile, &QWidget::customContextMenuRequested, this, [this] { openBottomSheet(); });

    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(12, 8, 12, 8);
    // Blanks closing a line are dropped: the text control clips such a right-to-left line.
    static const QRegularExpression lineEndBlanks(QStringLiteral(" +(?=\n|$)"));
    // The look-ahead leaves the line break in place: "x: " before a break becomes "x:" and the
    // next caption still starts its own line.
    auto* text = new MyText(preview_->index(row).data().toString().remove(lineEndBlanks));
    text->setWordWrap(true);
    line->addWidget(text, 1);
    auto* remove = new MyIconButtonSmall([this, row] { askRemove(row); }, MyIcons::remove(MyColors::red(), 20));
    remove->setObjectName(QStringLiteral("removeRow"));
    line->addWidget(remove, 0, Qt::AlignTop);

    auto* holder = new QWidget;
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(10, 5, 10, 5);
    margins->addWidget(tile);
    return holder;
}

void ExcelImportPage::askRemove(int row)
{
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف مطمئن هستید؟"), .yes_work = guarded([this, row] {
        // Checked again at the answer, as the list may have grown shorter while the dialog was
        // open.
        if (row >= rowCount())
            return;
        // Both lists drop the same index. If only one did, later tiles would show one row's text
        // and delete another.
        removeRow(row);
        preview_->removeRow(row);
    })});
}

void ExcelImportPage::chooseFile()
{
    FileDialogs::open(window(), {.filter = QStringLiteral("فایل اکسل (*.xlsx)")},
                      guarded([this](const QString& path) { getDataFromFile(path); }));
}

void ExcelImportPage::dropped(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().trimmed();
    // A drop does not pass the file dialog's filter, so the suffix is checked here.
    if (extension != u"xlsx" && extension != u"xls") {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("پسوند فایل باید xls یا  xlsx  باشد.")});
        return;
    }
    getDataFromFile(path);
}

// A pick refused by the check below is dropped without a message and not queued. A successful
// save() clears file_path_ and so opens the way for the next file.
void ExcelImportPage::getDataFromFile(const QString& path)
{
    // A file is taken only while none is: a second pick waits for the first.
    if (busy_ || !file_path_.isEmpty())
        return;
    busy_ = true;
    startWait(readingText());
    const int columns = setup_.columns;
    // The worker gets only the path and the column count, by value; rows, model and flags are
    // touched in the continuation alone.
    Continuation::whileAlive(QtConcurrent::run([path, columns] { return readSheet(path, columns); }), this, [this, path](const SheetTexts& sheet) {
        // Reset before the error check, so that a failed read leaves the page free for another
        // pick.
        busy_ = false;
        endWait();
        if (!sheet.error.isEmpty()) {
            MyPopup::message(S::error(), {.desc = sheet.error, .title_icon = MyIcons::errorOutline()});
            return;
        }
        // Set only after a good read; set earlier, an unreadable file would block the picks after
        // it.
        file_path_ = path;
        appendRows(sheet.rows);
        QStringList texts;
        texts.reserve(rowCount());
        // Text i comes from row i, which is what previewTile() and askRemove() count on.
        for (int row = 0; row < rowCount(); ++row)
            texts.append(getString(row));
        preview_->setStringList(texts);
        draw();
    });
}

void ExcelImportPage::save()
{
    if (busy_)
        return;
    if (file_path_.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("ابتدا فایل را انتخاب کنید.")});
        return;
    }
    if (rowCount() == 0) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("لیست خالی میباشد.")});
        return;
    }
    // From here a second press on save returns at the first check, so one list is not saved twice
    // at once.
    busy_ = true;
    startWait(QStringLiteral("درحال ذخیره اطلاعات ..."), {.canselable = false});
    Continuation::whileAlive(saveRows(), this, [this](bool saved) {
        busy_ = false;
        endWait();
        // Rows, preview and path all stay for another try. The message tells the user that nothing
        // was stored, so saveRows() may return false only when that holds.
        if (!saved) {
            MyPopup::message(S::error(), {.desc = QStringLiteral("ذخیره انجام نشد و هیچ ردیفی ثبت نشد. لیست برای تلاش دوباره باقی ماند."),
                                          .title_icon = MyIcons::errorOutline()});
            return;
        }
        // The three are cleared together before draw(): leftover rows could be saved again, and a
        // leftover path would block the next file.
        clearRows();
        preview_->setStringList({});
        file_path_.clear();
        draw();
        MyPopup::message(S::attention(), {.desc = QStringLiteral("عملیات با موفقیت به اتمام رسید.")});
    });
}

void ExcelImportPage::openBottomSheet()
{
    const QString sample = setup_.samplePath;
    BottomSheetStruct entry{.title = QStringLiteral("دریافت فایل نمونه"),
                            .icon = MyIcons::file(MyColors::text_always_white()),
                            .onTap = [sample] {
                                MyBottomSheet::close();
                                LinkOpener::open(CustomHttpClient::serverUrl(sample), {.saveFile = [sample] { saveSample(sample); }});
                            }};
    if (setup_.redSampleEdge)
        entry.edgeColor = MyColors::red();
    MyBottomSheet::show({entry});
}
