/*
 * Shows product labels as a PDF preview with share, save and print actions, drawn from a label
 * template the user can change. The page and its render function share one state holding the keys,
 * template, currency and part number. The constructor restores the last chosen template, load()
 * reads it again from its row, and frame() fits the part number to the current part count before
 * it builds the buttons and asks for a preview. Picking products or a template changes the state
 * and then redraws, and both return to the first part, since part numbers belong to the old split.
 */
#include "pages/print/ActivityChapLable.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/G.h"
#include "data/Settings.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyWrap.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintPreview.h"
#include "pages/print/LablePrint.h"

namespace {

const QString kPrefix = QStringLiteral("Lable_");
const QString kTemplates = QStringLiteral("lable_settings");

PrefStore& prefs()
{
    return MyPreferences::getPrefrences();
}

QString digits(qint64 number)
{
    return Common::enToFa(QString::number(number));
}

// After the drawing under way, so that a page being opened stands on the stack first.
void tell(QObject* page, const QString& note)
{
    // The zero timer runs from the event loop once the current call has returned. The page is its
    // context object, so a page destroyed before then drops the message. The note is captured by
    // copy because the caller's string may be gone by that time.
    if (!note.isEmpty())
        QTimer::singleShot(0, page, [note] { MyPopup::message(S::attention(), {.desc = note}); });
}

} // namespace

ActivityChapLable::ActivityChapLable(const QStringList& keys, QWidget* parent)
    : Activity(parent)
    , state_(std::make_shared<State>(State{.keys = keys, .currency = G::currency()}))
    // Printing offers the service's own page: the labels keep the template's paper whatever it is.
    , actions_(this, {.render =
                          [state = state_](PrintService::Ready ready, PrintService::Ready firstPage) {
                              // The state is copied when an action starts, so a product or
                              // template picked while the PDF is being made cannot mix into it.
                              // The closures hold the shared state or this copy and not the page
                              // itself.
                              const State now = *state;
                              PrintJob::run(
                                  qApp, [now] { return LablePrint::getPdf(now.paper, now.keys, now.currency, now.part); },
                                  [ready = std::move(ready)](const PrintOutput& output) { ready(output.pdf); }, std::move(firstPage));
                          },
                      .prefix = [] { return kPrefix; },
                      .shareName = PrintActions::stampedShareNames(kPrefix)})
    , preview_(keep(new PrintPreview))
{
    // A chosen template that has been removed since leaves the default one.
    const qint64 chosen = prefs().getInt(Login::userKey(chosenKey)).value_or(0);
    // A missing preference gives 0, which skips the read and keeps the default-constructed
    // template.
    if (chosen > 0) {
        const MyPaperRead stored = MyPaper::read(chosen, {.removed = false});
        if (stored.paper)
            state_->paper = *stored.paper;
        // The note is told whether or not the read gave a template, so the user also hears about
        // one that could not be used.
        tell(this, stored.note);
    }
    actions_.bindKeys();
    // The template edited from here or from the template picker.
    watch({Settings::TABLE});
    refresh();
}

// Reads the template in use again by its id, so that an edit to its row reaches the next drawing.
// An id below 1 is a template without a stored row, so there is nothing to read. When the read
// gives no template, the one in hand stays.
void ActivityChapLable::load()
{
    MyPaper& paper = state_->paper;
    if (paper.id < 1)
        return;
    // What was out of bounds was told when the template was chosen or opened in the editor.
    if (const std::optional<MyPaper> stored = MyPaper::read(paper.id).paper)
        paper = *stored;
}

QWidget* ActivityChapLable::frame()
{
    // A template or products changed since may leave fewer parts.
    const qint64 parts = LablePrint::parts(state_->paper, state_->keys.size());
    // With three parts and the last one shown, part is 2; if fewer products leave two parts,
    // min(2, 1) gives 1, the new last part. This must come before tellParts() and topRow(), which
    // both put the part number in their texts.
    state_->part = std::min(state_->part, parts - 1);
    tellParts(parts);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topRow(parts));
    column->addWidget(preview_, 1);
    QWidget* page = MyScaffold::getBarUi(body, this, QStringLiteral("چاپ لیبل کالا"), {.bottom = bottomRow()});
    actions_.preview(preview_);
    return page;
}

