/*
 * Prints the receipt of a payment or a cheque, with a preview that follows the chosen paper,
 * margin and orientation. Each choice is written to the shared state, saved as a preference of the
 * user and followed by a redraw. load() finds the payer and receiver of a payment, frame() decides
 * from them whether the user must first say whose receipt it is, and the render function then
 * makes either a waiting page or the receipt itself.
 */
#include "pages/print/ActivityChapResid.h"

#include <QComboBox>
#include <QCoreApplication>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintPreview.h"
#include "pages/print/PrintBar.h"
#include "pages/print/PrintChoice.h"

namespace {

const QString kPrefix = QStringLiteral("Receipt_");
constexpr int kMaxMargin = 40;

PrefStore& prefs()
{
    return MyPreferences::getPrefrences();
}

} // namespace

// The state is created before the actions because their closures capture the pointer. Its contents
// are filled in afterwards, in the body, which works because the closures read the state only when
// they are called.
ActivityChapResid::ActivityChapResid(qint64 payReciveId, qint64 personId, qint64 chequeId, QWidget* parent)
    : Activity(parent)
    , state_(std::make_shared<State>())
    , actions_(this, {.render =
                          [state = state_](PrintService::Ready ready, PrintService::Ready firstPage) {
                              // A copy taken at the start of the action keeps later changes of
                              // paper, margin or person out of the document being made.
                              const State now = *state;
                              PrintJob::run(
                                  qApp,
                                  [now] {
                                      return now.personMissing ? ReceiptPrint::waiting(now.look)
                                                               : ReceiptPrint::getPdf(now.args, now.look);
                                  },
                                  [ready = std::move(ready)](const PrintOutput& output) { ready(output.pdf); }, std::move(firstPage));
                          },
                      .format = [state = state_]() -> std::optional<PageFormat> { return state->look.paper.getPageFromat(); },
                      .prefix = [] { return kPrefix; },
                      .shareName = PrintActions::stampedShareNames(kPrefix)})
    , preview_(keep(new PrintPreview))
{
    // The arguments must be in place before refresh() at the end, since load(), title() and
    // frame() all read them.
    state_->args = {.payReciveId = payReciveId, .personId = personId, .chequeId = chequeId};
    MyPaper& paper = state_->look.paper;
    // Without saved choices the receipt starts on A4, orientation 1 (the horizontal segment below)
    // and margin 0. The controls are then set up from these same values.
    paper.paper_type = prefs().getString(Login::userKey(paperSizeKey)).value_or(QStringLiteral("A4"));
    paper.paper_oriation = prefs().getInt(Login::userKey(orientationKey)).value_or(1);
    state_->look.margin = prefs().getDouble(Login::userKey(marginKey)).value_or(0);

    paper_ = keep(new QComboBox);
    paper_->setObjectName(QStringLiteral("paperSize"));
    paper_->setToolTip(QStringLiteral("سایز کاغذ"));
    for (const auto& [caption, type] : PrintChoice::papers(true))
        paper_->addItem(caption, type);
    // A saved type that is not in the list gives index -1, which leaves the box without a
    // selection while the state keeps the type.
    paper_->setCurrentIndex(paper_->findData(paper.paper_type));
    // Connected only after the list is filled and the saved type selected. Both can emit
    // currentIndexChanged, and choosePaper() would then save and draw before the margin and
    // orientation controls exist.
    connect(paper_, &QComboBox::currentIndexChanged, this, [this] { choosePaper(paper_->currentData().toString()); });
    // The picker works in whole numbers while the saved margin is a double: 12.6 is handed over as
    // 13, and the state itself is not rounded here.
    margin_ = keep(new MyNumberPicker(
        qRound(state_->look.margin), kMaxMargin, 0,
        [this](int margin) {
            state_->look.margin = margin;
            prefs().setDouble(Login::userKey(marginKey), margin);
            draw();
        },
        {.isHorizontal = true}, this));
    orientation_ = keep(new MySegmented({{QStringLiteral("افقی"), 1}, {QStringLiteral("عمودی"), 2}},
                                        static_cast<int>(paper.paper_oriation), [this](int orientation) {
                                            state_->look.paper.paper_oriation = orientation;
                                            prefs().setInt(Login::userKey(orientationKey), orientation);
                                            draw();
                                        },
                                        this));
    // Owned by the page while a roll's drawing leaves them out.
    margin_->hide();
    orientation_->hide();
    actions_.bindKeys();
    refresh();
}

