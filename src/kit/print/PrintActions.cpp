/*
 * Turns one page's renderer into a preview, a print job, a PDF file, JPG files or a share. The
 * options sit behind a shared pointer that callbacks copy, so a late answer does not need the
 * PrintActions object to exist still, and the page is held by a QPointer that becomes null when
 * the widget is destroyed. The image actions render the PDF first and rasterise its bytes page by
 * page. Errors travel as text, empty meaning success, and end in failed.
 */
#include "kit/print/PrintActions.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "kit/FileDialogs.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/Share.h"
#include "kit/excel/ExportFile.h"
#include "kit/intents/Intents.h"
#include "kit/print/PrintPreview.h"
#include "kit/print/PrintRaster.h"

namespace {

const QString kSaveTitle = QStringLiteral("محل ذخیره فایل را انتخاب کنید:");
constexpr int kDpi = 300;
constexpr int kQuality = 90;

using Options = std::shared_ptr<const PrintActionsOptions>;

// Gives empty bytes when encoding fails, which writeFile reports as an encoding error without
// creating a file.
QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", kQuality))
        return {};
    return bytes;
}

// The reason the file was not written, or an empty text.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return ExportFile::encodeFailed();
    // A short write counts as a failure, not only an error from the device.
    return ExportFile::save(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

// Only the whole document: files and the printer never take page 1 alone.
void whole(const Options& options, PrintService::Ready ready)
{
    options->render(std::move(ready), {});
}

// Also ends the wait, so a step that fails under the overlay needs no dismissal of its own.
void failed(const QString& reason)
{
    Common::dismissWait();
    MyPopup::message(S::error(), {.desc = reason, .title_icon = MyIcons::errorOutline()});
}

// The pages of one JPG save, asked for one after another.
struct JpgSave : std::enable_shared_from_this<JpgSave> {
    JpgSave(const QByteArray& pdf, Options options, QPointer<QWidget> page)
        : raster(pdf)
        , options(std::move(options))
        , page(std::move(page))
    {
    }

    // Handles page p, counted from 0, and continues from the save dialog's callback. That callback
    // holds a shared pointer to this object, which keeps the raster alive between dialogs, so the
    // object must already be owned by a shared_ptr when this is called.
    void ask(int p)
    {
        if (p >= raster.pageCount()) {
            Common::dismissWait();
            MyPopup::message(QStringLiteral("ذخیره تصویر"), {.desc = QStringLiteral("ذخیره تصویر با موفقیت انجام شد."),
                                                             .title_icon = MyIcons::check()});
            return;
        }
        // One page's pixels at a time; only its encoded bytes wait for the dialog.
        const QByteArray bytes = jpeg(raster.image(p, kDpi));
        const QString base = options->jpgName ? options->jpgName() : QString();
        // With base "a", p 0 is offered as a.jpg and p 1 as a_2.jpg.
        const QString name = (p == 0 ? base : base + QStringLiteral("_") + QString::number(p + 1)) + QStringLiteral(".jpg");
        // Cancelling stops the chain without a message; pages saved before it stay on disk.
        FileDialogs::save(page, {.title = kSaveTitle, .fileName = name, .cancelled = [] { Common::dismissWait(); }},
                          [self = shared_from_this(), p, bytes](const QString& chosen) {
                              const QString reason = writeFile(ExportFile::withSuffix(chosen, QStringLiteral("jpg")), bytes);
                              if (!reason.isEmpty()) {
                                  failed(reason);
                                  return;
                              }
                              self->ask(p + 1);
                          });
    }

    const PrintRaster raster;
    const Options options;
    const QPointer<QWidget> page;
};

} // namespace

PrintActions::PrintActions(QWidget* page, PrintActionsOptions options)
    : page_(page)
    , options_(std::make_shared<const PrintActionsOptions>(std::move(options)))
{
}

void PrintActions::preview(PrintPreview* preview) const
{
    const QPointer<PrintPreview> target(preview);
    options_->render(
        [target](const QByteArray& pdf) {
            if (target != nullptr)
                target->setPdf(pdf);
        },
        [target](const QByteArray& pdf) {
            if (target != nullptr)
                target->setFirstPage(pdf);
        });
}

void PrintActions::startPrint() const
{
    // The format is read now, while the renderer is only handed on.
    const std::optional<PageFormat> format = options_->format ? options_->format() : std::nullopt;
    PrintService::print(page_, {.name = job, .fileName = pdfName(), .format = format}, options_->render);
}

