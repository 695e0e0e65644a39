#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "core/KeyValue.h"

struct HttpReply;
class SyncBatch;
class SyncPage;
struct SyncApplyResult;

// The counters of the latest run, kept after it ends (the sync page shows
// unsendCount - sentCount as the rows still waiting).
struct SyncCounters {
    int unsendCount = 0;    // rows not in step when the run started
    int sentCount = 0;      // rows the server confirmed in this run
    int receivedCount = 0;  // rows downloaded in this run
    int part = 0;           // download page being asked for
    int tableCounter = 0;   // tables handled on the current download page
};

// How a run shows itself on screen. The kit fills it when the window is built, so the
// engine stays below the widgets; an empty part shows nothing.
struct SyncScreen {
    // The shared wait overlay over `context`'s window, with its circle; an overlay already
    // up only takes the new text.
    std::function<void(QObject* context, const QString& text, bool cancellable)> showProgress;
    std::function<void()> hideProgress;
    // The message dialog with its single button.
    std::function<void(const QString& title, const QString& text)> message;
};

// Keeps the logged-in account's database in step with the maker's server. One run at a
// time, on the UI thread: the unsent rows go up in batches, then the server's changes
// come down page by page, each table applied on a worker in a transaction of its own.
// Static state only.
//
// The first sync of an account: resetSyncDates() (the login page calls it), then start()
// with the page that will wait for it as context and a finish callback (start-up's splash
// page, the dashboard once it shows). That run downloads every row under the wait overlay
// over the context, recomputes every total and takes the newest fiscal year; until a
// download has completed every run counts as the first one (isFirstSync()).
class Sync {
public:
    using Finish = std::function<void(bool)>;
    using Status = std::function<void(const QString&)>;

    // The last-sync date of an account that never completed a download.
    static inline const QString neverSynced = QStringLiteral("2022-01-01 00:00:00");

    // Asks for a run and returns at once. `context` (a page) gets the wait overlay during
    // the first sync; `mFinishWork` hears whether the run ended with data, and no on every
    // failure and refusal. The latest accepted call owns both, also of a run under way; a
    // call with neither clears them. A call from another thread is posted to the UI thread.
    static void start(QObject* context = nullptr, Finish mFinishWork = {});
    // Starts a run after every committed write of the user (the database's commit hook).
    static void subscribe();
    // The same, also telling when the call itself has completed: once the run it started
    // has ended, or soon when it started none (refused, offline, or a run already under
    // way). Unlike mFinishWork no later call takes this away, so a pull indicator that
    // waits for it always stops.
    static void start(QObject* context, Finish mFinishWork, std::function<void()> callDone);
    // How many times start() was called (tests observe the writes through it).
    static int startCount();
    // How many of those calls have completed, as callDone tells it.
    static int endCount();

    static const SyncCounters& counters();

    // The last completed download's server date; neverSynced when there is none.
    static QString getLastSync();
    // Whether the logged-in account has never completed a download.
    static bool isFirstSync();
    // The next download asks for every row of `userName` (default: the logged-in one) and
    // counts as a first sync.
    static void resetSyncDates(const QString& userName = {});

    // The one status slot: every status text of every run (progress, results, error texts,
    // the empty text that only asks for a refresh) goes to the receiver registered last,
    // never to one whose owner is gone. Registered on the UI thread.
    static void setStatusReceiver(QObject* owner, Status receiver);
    // Hands a status text to the receiver on the UI thread; from any thread.
    static void reportStatus(const QString& text);

    // The one application-wide lock: a sync run or a year closing holds it.
    static std::atomic<bool> SyncProgressExist;

    // The wire form of an upload batch: a JSON array of objects whose values are all JSON
    // strings, without white space, keys as they are.
    static QString mapToJson(const QList<KeyValues>& batch);

    static void setScreen(SyncScreen screen);

private:
    static void begin(QObject* context, Finish mFinishWork, std::function<void()> callDone);
    // The first sync's progress, to the status slot and over the stored context; nothing
    // once a download has completed. `then` runs once it is shown.
    static void upgradePupup(std::function<void()> then = {});
    static void unsendRows();
    static void send(const std::shared_ptr<SyncBatch>& batch);
    static void answered(const std::shared_ptr<SyncBatch>& batch, const HttpReply& reply);
    // Asks for download page `part` and applies it; goes on with the next page or the
    // closing steps.
    static void recive();
    static void received(const HttpReply& reply);
    // The account checks of a page: false when the run has ended on them.
    static bool ownsPage(const SyncPage& page);
    // Applies the page's table `index` of the apply order, then the next one.
    static void insertData(const std::shared_ptr<const SyncPage>& page, int index);
    static void applied(const std::shared_ptr<const SyncPage>& page, int index, const SyncApplyResult& result);
    // After the last page: the new last-sync date, the recomputation, the default store
    // and fund, the closing texts.
    static void closing(const std::shared_ptr<const SyncPage>& page);
    static void recomputed(const std::shared_ptr<const SyncPage>& page, bool first, bool ok);

    // The failure ending of a run; `reply` is the failed request, or none when the reply
    // itself was not a success.
    static void syncError(const HttpReply* reply = nullptr);
    // A download page that could not be applied: ended without a dialog.
    static void downloadFailed(const QString& why);
    // A page of another account: nothing applied, `text` on the status line.
    static void refused(const QString& text);
    // The failure texts on the status line; `dialogText`, when given, in the dialog of a
    // first sync.
    static void endFailed(const std::optional<QString>& dialogText);
    // Ends the run and hands over its finish callback. The run is over before the callback
    // hears how it ended, so the callback sees no run under way and may ask for the next.
    static Finish endRun();
};
