/*
 * Backs accounts up into one archive and restores them from one, with the database closed while
 * its files are worked on. Both paths take the sync lock first, checkpoint and close the data, run
 * the zip work on a worker thread and come back to the application's thread for messages. The lock
 * is held across all these callbacks, so each way out, cancelling and failing included, has to
 * release it exactly once. A restore ends by opening the data again and announcing every table as
 * changed.
 */
#include "pages/settings/BackupSection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/AccountData.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "data/Year.h"
#include "data/backup/BackupRestore.h"
#include "data/backup/ZipHelpper.h"
#include "kit/FileDialogs.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/Waiting.h"
#include "kit/excel/ExportFile.h"
#include "pages/settings/SectionRows.h"
#include "pages/settings/SyncLock.h"

namespace {

const QString kBackingUp = QStringLiteral("پشتیبان گیری از اطلاعات");
const QString kRestoring = QStringLiteral("در حال پردازش اطلاعات...");

// Whole-account work: administrators only, never beside a sync run. True when the lock
// is now held by the caller.
bool takeLock()
{
    // Checked before the lock, so a refused user never holds it. On false the caller must stop
    // without releasing anything.
    if (!Access::isAdmin()) {
        MyPopup::message(QStringLiteral("دسترسی محدود"), {.desc = QStringLiteral("این قسمت نیاز به دسترسی ادمین دارد.")});
        return false;
    }
    return SyncLock::take();
}

// Returns at once and runs the work later from the event loop, which lets the wait overlay be
// painted meanwhile. The timer hangs on the application, not on a widget, so the work still runs
// if the settings page has been closed.
void after(int milliseconds, std::function<void()> work)
{
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(work));
}

// The overlay's message with the entries done so far, from the worker's thread; only
// whole percents reach the window, and none brings back an overlay already gone.
ZipProgress progressTo(const QString& text)
{
    return [text](int done, int total) {
        // With 250 entries total / 100 is 2, so every second entry is reported; up to 100 entries
        // each one is. The last test lets the final count through even when it is no multiple of
        // the step. The total > 100 guard also keeps the divisor from being 0.
        if (total > 100 && done % (total / 100) != 0 && done != total)
            return;
        // Widgets may be touched only on the application's thread, so the call is queued there.
        // The overlay is looked up on arrival, since it may have closed in between.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [text, done, total] {
            if (WaitOverlay* overlay = Waiting::shared().overlay())
                overlay->setMessage(text + QStringLiteral("\n(%1 از %2)").arg(done).arg(total));
        });
    };
}

QWidget* dialogParent()
{
    return MyNavi::navi() != nullptr ? MyNavi::navi()->window() : nullptr;
}

// who, "_", then the date and time in the chosen calendar: all_14030512_143005.
QString suggestedName(const QString& who)
{
    // Persian digits are turned into Latin ones first, because isDigit() accepts both. Dropping
    // everything else leaves 14030512143005, cut after 8 into date and time; this relies on the
    // date coming first with two-digit months and days.
    QString digits;
    for (const QChar c : Common::faToEn(MyDate::currentDateTime()))
        if (c.isDigit())
            digits += c;
    return who + u'_' + digits.left(8) + u'_' + digits.mid(8);
}

