/*
 * Runs one synchronization at a time as a chain of callbacks on the UI thread. A start() that
 * passes the checks in begin() sends the unsent rows in batches (unsendRows, send, answered, and
 * round again), then downloads pages (recive, received), writes them table by table (insertData,
 * applied), recomputes (closing, recomputed) and ends in endRun(). The progress so far lives in
 * one State that these steps share. A failure goes through syncError(), downloadFailed() or
 * refused(), which also reach endRun(). The date for the next download is stored only after a
 * successful recomputation.
 */
#include "data/sync/Sync.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/JsonText.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/money/FundAcc.h"
#include "data/product/Store.h"
#include "data/sync/SyncBatch.h"
#include "data/sync/SyncPage.h"
#include "net/CustomHttpClient.h"

// Set in begin() and cleared in endRun(), so a path that left a run without reaching endRun()
// would block every later run.
std::atomic<bool> Sync::SyncProgressExist{false};

namespace {

const QString kUploadPath = QStringLiteral("/app/velmora/add_to_server.php");
const QString kDownloadPath = QStringLiteral("/app/velmora/add_to_device.php");
const QString kFailedStatus = QStringLiteral("خطا در همگام سازی");
// Seconds after a refused upload during which no run starts.
constexpr qint64 kPauseSeconds = 30;

// Calls made to start() and calls completed. While the two differ, some call is still waiting for
// its completion.
std::atomic<int> starts{0};
std::atomic<int> ends{0};

// The engine's state, touched on the UI thread only.
struct State {
    // The context and the status owner are weak pointers: one destroyed during a run turns null,
    // and the progress or status calls for it are then left out.
    QPointer<QObject> context;
    Sync::Finish finish;
    std::function<void()> startedBy;  // the completion of the call that started the run
    QPointer<QObject> statusOwner;
    Sync::Status statusReceiver;
    SyncCounters counters;
    SyncScreen screen;
};

State& state()
{
    static State kept;
    return kept;
}

// A count in Persian digits and bold, grouped by thousands when asked.
QString boldCount(qint64 count, bool grouped)
{
    const QString digits = QString::number(count);
    return Test::bold(Common::enToFa(grouped ? Formater::groupByThree(digits, QChar(0x066C)) : digits));
}

// Sending is shown as long as rows remain: 250 unsent and 100 sent give "100 of 250". Once the two
// are equal the text turns to receiving, with the table's number added after the first table has
// begun and the page number from part 1 on.
QString progressText()
{
    const SyncCounters& counters = state().counters;
    if (counters.unsendCount - counters.sentCount >= 1)
        return QStringLiteral("درحال ارسال اطلاعات...\n(%1 از %2)")
            .arg(boldCount(counters.sentCount, true), boldCount(counters.unsendCount, true));
    QString text = QStringLiteral("درحال دریافت اطلاعات...\n");
    if (counters.tableCounter == 0)
        return text;
    text += QStringLiteral("(%1 از %2)").arg(boldCount(counters.tableCounter, false),
                                            boldCount(DBHelper::tabels().size(), false));
    if (counters.part > 0)
        text += QStringLiteral(" - ") + boldCount(counters.part, false);
    return text;
}

// What the user is told about a failed run.
QString failureText(const HttpReply* reply)
{
    const QString other = QStringLiteral("خطای در همگامسازی اطلاعات");
    if (reply == nullptr)
        return other;
    if (reply->statusCode == HttpReply::timedOut)
        return QStringLiteral("پاسخ سرور بیش از حد طول کشید");
    if (reply->statusCode != HttpReply::failed)
        return other;
    const int error = reply->error;
    // Qt's codes for these two causes are below 100 as well, so they must be tested before the
    // range that follows.
    if (error == QNetworkReply::SslHandshakeFailedError)
        return QStringLiteral("خطای امنیتی ارتباط با سرور (SSL/TLS)");
    if (error == QNetworkReply::HostNotFoundError)
        return QStringLiteral("عدم دسترسی به سرور (مشکل DNS یا VPN)");
    // Qt numbers the connection failures below 100 and those through a proxy from 101.
    if ((error > 0 && error < 100) || (error > 100 && error < 200))
        return QStringLiteral("مشکل ارتباط شبکه");
    if (error > 300 && error < 400)
        return QStringLiteral("خطای پاسخ از سرور");
    return other;
}

void later(int milliseconds, std::function<void()> work)
{
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(work));
}