void PrintActions::saveAsPdf(std::function<void(const QString& written)> saveAsTemp) const
{
    // Calling an empty std::function throws, so the optional callback is wrapped once and the
    // paths below can report without testing it.
    const auto report = [saveAsTemp](const QString& path) {
        if (saveAsTemp)
            saveAsTemp(path);
    };
    // The path is asked for before rendering, so a cancelled dialog costs no render.
    FileDialogs::save(page_, {.title = kSaveTitle, .fileName = pdfName(), .cancelled = [report] { report({}); }},
                      [options = options_, report](const QString& chosen) {
                          whole(options, [chosen, report](const QByteArray& pdf) {
                              const QString reason = writeFile(chosen, pdf);
                              if (!reason.isEmpty()) {
                                  failed(reason);
                                  report({});
                                  return;
                              }
                              report(chosen);
                          });
                      });
}

void PrintActions::saveAsJpg() const
{
    Common::wait(page_, QString(), {.canselable = false});
    whole(options_, [options = options_, page = page_](const QByteArray& pdf) {
        // The renderer may have taken its own overlay down.
        Common::wait(page, QString(), {.canselable = false});
        auto save = std::make_shared<JpgSave>(pdf, options, page);
        // No pages must be caught here: ask(0) would see 0 >= 0, take it for the end of the chain
        // and announce success.
        if (save->raster.pageCount() == 0) {
            failed(ExportFile::encodeFailed());
            return;
        }
        save->ask(0);
    });
}

void PrintActions::share() const
{
    // Each entry closes the list itself once its work is handed over.
    const auto closeList = [](const QPointer<QWidget>& list) {
        // The list may have been closed by the time a callback runs, hence the null test.
        if (MyNavi* navi = MyNavi::navi(); navi != nullptr && list != nullptr)
            navi->closeDialog(list);
    };
    const auto topDialog = [] { return MyNavi::navi() != nullptr ? MyNavi::navi()->topDialog() : nullptr; };
    // The entries run after this call has returned, so they capture a copy, which shares the same
    // options, instead of this.
    const PrintActions actions = *this;
    MyPopup::listAlert(
        {{.title = QStringLiteral("فایل تصویری"),
          .icon = MyIcons::photo_square(Qt::black),
          .onTap =
              [actions, closeList, topDialog] {
                  actions.shareImages();
                  closeList(topDialog());
              }},
         {.title = QStringLiteral("فایل PDF"),
          .icon = MyIcons::pdfFile(Qt::black, 24),
          .onTap =
              [actions, closeList, topDialog] {
                  // The list is captured while the arguments are built, before the save dialog
                  // opens; looked up in the callback, the top dialog could be another one.
                  actions.saveAsPdf([closeList, list = QPointer<QWidget>(topDialog())](const QString& written) {
                      if (!written.isEmpty())
                          Share::files({written});
                      // Reached with an empty path too, so the list also closes after a cancelled
                      // dialog or a failed write.
                      closeList(list);
                  });
              }}},
        {.title = QStringLiteral("اشتراک گذاری بصورت: "), .title_icon = MyIcons::share(Qt::white)});
}

void PrintActions::shareImages() const
{
    // Sharing starts only after every page is written. The first failure ends the loop and shares
    // nothing, though files already written remain in the temporary folder.
    whole(options_, [options = options_](const QByteArray& pdf) {
        const PrintRaster raster(pdf);
        QStringList written;
        for (int p = 0; p < raster.pageCount(); ++p) {
            // Names count from 1 while the raster counts from 0; without a naming function the
            // first page is 1.jpg.
            const QString name = options->shareName ? options->shareName(p + 1) : QString::number(p + 1) + ".jpg";
            const QString path = QDir::toNativeSeparators(QDir(QDir::tempPath()).filePath(name));
            const QString reason = writeFile(path, jpeg(raster.image(p, kDpi)));
            if (!reason.isEmpty()) {
                failed(reason);
                return;
            }
            written.append(path);
        }
        // A document without pages skips the loop and is reported as a failure instead of sharing
        // an empty list.
        if (written.isEmpty()) {
            failed(ExportFile::encodeFailed());
            return;
        }
        Share::files(written);
    });
}

void PrintActions::bindKeys() const
{
    // The key handlers own a copy, so they keep working after this object is destroyed.
    const PrintActions actions = *this;
    Intents::bind(page_, {.save = [actions] { actions.saveAsPdf(); }, .print = [actions] { actions.startPrint(); }});
}

std::function<QString(int page)> PrintActions::stampedShareNames(const QString& prefix)
{
    // The clock is read at each call, so pages of one share can carry different stamps. The prefix
    // "a" at 1000 ms gives a1000.jpg for page 1 and a1000_2.jpg for page 2.
    return [prefix](int page) {
        const QString stamp = prefix + QString::number(Clock::nowMilli());
        return page < 2 ? stamp + QStringLiteral(".jpg") : stamp + QStringLiteral("_%1.jpg").arg(page);
    };
}

QString PrintActions::pdfName() const
{
    return pdfName(options_->prefix ? options_->prefix() : QString());
}

QString PrintActions::pdfName(const QString& prefix)
{
    return prefix + MyDate::currentDateTimeForExport() + QStringLiteral(".pdf");
}