// Expects the lock held and the data closed, and gives the lock back itself. done receives the
// path on success and an empty string on failure.
void writeArchive(const QString& who, const QString& path, const BackupSection::Done& done)
{
    Common::wait(nullptr, kBackingUp, {.canselable = false});
    const ZipProgress progress = progressTo(kBackingUp);
    QtConcurrent::run([who, path, progress] {
        ZipHelpper zip;
        // The first step that fails stops the chain, and closing counts as a step too. The worker
        // returns an empty string for success, otherwise the error text.
        const bool written = zip.create(path) && zip.start(who, progress) && zip.close();
        return written ? QString() : zip.error();
    }).then(QCoreApplication::instance(), [path, done](const QString& error) {
        SyncLock::release();
        if (!error.isEmpty()) {
            // A failed run leaves no partial archive behind that could be mistaken for a backup.
            QFile::remove(path);
            MyPopup::message(S::error(), {.desc = error});
            if (done)
                done({});
            return;
        }
        MyPopup::message(QStringLiteral("فایل پشتیبان"),
                         {.desc = QStringLiteral("فایل پشتیبان با موفقیت ذخیره شد.\nمحل ذخیره: \n")
                              + Test::bold(Test::leftToRight(path)),
                          .title_icon = MyIcons::save(MyColors::text_always_white())});
        if (done)
            done(path);
    });
}

void warnNotReplaced(const QString& account)
{
    const QString text = QStringLiteral("جایگذاری اطلاعات برای حساب کاربری # با خطا مواجه شد.")
                             .replace(u'#', Test::red(account))
        + QStringLiteral("\nنرم افزار را ببندید و مجدد باز کنید. سپس فایل پشتیبان را وارد کنید.");
    MyPopup::dialogAlert(QStringLiteral("هشدار"),
                         {.desc = text, .title_icon = MyIcons::errorOutline(MyColors::text_always_white()), .yes = S::ok()});
}

// The restore's end, once the open account's figures are those of its data: the lists read
// again, the lock given back, then the messages.
void tellRestored(const RestoreOutcome& outcome)
{
    QStringList tables;
    for (const TableEntry& table : DBHelper::schema())
        tables << table.table;
    // A restore may change any table, so the whole schema is announced.
    DataEvents::committed(tables);
    SyncLock::release();
    for (const QString& account : outcome.notReplaced)
        warnNotReplaced(account);
    if (outcome.error.isEmpty())
        MyPopup::message(QStringLiteral("بازیابی اطلاعات"),
                         {.desc = QStringLiteral("اطلاعات با موفقیت بازنشانی شد.\nدوره مالی فعلی: ")
                              + Test::bold(Year::getCurrentYearName())});
    else
        MyPopup::message(S::error(), {.desc = outcome.error});
}

// After the archive is in place: the database open again with every table, whatever
// became of the restore, in a year the data holds and with that year's totals.
void reopen(const RestoreOutcome& outcome)
{
    QObject* const app = QCoreApplication::instance();
    // The flag tells whether the signed-in account is among those replaced. Success and failure of
    // the reopening both lead to tellRestored(), since otherwise the lock would stay held.
    AccountData::reopen(outcome.replaced.contains(Login::getLoginUserName()))
        .then(app, [outcome](bool) { tellRestored(outcome); })
        .onFailed(app, [outcome] { tellRestored(outcome); });
}

void restoreFrom(const QString& path)
{
    // Tested before anything is closed, so a wrong file costs nothing but the lock's release. The
    // comparison is exact: "a.VBK" and "a.vbk.zip" are both refused.
    if (QFileInfo(path).suffix() != QStringLiteral("vbk")) {
        SyncLock::release();
        MyPopup::message(S::error(), {.desc = QStringLiteral("پسوند فایل مطابقت ندارد.\nپسوند فایل پشتیبان vbk میباشد.")});
        return;
    }
    Common::wait(nullptr, kRestoring, {.canselable = false});
    AccountData::checkpoint();
    // The steps are chained by timers rather than by blocking: checkpoint, pause, close, pause,
    // restore, a double pause, reopen. The restore replaces the database files, so it must not
    // start before the close.
    after(BackupSection::settleMs, [path] {
        AccountData::close();
        after(BackupSection::settleMs, [path] {
            const ZipProgress progress = progressTo(kRestoring);
            QtConcurrent::run([path, progress] { return BackupRestore::restore(path, progress); })
                .then(QCoreApplication::instance(), [](const RestoreOutcome& outcome) {
                    after(2 * BackupSection::settleMs, [outcome] { reopen(outcome); });
                });
        });
    });
}