// Hands the result of work on a worker back to the UI thread; `fallback` when the work
// ended in an exception or was cancelled, so that the run always goes on to an end. A
// watcher owned by the application, not a continuation in its context: work still pending
// when the application goes away is dropped with the watcher, where a continuation would
// be run against a context already gone.
template <typename T>
void whenDone(QFuture<T> work, T fallback, std::function<void(const T&)> next)
{
    auto* watcher = new QFutureWatcher<T>(QCoreApplication::instance());
    // The connection must stand before setFuture(), or a future that finishes early could go
    // unnoticed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, fallback, next] {
        watcher->deleteLater();
        const QFuture<T> done = watcher->future();
        // A cancelled future may hold no result to take, so both states are tested before result()
        // is called.
        next(done.isCanceled() || done.resultCount() == 0 ? fallback : done.result());
    });
    watcher->setFuture(work);
}

bool hasStatusReceiver()
{
    const State& s = state();
    return s.statusReceiver && !s.statusOwner.isNull();
}

void hideProgress()
{
    if (state().screen.hideProgress)
        state().screen.hideProgress();
}

// The fields of the sync's requests before their own: the common ones, the action and the
// account (the token and shop code set again keep their places among the common fields).
FormFields accountFields(const QString& action)
{
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), action);
    fields.set(QStringLiteral("username"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    fields.set(QStringLiteral("token"), Login::getToken());
    fields.set(QStringLiteral("shop_code"), Login::getLoginShopCode());
    return fields;
}

// A refused call's no, one event later: a caller is never called back from inside its
// own call of start().
void answerLater(const Sync::Finish& finish)
{
    if (finish)
        later(0, [finish] { finish(false); });
}

// A call's completion, one event later for the same reason.
void completeLater(const std::function<void()>& callDone)
{
    if (callDone)
        later(0, callDone);
}

} // namespace

void Sync::subscribe()
{
    DB::setCommitHook([] { start(); });
}

void Sync::start(QObject* context, Finish mFinishWork)
{
    start(context, std::move(mFinishWork), {});
}

void Sync::start(QObject* context, Finish mFinishWork, std::function<void()> told)
{
    starts.fetch_add(1, std::memory_order_relaxed);
    // Wraps the caller's completion so that the end count rises even without one. Every way out of
    // a call must run it once: the refusals through completeLater(), the run itself through
    // endRun().
    auto callDone = [told = std::move(told)] {
        ends.fetch_add(1, std::memory_order_relaxed);
        if (told)
            told();
    };
    QCoreApplication* const app = QCoreApplication::instance();
    // Without an application there is no event loop to put the answer off to, so both callbacks
    // run inside this call.
    if (app == nullptr) {
        if (mFinishWork)
            mFinishWork(false);
        callDone();
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        begin(context, std::move(mFinishWork), std::move(callDone));
        return;
    }
    // A commit on a worker asks for a run; the run itself lives on the UI thread.
    QMetaObject::invokeMethod(
        app,
        [context, mFinishWork = std::move(mFinishWork), callDone = std::move(callDone)] {
            begin(context, mFinishWork, callDone);
        },
        Qt::QueuedConnection);
}

int Sync::startCount()
{
    return starts.load(std::memory_order_relaxed);
}

int Sync::endCount()
{
    return ends.load(std::memory_order_relaxed);
}

void Sync::begin(QObject* context, Finish mFinishWork, std::function<void()> callDone)
{
    const qint64 now = Clock::nowMilli() / 1000;
    const qint64 refused = MyPreferences::getPrefrences().getInt(Login::userKey(QStringLiteral("_last_send_data_error"))).value_or(0);
    // A refusal at second 1000 holds runs back through second 1029; at 1030 the test fails and a
    // run may start. Without a stored time the value 0 lets the call pass.
    if (now - kPauseSeconds < refused) {
        answerLater(mFinishWork);
        completeLater(callDone);
        reportStatus(kFailedStatus);
        return;
    }
    State& s = state();
    s.context = context;
    s.finish = mFinishWork;
    if (!Login::isLogIn()) {
        answerLater(mFinishWork);
        completeLater(callDone);
        return;
    }
    // The guard comes only after this check, so several calls can be waiting for it at once; the
    // first to come back online gets the run.
    Common::isConnectingToInternet(nullptr, [mFinishWork, callDone](bool online) {
        if (!online) {
            if (mFinishWork)
                mFinishWork(false);
            completeLater(callDone);
            return;
        }
        // Tested and set in one step: the only guard against a second run.
        if (SyncProgressExist.exchange(true)) {
            completeLater(callDone);
            return;
        }
        // Kept only once the guard is passed: set earlier, a second call would overwrite the
        // completion of the call that owns the run.
        state().startedBy = callDone;
        state().counters = {};
        if (!SyncBatch::beginRun()) {
            syncError();
            return;
        }
        state().counters.unsendCount = SyncBatch::unsentCount();
        upgradePupup();
        unsendRows();
    });
}

