#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <type_traits>
#include <utility>

#include "core/Common.h"
#include "core/Continuation.h"
#include "data/DBWorker.h"

class PageBody;
class QTimer;

// Base of the pages on the application-wide stack. Every page is written in the same steps:
// - the constructor sets the page's state (what it shows, the controls it keeps) and ends
//   with refresh();
// - load() reads what the page shows from the data layer; a heavy read runs on a worker
//   through loadOnWorker, whose result is applied only while the page lives and only if
//   no later load started meanwhile;
// - frame() builds the page from its state, as a rule a MyScaffold frame; draw() checks the
//   access first (denied() shows the no-permission view in place of the frame);
// - actions change the state and call draw() (the same data) or refresh() (read again);
//   a page that shows rows others write reads again by watch() on their tables, or takes
//   only the rows written (takeRows).
// A callback that may outlive the page (a dialog's, a picker's, a timer's) is wrapped in
// guarded(). The wait overlay is the base's: loadUnderWait for a load, startWait/endWait for
// other work; whatever the page raised goes with it. Pages lay out right to left.
class Activity : public QWidget {
    Q_OBJECT
public:
    // How long a burst of commits to watched tables may last before the page reads again.
    static constexpr int reloadDelayMs = 50;

    explicit Activity(QWidget* parent = nullptr);
    ~Activity() override;

    // Told when the page is on top again after a page pushed over it closed. Most pages
    // reload through DataEvents instead.
    virtual void onResume() {}

    // Reads the page's data and draws it anew; a refused right skips the read.
    void refresh();
    // Draws the page from its state: the no-permission view when the right is refused,
    // else the frame.
    void draw();

protected:
    // True when the user may not see the page (checked before every drawing).
    virtual bool denied() const { return false; }
    // What a refused page shows; a tab of the main page shows a smaller view.
    virtual QWidget* deniedView() const;
    virtual void load() {}
    // The page as drawn from its state.
    virtual QWidget* frame() { return nullptr; }

    // Reads again after commits to one of `tables` (DataEvents), once for a burst of them,
    // unless the page takes the rows written itself (takeRows).
    void watch(const QStringList& tables);
    // Given a burst's written record identifiers by watched table, when every commit named
    // them and no load is under way; true when the page took them without reading again.
    virtual bool takeRows(const QHash<QString, QList<qint64>>& written);

    // Where the drawings go, with the controls the page keeps through them.
    PageBody* body();
    template <typename Control>
    Control* keep(Control* control);

    // Runs `work` on a worker with its own connection; `apply` gets its result on the UI
    // thread, unless the page is gone or a later load started meanwhile (the later wins).
    template <typename Work, typename Apply>
    void loadOnWorker(Work work, Apply apply);
    // loadOnWorker under the wait overlay (not cancelable), which goes once the latest load
    // is applied.
    template <typename Work, typename Apply>
    void loadUnderWait(Work work, Apply apply, const QString& text = {});
    // True while a load of loadOnWorker has not been applied yet.
    bool loading() const { return pending_ != 0; }

    // The wait overlay for work that is not a load (a save, a server call), up until endWait().
    void startWait(const QString& text, const WaitOptions& options = {});
    void endWait();

    // `fn` that does nothing once the page is gone.
    template <typename Fn>
    auto guarded(Fn fn)
    {
        return [page = QPointer<Activity>(this), fn = std::move(fn)](auto&&... args) {
            if (page != nullptr)
                fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    PageBody* body_ = nullptr;
    QTimer* reload_ = nullptr;
    QStringList watched_;
    QHash<QString, QSet<qint64>> written_;
    bool anyRow_ = false;  // a commit in the burst did not name its rows
    quint64 loads_ = 0;
    quint64 pending_ = 0;
    bool waits_ = false;  // the overlay up is this page's
};

#include "kit/PageBody.h"

template <typename Control>
Control* Activity::keep(Control* control)
{
    return body()->keep(control);
}

template <typename Work, typename Apply>
void Activity::loadOnWorker(Work work, Apply apply)
{
    using Result = std::invoke_result_t<Work>;
    const quint64 load = ++loads_;
    pending_ = load;
    Continuation::whileAlive(DBWorker::run<Result>(std::move(work), Result{}), this, [this, load, apply = std::move(apply)](Result result) {
        if (load != loads_)
            return;
        pending_ = 0;
        apply(std::move(result));
    });
}

template <typename Work, typename Apply>
void Activity::loadUnderWait(Work work, Apply apply, const QString& text)
{
    startWait(text, {.canselable = false});
    loadOnWorker(std::move(work), [this, apply = std::move(apply)](std::invoke_result_t<Work> result) {
        endWait();
        apply(std::move(result));
    });
}