void ActivityChapResid::load()
{
    const ReceiptArgs& args = state_->args;
    // A cheque receipt, or one without a payment id, has no payment record to take the two parties
    // from, so they are left as they are.
    if (ReceiptPrint::isCheque(args) || args.payReciveId < 1)
        return;
    const Pay_Recive_i record = Pay_Recive::getInstance(args.payReciveId);
    payer_ = record.PAYER_ID;
    receiver_ = record.RECEIVER_ID;
}

QString ActivityChapResid::title() const
{
    // The payment id is tested first and decides the title when a cheque id is given as well; with
    // neither the title is empty.
    if (state_->args.payReciveId > 0)
        return QStringLiteral("چاپ رسید پرداخت");
    if (state_->args.chequeId > 0)
        return QStringLiteral("چاپ رسید چک");
    return {};
}

QWidget* ActivityChapResid::frame()
{
    QWidget* page = MyScaffold::getBarUi(preview_, this, title(), {.bottom = controls()});
    // Between two persons the receipt waits for the user to say whose balance it shows.
    state_->personMissing = payer_ > 0 && receiver_ > 0 && state_->args.personId == 0;
    // With payer 12, receiver 15 and no person given, the question opens. With receiver -1, the
    // business, there is only one person and the receipt is made at once.
    if (state_->personMissing)
        askPerson();
    // Comes after personMissing is settled, because the render function picks the waiting page or
    // the receipt by it.
    actions_.preview(preview_);
    return page;
}

QWidget* ActivityChapResid::controls()
{
    QList<QWidget*> items{paper_};
    // Margin and orientation join the row for large sheets only. The row is built again at each
    // drawing, so changing the paper type brings them in or leaves them out.
    if (ReceiptPrint::isLargeSheet(state_->look.paper.paper_type)) {
        auto* caption = new MyText(QStringLiteral("حاشیه: "), {.height = 0});
        caption->setWordWrap(false);
        items << caption << margin_ << orientation_;
    }
    items << PrintBar::actions(actions_, false);
    return MyWrap::row(items, {.spacing = 8, .margin = 8, .centered = true});
}

void ActivityChapResid::choosePaper(const QString& type)
{
    state_->look.paper.paper_type = type;
    prefs().setString(Login::userKey(paperSizeKey), type);
    draw();
}

void ActivityChapResid::askPerson()
{
    // One question at a time: a rebuild while it is open leaves it be.
    if (question_ != nullptr || MyNavi::navi() == nullptr)
        return;
    const auto choose = [this](qint64 personId) {
        return guarded([this, personId] {
            // The question is closed and the person set before the redraw, so frame() finds
            // personId filled and does not ask again.
            MyNavi::navi()->closeDialog(question_);
            state_->args.personId = personId;
            draw();
        });
    };
    MyPopup::listAlert({{.title = Person::getName(payer_), .icon = MyIcons::person(Qt::black, 24), .onTap = choose(payer_)},
                        {.title = Person::getName(receiver_), .icon = MyIcons::person(Qt::black, 24), .onTap = choose(receiver_)}},
                       {.title = QStringLiteral("چاپ رسید برای: ")});
    // Taken right after the alert opens, while it is the top dialog. The tap handlers read
    // question_ only when tapped, so they close this dialog although they were made before it was
    // known.
    question_ = MyNavi::navi()->topDialog();
}