void Sync::setStatusReceiver(QObject* owner, Status receiver)
{
    // A null owner silences the receiver, since the owner is tested before each report.
    State& s = state();
    s.statusOwner = owner;
    s.statusReceiver = std::move(receiver);
}

const SyncCounters& Sync::counters()
{
    return state().counters;
}

QString Sync::getLastSync()
{
    const std::optional<QString> stored = MyPreferences::getPrefrences().getString(Login::userKey(QStringLiteral("LastSync")));
    return stored.value_or(neverSynced);
}

bool Sync::isFirstSync()
{
    return getLastSync() == neverSynced;
}

void Sync::resetSyncDates(const QString& userName)
{
    const QString user = userName.isEmpty() ? Login::getLoginUserName() : userName;
    MyPreferences::getPrefrences().setString(user + QStringLiteral("LastSync"), neverSynced);
}

void Sync::setScreen(SyncScreen screen)
{
    state().screen = std::move(screen);
}

void Sync::reportStatus(const QString& text)
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // Receivers are widgets: they hear the report on the UI thread.
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [text] { reportStatus(text); }, Qt::QueuedConnection);
        return;
    }
    const State& s = state();
    if (s.statusReceiver && !s.statusOwner.isNull())
        s.statusReceiver(text);
}

void Sync::upgradePupup(std::function<void()> then)
{
    // Progress is shown only on the first sync; later runs go straight on to `then` inside this
    // call. On the first, the pause of 10 milliseconds lets the event loop turn, and the text is
    // made after it, from the counters as they stand by then. `then` must run on both ways, as it
    // carries the run forward.
    if (!isFirstSync()) {
        if (then)
            then();
        return;
    }
    later(10, [then = std::move(then)] {
        const QString text = progressText();
        reportStatus(text);
        const State& s = state();
        if (!s.context.isNull() && s.screen.showProgress)
            s.screen.showProgress(s.context, text, false);
        if (then)
            then();
    });
}

void Sync::unsendRows()
{
    auto batch = std::make_shared<SyncBatch>();
    // A fresh batch for each round: answered() comes back here after applying a reply, and an
    // empty batch is the sign that downloading can begin.
    if (!batch->collect()) {
        syncError();
        return;
    }
    if (batch->isEmpty()) {
        recive();
        return;
    }
    send(batch);
}

void Sync::send(const std::shared_ptr<SyncBatch>& batch)
{
    reportStatus(QStringLiteral("ارسال اطلاعات..."));
    // The batch is shared with the reply's lambda, which keeps it alive until answered() applies
    // the reply to it.
    upgradePupup([batch] {
        FormFields fields = accountFields(QStringLiteral("add_date_to_server"));
        fields.set(QStringLiteral("data"), mapToJson(batch->rows()));
        CustomHttpClient::createCustomClient()->post(
            kUploadPath, fields, [batch](const HttpReply& reply) { answered(batch, reply); },
            {.timeoutMs = HttpPostOptions::syncTimeout});
    });
}

void Sync::answered(const std::shared_ptr<SyncBatch>& batch, const HttpReply& reply)
{
    // No usable answer came, so no pause is stored and the next start() may try again at once.
    if (reply.statusCode == HttpReply::timedOut || reply.statusCode == HttpReply::failed) {
        syncError(&reply);
        return;
    }
    const QJsonDocument answers = QJsonDocument::fromJson(reply.body);
    if (reply.statusCode != 200 || !answers.isArray()) {
        qWarning() << "Sync: the server did not take the batch; status" << reply.statusCode;
        // The server answered, but not with status 200 and a list, so the time is stored and
        // begin() holds back runs for kPauseSeconds.
        MyPreferences::getPrefrences().setInt(Login::userKey(QStringLiteral("_last_send_data_error")), Clock::nowMilli() / 1000);
        syncError();
        return;
    }
    const int confirmed = batch->applyReply(answers.array());
    if (confirmed < 0) {
        syncError();
        return;
    }
    state().counters.sentCount += confirmed;
    upgradePupup();
    unsendRows();
}

