/*
 * Takes an export from the save dialog to the finished file, and holds the sorting and text rules
 * that go with it. Both exports note the top dialog and gather their settings on the calling
 * thread, then, once a path is chosen, hand run() a job that holds its own copies of what it
 * needs. run() executes the job on a worker, which reports percentages through queued calls and
 * returns an error text. An empty text leads to the closing dialog for the file, any other to the
 * error dialog.
 */
#include "kit/excel/ExportHelper.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFutureWatcher>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/G.h"
#include "kit/FileDialogs.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/Share.h"
#include "kit/excel/ExportFile.h"
#include "kit/excel/PdfLayout.h"
#include "kit/excel/PdfPainter.h"
#include "kit/excel/PdfText.h"
#include "kit/excel/XlsxExport.h"

namespace {

using Progress = std::function<void(int)>;
// Builds and writes the file on a worker; gives the reason of a failure, or "".
using Work = std::function<QString(const Progress&)>;

// Runs the work off the interface thread under the wait overlay, then closes the dialog
// that was on top when the export started and shows the file, or says why it failed.
void run(const QString& path, const QPointer<QWidget>& topDialog, Work work)
{
    Common::wait(nullptr, ExportHelper::progressText(0), {.canselable = false});
    auto done = std::make_shared<std::atomic_bool>(false);
    // Called on the worker, so it only queues the overlay update for qApp's thread. The shared
    // flag outlives run() and drops updates still queued once the finish handler has run; without
    // it a late one would bring the overlay back.
    const Progress progress = [done](int percent) {
        QMetaObject::invokeMethod(qApp, [done, percent] {
            if (!*done)
                Common::wait(nullptr, ExportHelper::progressText(percent), {.canselable = false});
        }, Qt::QueuedConnection);
    };
    auto* watcher = new QFutureWatcher<QString>(qApp);
    QObject::connect(watcher, &QFutureWatcher<QString>::finished, watcher, [watcher, done, path, topDialog] {
        *done = true;
        // Deletion waits for the event loop, so result() can still be read below.
        watcher->deleteLater();
        Common::dismissWait();
        const QString error = watcher->result();
        if (!error.isEmpty()) {
            ExportHelper::showSaveError(error);
            return;
        }
        // Reached only on success, so a failed export leaves the dialog open. The QPointer is null
        // if the dialog was destroyed meanwhile.
        if (topDialog != nullptr && MyNavi::navi() != nullptr)
            MyNavi::navi()->closeDialog(topDialog);
        ExportHelper::showSaveFile(path);
    });
    // Set after connecting, so a job that ends at once still reaches the handler.
    watcher->setFuture(QtConcurrent::run([work = std::move(work), progress] { return work(progress); }));
}

QPointer<QWidget> topDialog()
{
    return MyNavi::navi() != nullptr ? MyNavi::navi()->topDialog() : nullptr;
}

} // namespace

void ExportHelper::askWhereToSave(const QString& proposedName, std::function<void(const QString&)> chosen)
{
    QWidget* window = MyNavi::navi() != nullptr ? MyNavi::navi()->window() : nullptr;
    FileDialogs::save(window, {.title = QStringLiteral("محل ذخیره فایل را انتخاب کنید:"), .fileName = proposedName},
                      std::move(chosen));
}

void ExportHelper::showSaveError(const QString& error)
{
    MyPopup::message(S::error(), {.desc = error, .title_icon = MyIcons::errorOutline()});
}

void ExportHelper::export_excel(const QList<ExcelRow>& rows, const QString& fileName, const QList<int>& columns)
{
    // Noted before the save dialog opens, so that run() closes the dialog the export was started
    // from.
    const QPointer<QWidget> top = topDialog();
    // Taken here: the worker must not read the preferences for every cell.
    const int decimals = G::minDecimal();
    askWhereToSave(fileName + QStringLiteral(".xlsx"), [rows, columns, top, decimals](const QString& chosen) {
        const QString path = ExportFile::withSuffix(chosen, QStringLiteral("xlsx"));
        run(path, top, [rows, columns, path, decimals](const Progress& progress) {
            return XlsxExport::write(rows, columns, path, decimals, progress);
        });
    });
}

