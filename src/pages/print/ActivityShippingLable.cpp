/*
 * Shows postal labels in a preview and lets the user print them or save them as PDF. The ids and
 * the look sit in a shared State that the PrintActions callbacks hold too, so preview, PDF and
 * print work from the same settings. Each choice handler updates the look, stores it as a
 * preference and calls draw(), in that order, because frame() builds the row of choices from the
 * look and asks for a new preview.
 */
#include "pages/print/ActivityShippingLable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintPreview.h"
#include "pages/print/PrintChoice.h"

namespace {

const QString kPrefix = QStringLiteral("Lable_");
constexpr int kMaxMargin = 40;

PrefStore& prefs()
{
    return MyPreferences::getPrefrences();
}

} // namespace

// The callbacks given to actions_ copy state_, so state_ has to stay declared before actions_ in
// the class: members are initialised in declaration order.
ActivityShippingLable::ActivityShippingLable(const QList<qint64>& buySellIds, QWidget* parent)
    : Activity(parent)
    , state_(std::make_shared<State>(State{.ids = buySellIds}))
    , actions_(this, {.render =
                          [state = state_](PrintService::Ready ready, PrintService::Ready firstPage) {
                              // A copy taken when the job starts: a size or margin changed
                              // meanwhile affects the next job, not this one. The job gets qApp
                              // and not the page as its context, and nothing here captures the
                              // page, so closing it leaves the callbacks valid.
                              const State now = *state;
                              PrintJob::run(
                                  qApp, [now] { return ShippingLablePrint::getPdf(now.ids, now.look); },
                                  [ready = std::move(ready)](const PrintOutput& output) { ready(output.pdf); }, std::move(firstPage));
                          },
                      .format = [state = state_]() -> std::optional<PageFormat> {
                          return ShippingLablePrint::pageFormat(state->look);
                      },
                      .prefix = [] { return kPrefix; }})
    , preview_(keep(new PrintPreview))
{
    ShippingLook& look = state_->look;
    // A preference not yet written leaves ShippingLook's own default in place; the same holds for
    // the two below.
    look.size = prefs().getString(Login::userKey(paperSizeKey)).value_or(look.size);
    look.orientation = static_cast<int>(prefs().getInt(Login::userKey(orientationKey)).value_or(look.orientation));
    look.margin = prefs().getDouble(Login::userKey(marginKey)).value_or(look.margin);

    paper_ = keep(PrintChoice::make(QStringLiteral("paperSize"), {{QStringLiteral("A4"), QStringLiteral("A4")}, {QStringLiteral("A5"), QStringLiteral("A5")}, {QStringLiteral("A6"), QStringLiteral("A6")}}, look.size));
    paper_->setToolTip(QStringLiteral("سایز کاغذ"));
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] {
        state_->look.size = paper_->currentData().toString();
        prefs().setString(Login::userKey(paperSizeKey), state_->look.size);
        draw();
    });
    // The picker works in whole numbers from 0 to 40: a stored 7.6 shows as 8, while look.margin
    // stays 7.6 until the picker reports a change.
    margin_ = keep(new MyNumberPicker(
        qRound(look.margin), kMaxMargin, 0,
        [this](int margin) {
            state_->look.margin = margin;
            prefs().setDouble(Login::userKey(marginKey), margin);
            draw();
        },
        {.isHorizontal = true}, this));
    orientation_ = keep(PrintChoice::make(QStringLiteral("orientation"),
                                 {{QStringLiteral("افقی"), 1}, {QStringLiteral("عمودی"), 2}}, look.orientation));
    connect(orientation_, &QComboBox::currentIndexChanged, this, [this] {
        state_->look.orientation = orientation_->currentData().toInt();
        prefs().setInt(Login::userKey(orientationKey), state_->look.orientation);
        draw();
    });
    // Owned by the page while A6 leaves it out.
    margin_->hide();
    actions_.bindKeys();
    refresh();
}

QWidget* ActivityShippingLable::frame()
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(preview_, 1);
    column->addWidget(choices());
    QWidget* page = MyScaffold::getBarUi(body, this, QStringLiteral("چاپ برچسب پستی"), {.bottom = buttons()});
    // Called once the preview has its place in the page; as each frame() does this, the preview
    // follows the look just chosen.
    actions_.preview(preview_);
    return page;
}

// Under A6 the row is paper size and orientation; under A4 or A5 the margin's caption and picker
// stand between them.
QWidget* ActivityShippingLable::choices()
{
    QList<QWidget*> items{paper_};
    // A6 has no room to spare; the margin chosen still applies to it.
    if (state_->look.size == u"A4" || state_->look.size == u"A5") {
        auto* caption = new MyText(QStringLiteral("حاشیه: "), {.height = 0});
        caption->setWordWrap(false);
        items << caption << margin_;
    }
    items << orientation_;
    return MyScaffold::sidewaysRow(items);
}

QWidget* ActivityShippingLable::buttons()
{
    return MyWrap::row(
        {new MyBtn([this] { actions_.saveAsPdf(); }, QStringLiteral("ذخیره PDF"),
                   {.icon = MyIcons::pdfFile(Qt::black, 24), .key = QStringLiteral("pdfBtn")}),
         new MyBtn([this] { actions_.startPrint(); }, Test::bold(QStringLiteral("چاپ")) + Test::small(QStringLiteral(" (Ctrl+P) ")),
                   {.icon = MyIcons::print(Qt::black), .key = QStringLiteral("printBtn"), .type = 3})},
        {.spacing = 8, .margin = 8, .centered = true});
}