void Sync::recive()
{
    // Asks for one page. insertData() raises `part` and calls this again as long as a page says
    // that more follow.
    upgradePupup([] {
        reportStatus(QStringLiteral("دریافت اطلاعات"));
        FormFields fields = accountFields(QStringLiteral("add_date_to_device"));
        // Every page of a run asks from the same date: it moves only after the last page.
        fields.set(QStringLiteral("lastSyncDate"), getLastSync());
        fields.set(QStringLiteral("part"), QString::number(state().counters.part));
        CustomHttpClient::createCustomClient()->post(kDownloadPath, fields, received,
                                                     {.timeoutMs = HttpPostOptions::syncTimeout});
    });
}

void Sync::received(const HttpReply& reply)
{
    if (reply.statusCode == HttpReply::timedOut || reply.statusCode == HttpReply::failed) {
        syncError(&reply);
        return;
    }
    if (reply.statusCode != 200) {
        qWarning() << "Sync: the server refused the download with status" << reply.statusCode;
        syncError();
        return;
    }
    QString why;
    std::optional<SyncPage> page = SyncPage::read(reply, why);
    if (!page) {
        downloadFailed(why);
        return;
    }
    // ownsPage() has already ended the run and told the user when it says no, so nothing more is
    // reported here.
    if (!ownsPage(*page))
        return;
    state().counters.tableCounter = 0;
    // Shared because the page must outlive this call: the timers and worker callbacks of table
    // after table still read it.
    auto shared = std::make_shared<const SyncPage>(std::move(*page));
    upgradePupup([shared] { insertData(shared, 0); });
}

// Three names must agree: the login, the open database and the page. A connection that differs
// from either of the others is dropped and opened again, and code 2 means the new one is still not
// the page's. Code 3 is left for a connection that fits the page while the login does not.
bool Sync::ownsPage(const SyncPage& page)
{
    const QString name = Login::getLoginUserName();
    const QString open = DB::connectionUserName();
    // The rows go into the logged-in account's database and nowhere else.
    if (!open.isEmpty() && (open != name || open != page.userName()))
        DB::dispose();
    if (DB::connectionUserName().isEmpty()) {
        DB::db();
        if (DB::connectionUserName() != page.userName()) {
            refused(QStringLiteral("خطا. کد 2"));
            return false;
        }
    }
    if (name != page.userName()) {
        refused(QStringLiteral("خطا. کد 3"));
        return false;
    }
    return true;
}

// Handles one table and moves on to the next only when it is done, so tables are written one at a
// time in applyOrder(). Past the last table either the next page is asked for or the run closes.
void Sync::insertData(const std::shared_ptr<const SyncPage>& page, int index)
{
    SyncCounters& counters = state().counters;
    if (index == SyncPage::applyOrder().size()) {
        if (!page->more()) {
            closing(page);
            return;
        }
        ++counters.part;
        counters.tableCounter = 0;
        recive();
        return;
    }
    // The account may have changed while the previous table was written.
    if (Login::getLoginUserName() != page->userName()) {
        refused(QStringLiteral("خطا. کد ۲"));
        return;
    }
    ++counters.tableCounter;
    upgradePupup([page, index] {
        const SyncPage::Table& table = SyncPage::applyOrder()[index];
        const QJsonValue rows = page->rows(index);
        if (rows.isNull() || (rows.isArray() && rows.toArray().isEmpty())) {
            insertData(page, index + 1);
            return;
        }
        if (!rows.isArray()) {
            downloadFailed(QStringLiteral("%1: the rows are neither a list nor null").arg(table.name));
            return;
        }
        // The fallback carries an error, so a worker that stops without a result ends the run in
        // applied() instead of passing as a success.
        whenDone<SyncApplyResult>(SyncPage::apply(table, rows),
                                  {.error = QStringLiteral("%1: the worker stopped").arg(table.name)},
                                  [page, index](const SyncApplyResult& result) { applied(page, index, result); });
    });
}

void Sync::applied(const std::shared_ptr<const SyncPage>& page, int index, const SyncApplyResult& result)
{
    if (!result.ok()) {
        downloadFailed(result.error);
        return;
    }
    state().counters.receivedCount += int(page->rows(index).toArray().size());
    insertData(page, index + 1);
}