// Which accounts to back up, when the device holds more than one.
void askWho(QWidget* context)
{
    const QString user = Login::getLoginUserName();
    // With a single account there is nothing to choose. Otherwise both buttons of the dialog start
    // a backup: "no" means the current account, "yes" all of them.
    if (Login::getAccountsArray().size() == 1) {
        BackupSection::startBackUp(user, context);
        return;
    }
    MyPopup::dialogAlert(QStringLiteral("پشتیان گیری از اطلاعات"),
                         {.desc = QStringLiteral("برای پشتیبان گیری از "),
                          .no = QStringLiteral("حساب کاربری فعلی"),
                          .no_work = [context, user] { BackupSection::startBackUp(user, context); },
                          .title_icon = MyIcons::save(MyColors::text_always_white()),
                          .yes = QStringLiteral("همه حساب ها"),
                          .yes_work = [context] { BackupSection::startBackUp(QStringLiteral("all"), context); }});
}

void warnBeforeRestore()
{
    MyPopup::dialogAlert(
        QStringLiteral("هشدار"),
        {.desc = QStringLiteral("با وارد کردن فایل پشتیبان، اطلاعات فایل پشتیبان با اطلاعات فعلی جایگزین خواهد شد.\n"
                                "در صورتی که اطلاعات مهمی دارید، حتما فایل پشتیبان بگیرید."),
         .title_icon = MyIcons::errorOutline(MyColors::text_always_white()),
         .yes = QStringLiteral("ادامه"),
         .yes_work = [] { BackupSection::restore(); }});
}

} // namespace

BackupSection::BackupSection(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = SectionRows::column(this, true);
    // Without a column the section stays empty.
    if (column == nullptr)
        return;
    column->addWidget(new MyListTile(MyIcons::save(MyColors::text_black()), QStringLiteral("دریافت فایل پشتیبان"),
                                     [this] { askWho(this); }));
    column->addWidget(new MyListTile(MyIcons::refresh(MyColors::text_black()), QStringLiteral("وارد کردن فایل پشتیبان"),
                                     warnBeforeRestore));
}

// Calls done, if given, with an empty string when the lock is refused, the dialog cancelled or the
// writing failed, and with the path on success. It returns before the archive exists, so callers
// must wait for done.
void BackupSection::startBackUp(const QString& who, QWidget* context, Done done)
{
    if (!takeLock()) {
        if (done)
            done({});
        return;
    }
    Common::wait(context, kBackingUp, {.canselable = false});
    // The archive must hold the whole database in its main file, and the file closed.
    AccountData::checkpoint();
    AccountData::close();
    after(2 * settleMs, [who, done] {
        // The overlay goes before the file dialog opens; writeArchive() puts up its own once a
        // path is chosen. The lock stays held while the user chooses.
        Common::dismissWait();
        FileDialogs::save(dialogParent(),
                          {.title = QStringLiteral("محل ذخیره فایل را انتخاب کنید:"),
                           .fileName = suggestedName(who) + QStringLiteral(".vbk"),
                           .cancelled =
                               [done] {
                                   SyncLock::release();
                                   if (done)
                                       done({});
                               }},
                          // Only ".vbk" in small letters is taken back by a restore.
                          [who, done](const QString& chosen) {
                              writeArchive(who, ExportFile::withSuffix(chosen, QStringLiteral("vbk"), Qt::CaseSensitive), done);
                          });
    });
}

void BackupSection::restore()
{
    // The lock is taken before the dialog, so no sync can start while the user looks for the file.
    // From here either the cancel handler releases it or restoreFrom() takes over that duty.
    if (!takeLock())
        return;
    FileDialogs::open(dialogParent(),
                      {.filter = QStringLiteral("فایل پشتیبان (*.vbk)"),
                       .directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       .cancelled = SyncLock::release},
                      restoreFrom);
}