QWidget* ActivityChapLable::topRow(qint64 parts)
{
    QList<QWidget*> items{
        new MyBtn(guarded([this] { pickProducts(); }),
                  QStringLiteral("کالای انتخاب شده: ") + QString::number(state_->keys.size()) + QStringLiteral(" مورد"),
                  {.icon = MyIcons::list(Qt::black, 24), .key = QStringLiteral("productsBtn")}),
        new MyBtn(guarded([this] { pickTemplate(); }), QStringLiteral("انتخاب قالب چاپ"),
                  {.icon = MyIcons::receipt(Qt::black), .key = QStringLiteral("templatesBtn")})};
    // The edit button needs both a stored template, since the form opens by id, and a registered
    // form.
    if (state_->paper.id > 0 && MyNavi::knownPages().lableSetting)
        items << new MyBtn(guarded([this] { editTemplate(); }), QStringLiteral("قالب انتخاب شده: ") + state_->paper.name,
                           {.icon = MyIcons::edit(Qt::black), .key = QStringLiteral("templateBtn")});
    // Parts count from 0 in the state and from 1 for the user: part 0 of 3 reads as 1 of 3.
    if (parts > 1)
        items << new MyBtn(guarded([this] { nextPart(); }),
                           QStringLiteral("بخش %1 از %2: بخش بعد").arg(digits(state_->part + 1), digits(parts)),
                           {.icon = MyIcons::list(Qt::black, 24), .key = QStringLiteral("partBtn")});
    return MyScaffold::sidewaysRow(items);
}

QWidget* ActivityChapLable::bottomRow()
{
    return MyWrap::row(
        {new MyBtn([this] { actions_.share(); }, QStringLiteral("اشتراک گذاری"),
                   {.icon = MyIcons::share(Qt::black), .key = QStringLiteral("shareBtn")}),
         new MyBtn([this] { actions_.saveAsPdf(); }, QStringLiteral("ذخیره PDF"),
                   {.icon = MyIcons::pdfFile(Qt::black, 24), .key = QStringLiteral("pdfBtn")}),
         new MyBtn([this] { actions_.startPrint(); }, Test::bold(QStringLiteral("چاپ")) + Test::small(QStringLiteral(" (Ctrl+P) ")),
                   {.icon = MyIcons::print(Qt::black), .key = QStringLiteral("printBtn"), .type = 3})},
        {.spacing = 8, .margin = 8, .centered = true});
}

void ActivityChapLable::pickProducts()
{
    // The picker starts from the keys in use, and its answer replaces the whole list instead of
    // adding to it.
    Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) {
                                      state_->keys = keys;
                                      state_->part = 0;
                                      draw();
                                  }), .selected_ids = state_->keys}));
}

void ActivityChapLable::pickTemplate()
{
    Common::openActivity(MyNavi::knownPages().select({.kind = kTemplates, .onPicked = guarded([this](const QList<qint64>& chosen) {
                               // An empty choice changes nothing; from a longer one the first id
                               // alone is used.
                               if (chosen.isEmpty())
                                   return;
                               const MyPaperRead stored = MyPaper::read(chosen.first());
                               tell(this, stored.note);
                               // A row that holds no template leaves the one in use.
                               if (!stored.paper)
                                   return;
                               state_->paper = *stored.paper;
                               state_->part = 0;
                               // The preference is written only after the template was read, so a
                               // failed pick leaves both the page and the remembered choice as
                               // they were.
                               prefs().setInt(Login::userKey(chosenKey), stored.paper->id);
                               draw();
                           })}));
}

void ActivityChapLable::editTemplate()
{
    if (const auto& form = MyNavi::knownPages().lableSetting)
        Common::openActivity(form(state_->paper.id));
}

void ActivityChapLable::nextPart()
{
    // The remainder wraps the last part to the first: with three parts, 0, 1, 2, then (2 + 1) % 3
    // = 0. The part count is the divisor, so it must never be 0.
    state_->part = (state_->part + 1) % LablePrint::parts(state_->paper, state_->keys.size());
    draw();
}

// Compares the count with the last one seen, which starts at 1, so a single part is never
// announced. Going from 1 to 3 tells the user, and redrawing at 3 stays silent.
void ActivityChapLable::tellParts(qint64 parts)
{
    if (parts == toldParts_)
        return;
    // Stored before the early return so that a drop to one part is remembered too: after 3, 1, 3
    // the message appears again.
    toldParts_ = parts;
    if (parts < 2)
        return;
    // The text is put together now, with the part number already fitted, but shown later through
    // tell(), because frame() is still building the page.
    tell(this, QStringLiteral("لیبل ها در یک فایل جا نمیشوند و در %1 بخش ساخته میشوند، هر بخش حداکثر %2 لیبل.\n"
                              "اکنون بخش %3 نمایش داده میشود؛ بخش بعد را با دکمه «بخش بعد» بسازید.")
                   .arg(digits(parts), digits(LablePrint::partSize(state_->paper)), digits(state_->part + 1)));
}