void Sync::closing(const std::shared_ptr<const SyncPage>& page)
{
    const State& s = state();
    if (hasStatusReceiver() && s.counters.receivedCount > 0)
        reportStatus(QString::number(s.counters.receivedCount) + QStringLiteral(" ردیف دریافت شد. "));
    // Read before recomputed() stores the new date, after which isFirstSync() would no longer
    // tell, and handed on to it.
    const bool first = isFirstSync();
    hideProgress();
    if (first && !s.context.isNull() && s.screen.showProgress)
        s.screen.showProgress(s.context, QStringLiteral("درحال پردازش اطلاعات..."), true);
    // The first download recomputes everything; later ones only what their rows flagged.
    whenDone<bool>(first ? Tables::updateAll() : Tables::mustUpdateAll(), false,
                   [page, first](const bool& ok) { recomputed(page, first, ok); });
}

void Sync::recomputed(const std::shared_ptr<const SyncPage>& page, bool first, bool ok)
{
    if (!ok) {
        downloadFailed(QStringLiteral("the recomputation did not run"));
        return;
    }
    // Only now: a run that dies before this downloads again from the same date, so a first
    // download that never finished its recomputation stays a first download.
    MyPreferences::getPrefrences().setString(Login::userKey(QStringLiteral("LastSync")), page->currentDate());
    if (first) {
        G::year_dispose();
        G::year();
    }
    Store::addPreStore();
    FundAcc::addPreFund();
    hideProgress();
    // The finish gets true only when new data came, so a false does not tell a failed run from one
    // that brought nothing.
    const bool withData = SyncHelper::isNewDataRecive(page->reply());
    const auto end = [withData] {
        if (const Finish done = endRun())
            done(withData);
    };
    if (!hasStatusReceiver()) {
        end();
        return;
    }
    // The run is still on while the closing text is shown, about 1.4 seconds; a start() in that
    // time meets the guard.
    later(400, [end] {
        reportStatus(QStringLiteral("همگام سازی انجام شد."));
        later(1000, [end] {
            reportStatus(QString());
            end();
        });
    });
}

// The common end of every run. The flag is cleared before any callback, so a finish may start a
// new run, and both callbacks are taken out of the state, so neither is called twice. The finish
// is handed back so that a failing run can report its status text before calling it.
Sync::Finish Sync::endRun()
{
    hideProgress();
    SyncProgressExist = false;
    completeLater(std::exchange(state().startedBy, {}));
    return std::exchange(state().finish, {});
}

void Sync::refused(const QString& text)
{
    qWarning() << "Sync: a download page of another account; nothing applied";
    const Finish done = endRun();
    reportStatus(text);
    if (done)
        done(false);
}

void Sync::syncError(const HttpReply* reply)
{
    if (reply != nullptr)
        qWarning() << "Sync: the request failed with status" << reply->statusCode << reply->error;
    endFailed(failureText(reply));
}

void Sync::downloadFailed(const QString& why)
{
    // The reason goes to the log only; without a dialog text the user sees just the status.
    qWarning() << "Sync: the download stopped:" << why;
    endFailed(std::nullopt);
}

void Sync::endFailed(const std::optional<QString>& dialogText)
{
    State& s = state();
    s.counters.tableCounter = 0;
    const Finish done = endRun();
    reportStatus(kFailedStatus);
    // The failure text stands for one second; the empty report then clears it.
    later(1000, [] { reportStatus(QString()); });
    if (done)
        done(false);
    // After a first completed download a failed run is told only through the status texts.
    if (dialogText && isFirstSync() && s.screen.message)
        s.screen.message(kFailedStatus, *dialogText);
}

// Writes each value as a JSON string, numbers included, and keeps each row's key order, which a
// QJsonObject would sort. A row with id 5 and name x becomes [{"id":"5","name":"x"}], and an empty
// batch becomes []. Keys are inserted as they are, so they must need no escaping.
QString Sync::mapToJson(const QList<KeyValues>& batch)
{
    QStringList rows;
    for (const KeyValues& row : batch) {
        QStringList pairs;
        for (const KeyValue& pair : row)
            pairs << u'"' + pair.key + QStringLiteral("\":") + JsonText::string(pair.value.toString());
        rows << u'{' + pairs.join(u',') + u'}';
    }
    return u'[' + rows.join(u',') + u']';
}