void ExportHelper::export_pdf(const QList<ExcelRow>& rows, const QString& fileName, bool upright,
                              const QList<int>& columns, const QString& title)
{
    const QPointer<QWidget> top = topDialog();
    // The time is taken once, so every page carries the same one however long the build lasts.
    const PdfLayoutOptions options{.upright = upright, .title = title, .dateTime = MyDate::currentDateTime(),
                                   .imageDir = G::imgDir()};
    askWhereToSave(fileName + QStringLiteral(".pdf"), [rows, columns, top, options](const QString& chosen) {
        const QString path = ExportFile::withSuffix(chosen, QStringLiteral("pdf"));
        run(path, top, [rows, columns, path, options](const Progress& progress) {
            // Checked before the layout, which measures its texts with PdfText's fonts; save() has
            // not yet made a folder or file.
            if (!PdfText::fontsReady())
                return ExportFile::fontFailed();
            // Layout fills the first half of the progress and painting the second: a layout
            // percentage of 87 shows as 43, a painting one of 40 as 70.
            const PdfLayout layout = PdfLayout::build(rows, columns, options, [&](int p) { progress(p / 2); });
            return ExportFile::save(path, [&](QIODevice& device) {
                return PdfPainter::paint(layout, device, options.title, [&](int p) { progress(50 + p / 2); });
            });
        });
    });
}

void ExportHelper::showSaveFile(const QString& path)
{
    MyPopup::dialogAlert(
        QStringLiteral("ذخیره"),
        {.closePopupAfterClick = false,
         .desc = QStringLiteral("ذخیره فایل با موفقیت انجام شد.") + QLatin1Char('\n') + QStringLiteral("محل ذخیره سازی: ")
             + QLatin1Char('\n') + Test::leftToRight(path),
         .no = QStringLiteral("اشتراک گذاری"),
         .no_work = [path] {
             if (!Share::file(path))
                 qWarning() << "ExportHelper: could not share" << path;
         },
         .yes = QStringLiteral("مشاهده فایل"),
         .yes_work = [path] {
             if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
                 qWarning() << "ExportHelper: no program opens" << path;
         }});
}

QList<ExcelRow> ExportHelper::getSortedArray(const QList<ExcelRow>& rows, int sortColumn, int sortType)
{
    // An empty list must stop here, as the index list below would get a negative size.
    if (sortColumn < 0 || rows.size() < 2)
        return rows;
    const auto textAt = [sortColumn](const ExcelRow& row) {
        return sortColumn < row.cells.size() ? row.cells.at(sortColumn).text : QString();
    };
    // Keys once per row: a comparison must not clean its texts again.
    QList<qsizetype> order(rows.size() - 1);
    // Row indexes from 1 up; the heading's 0 is left out and its row is put first again at the
    // end.
    std::iota(order.begin(), order.end(), 1);
    if (sortType == Numeric) {
        QList<double> keys(rows.size());
        for (qsizetype i = 1; i < rows.size(); ++i)
            keys[i] = sortNumber(textAt(rows.at(i)));
        // Largest first, and equal numbers keep their order: 5, 20, 5 in rows 1 to 3 give the
        // order 2, 1, 3.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys.at(a) > keys.at(b); });
    } else {
        // Any type other than Numeric lands here and sorts ascending.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return FarsiUtils::comparePersianSmart(textAt(rows.at(a)), textAt(rows.at(b))) < 0;
        });
    }
    QList<ExcelRow> sorted;
    sorted.reserve(rows.size());
    sorted.append(rows.first());
    for (const qsizetype i : order)
        sorted.append(rows.at(i));
    return sorted;
}

QString ExportHelper::cleanFileName(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return MyDate::currentDateTimeForExport();
    QString name = fileName;
    // The name is not trimmed, so " a b" becomes "_a_b" before it is validated.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return Common::validateFileName(name);
}

QString ExportHelper::columnLabel(const QString& heading)
{
    QString label = heading;
    label.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Brackets go but other text inside them stays: "Price (net)" becomes "Price net". Trimming
    // comes last, since removing a bracketed currency leaves a space at the end.
    label.remove(G::currency()).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return label.trimmed();
}

double ExportHelper::sortNumber(const QString& text)
{
    // Matches plain lower-case tags with up to two slashes and no attributes, so "<b>1200</b>" is
    // read as 1200.
    static const QRegularExpression markup(QStringLiteral("</{0,2}[a-z]+>"));
    QString number = text;
    number.remove(markup).remove(G::currency());
    // Group separators and Persian digits are read by the number reader itself.
    return Test::tDouble(number.trimmed());
}

QString ExportHelper::progressText(int percent)
{
    return QStringLiteral("درحال ساخت فایل ...") + QLatin1Char('\n') + QString::number(percent) + QStringLiteral(" %");
}
