/*
 * Applies one price rule to a list of products and SKUs, shows the outcome per row and saves it
 * after confirmation. The controls write straight into rule_, and ruleChanged() then rebuilds the
 * rows so that the preview follows the input. The rows come from a worker read limited by chosen_:
 * no value means every item, a list means just those keys. Saving runs askSave(), checkMinues()
 * and saveList() in that order, and the write takes copies of the shown rows and the rule. The
 * controls must exist before the first refresh(), as header() hands them to the list.
 */
#include "pages/product/ActivityChangeProductPrice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/DBWorker.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/MyNavi.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/list/MyList.h"
#include "pages/product/ProductUi.h"
#include "pages/product/TapTile.h"

namespace {

// Shared by the prices shown and the typed prices put back into their fields, so both appear with
// the same precision.
constexpr int kDecimals = 9;

// A bold caption and its drop-down, as one piece of the wrapping row.
QWidget* captioned(const QString& caption, QComboBox* box)
{
    auto* piece = new QWidget;
    auto* row = new QHBoxLayout(piece);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new MyText(caption, {.bold = true, .height = 0});
    text->setWordWrap(false);
    row->addWidget(text);
    row->addWidget(box);
    return piece;
}

// Each entry carries its code as item data, so the display order is free of the codes: the kind
// list starts with percent, code 2. A value without an entry makes findData() return -1, which
// leaves nothing selected.
QComboBox* dropDown(const QString& name, const QList<std::pair<QString, int>>& entries, int value)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [text, code] : entries)
        box->addItem(text, code);
    box->setCurrentIndex(box->findData(value));
    return box;
}

void guide()
{
    MyPopup::dialogAlert(QStringLiteral("راهنما"),
                         {.desc = QStringLiteral("برای افزایش قیمت کالا بصورت یکجا از این بخش میتوانید استفاده کنید.\n"
                                                 "همچنین این امکان وجود دارد که برای بخشی از کالاها تغییرات قیمت را اعمال کنید.\n"
                                                 "قبل از ذخیره تغییرات، قیمت های جدید را از لیست کالاها بررسی کنید.\n"
                                                 "برای احتیاط قبل از اعمال تغییرات، فایل پشتیبان بگیرید."),
                          .title_icon = MyIcons::help(MyColors::text_always_white()),
                          .yes = QStringLiteral("باشه")});
}

void roundHelp()
{
    MyPopup::dialogAlert(QStringLiteral("راهنما"),
                         {.desc = QStringLiteral("در صورتی که نیاز به رند شدن قیمتها ندارید، این فیلد را خالی بگذارید.\n"
                                                 "برای رند کردن اعشار مقدار ۰ را در این فیلد قرار دهید.\n"
                                                 "برای رند کردن رقم یکان، عدد 1 را قرار دهید."),
                          .title_icon = MyIcons::help(MyColors::text_always_white()),
                          .yes = QStringLiteral("بله")});
}

} // namespace

ActivityChangeProductPrice::ActivityChangeProductPrice(QWidget* parent)
    : RowsPage({.bar = {.desc = QStringLiteral("تغییر گروهی قیمت کالاها"), .type = 1},
                .addText = QStringLiteral("ویرایش ۰ کالا "),
                .addKey = QStringLiteral("priceSave"),
                .addIcon = MyIcons::save(MyColors::text_always_white()),
                .onAdd = [this] { askSave(); }},
               parent)
{
    setObjectName(QStringLiteral("ActivityChangeProductPrice"));
    // A refused user gets no controls, so controls_ and the field pointers stay null on that page;
    // code that uses them has to run on an allowed page.
    if (!denied())
        controls_ = keep(buildControls());
    refresh();
}

bool ActivityChangeProductPrice::denied() const
{
    return !Access::isAdmin();
}

QWidget* ActivityChangeProductPrice::deniedView() const
{
    return ProductUi::refusedUnder(appBar());
}

MyBtn* ActivityChangeProductPrice::saveButton() const
{
    return qobject_cast<MyBtn*>(addButton());
}

// Runs once, from the constructor. The widgets are created first, then connected, and
// ruleChanged() comes last because it dereferences the direction box and all three text fields.
QWidget* ActivityChangeProductPrice::buildControls()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(6);

    // The whole line answers a tap, so the link is easy to hit on a touch screen.
    auto* guideLine = new TapTile(guide);
    guideLine->setObjectName(QStringLiteral("priceGuide"));
    auto* guideRow = new QVBoxLayout(guideLine);
    guideRow->setContentsMargins(0, 0, 0, 0);
    guideRow->addWidget(new MyText(QStringLiteral("قبل از اعمال تغییرات، راهنمای این بخش را مطالعه نمایید.")
                                       + Test::blue(QStringLiteral(" مشاهده راهنما ")),
                                   {.height = 1.3}));
    layout->addWidget(guideLine);

    field_ = dropDown(QStringLiteral("priceField"),
                      {{QStringLiteral("قیمت خرید"), 1}, {QStringLiteral("قیمت فروش"), 2}, {QStringLiteral("قیمت فروش دوم"), 3}},
                      rule_.field);
    direction_ = dropDown(QStringLiteral("priceDirection"), {{QStringLiteral("افزایش"), 1}, {QStringLiteral("کاهش"), 0}},
                          rule_.direction);
    // Icons go by position, not by code: position 0 is the raise entry, whose code is 1, and
    // position 1 is the lower entry, whose code is 0. Reordering the entries above means swapping
    // these too.
    direction_->setItemIcon(0, MyIcons::arrow_up(MyColors::green()));
    direction_->setItemIcon(1, MyIcons::chevron_down(MyColors::red(), 24));
    kind_ = dropDown(QStringLiteral("priceKind"),
                     {{QStringLiteral("درصد"), 2}, {QStringLiteral("مبلغ ثابت"), 1}, {QStringLiteral("توسط کاربر"), 0}}, rule_.kind);
    directionBox_ = captioned(QStringLiteral("جهت تغییر:"), direction_);
    layout->addWidget(MyWrap::row({captioned(QStringLiteral("فیلد قیمت:"), field_), directionBox_,
                                   captioned(QStringLiteral("نوع تغییر:"), kind_)},
                                  {.spacing = 16}));
    // The captured reference points at a member of rule_, so it stays valid as long as the page
    // does. Connecting after dropDown() has set the initial index keeps that first selection from
    // calling ruleChanged() before the fields exist.
    const auto choose = [this](QComboBox* from, int& into) {
        connect(from, &QComboBox::currentIndexChanged, this, [this, from, &into] {
            into = from->currentData().toInt();
            ruleChanged();
        });
    };
    choose(field_, rule_.field);
    choose(direction_, rule_.direction);
    choose(kind_, rule_.kind);

    // The text is stored as typed, not as a number. This matters for rounding, where the help text
    // gives an empty field (no rounding) a different meaning from 0 (cut the decimals).
    const auto text = [this](QString& into) {
        return [this, &into](const QString& value) {
            into = value;
            ruleChanged();
        };
    };
    edtDarsad = new MyEditText(QString(), {.autoFocus = false, .isPrice = true, .key = QStringLiteral("edtDarsad"),
                                           .labelText = QStringLiteral("درصد تغییر را وارد کنید"), .max_lenght = 5,
                                           .onChanged = text(rule_.percent)});
    edtMablaghSabet = new MyEditText(QString(), {.autoFocus = false, .isPrice = true, .key = QStringLiteral("edtMablaghSabet"),
                                                 .labelText = QStringLiteral("مبلغ تغییر را وارد کنید"), .max_lenght = 20,
                                                 .onChanged = text(rule_.amount)});
    auto* help = new QToolButton;
    help->setObjectName(QStringLiteral("roundHelp"));
    help->setAutoRaise(true);
    help->setIcon(MyIcons::help(MyColors::text_gray()));
    connect(help, &QToolButton::clicked, this, [] { roundHelp(); });
    edtRound = new MyEditText(QString(), {.autoFocus = false, .isOnlyNum = true, .key = QStringLiteral("edtRound"),
                                          .labelText = QStringLiteral("تعداد اعداد رند شده"), .left_icons = {help},
                                          .max_lenght = 1, .onChanged = text(rule_.round), .showCalculator = false});
    for (MyEditText* field : {edtDarsad, edtMablaghSabet, edtRound})
        field->setMinimumWidth(220);
    layout->addWidget(MyWrap::row({edtDarsad, edtMablaghSabet, edtRound}, {.spacing = 8}));

    // The box is ticked exactly when chosen_ has no value, which is the state the page starts in.
    all_ = new MyCheckBox(!chosen_, [this](bool on) { chooseAll(on); }, {.title = QStringLiteral("همه کالاها")});
    all_->setObjectName(QStringLiteral("allProducts"));
    layout->addWidget(all_);
    ruleChanged();
    return box;
}

void ActivityChangeProductPrice::load()
{
    // The worker gets its own copy of chosen_, so a later change of the selection can't alter a
    // read in progress. Typed prices live in the rows, so setRows() replaces them along with the
    // rest.
    loadOnWorker([keys = chosen_] { return ProductPriceChange::loadProducts(keys); }, [this](QList<PriceRow> rows) {
        rowsModel()->setRows(std::move(rows));
        showRows();
    });
}

// Shows just the inputs the kind uses: 2 shows the percentage, 1 the fixed amount, both with
// direction and rounding, and 0 hides all of these because each row then has its own price fields.
// The rows are rebuilt as their second line depends on the rule.
void ActivityChangeProductPrice::ruleChanged()
{
    const bool typed = rule_.kind == 0;
    directionBox_->setVisible(!typed);
    edtDarsad->setVisible(rule_.kind == 2);
    edtMablaghSabet->setVisible(rule_.kind == 1);
    edtRound->setVisible(!typed);
    rowsModel()->refresh();
}

void ActivityChangeProductPrice::showRows()
{
    // The number on the button is the count of rows listed at the moment; the constructor's
    // caption starts at zero until the first read is back.
    saveButton()->setCaption(QStringLiteral("ویرایش ") + Common::enToFa(Formater::formater_int(rows().size())) + QStringLiteral(" کالا "));
}

QString ActivityChangeProductPrice::amount(double value, const QString& unit) const
{
    return Formater::formaterBold(value, {.decimal_count = kDecimals})
           + Test::small(QStringLiteral(" (") + G::currency() + QStringLiteral(" هر ") + unit + QStringLiteral(") "));
}

QWidget* ActivityChangeProductPrice::buildRow(const PriceRow& row)
{
    // The position of the row being built sets the alternating background and is also what
    // priceField() uses to find the row when its text changes.
    const int index = buildingAt();
    // The ids are copied instead of the row reference, which could dangle once the model gets new
    // rows.
    auto* tile = new TapTile([sku = row.sku_id, product = row.product_id] {
        if (sku > 0)
            SKU::view(sku);
        else
            Product::view(product);
    });
    tile->setObjectName(QStringLiteral("priceRow"));
    MyColors::setBackground(tile, index % 2 == 0 ? MyColors::bg_white() : MyColors::bg_light());
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(12, 6, 12, 6);
    line->addWidget(new MyImageView(Img::imagePath(Product::preImageName, row.product_id), {.icon = MyIcons::box(MyColors::text_gray())}),
                    0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new MyText(Test::bold(row.name), {.height = 1.2}));
    // The second price, per sub-unit, applies to a product that has one; a SKU row shows a single
    // price even if has_sub is set.
    const bool sub = row.sku_id == 0 && row.has_sub;
    QString current = QStringLiteral("قیمت فعلی: ") + amount(row.stored(rule_.field, false), row.unit);
    if (sub)
        current += QStringLiteral("  و  ") + amount(row.stored(rule_.field, true), row.unit_sub);
    texts->addWidget(new MyText(current, {.height = 1.2, .size = 13}));
    // Kind 0 offers input fields for the new price. The other kinds show a computed preview that
    // doesn't change the row; it uses the same rule_ that is later passed to the save.
    if (rule_.kind == 0) {
        QList<QWidget*> fields{priceField(index, false)};
        if (sub)
            fields.append(priceField(index, true));
        texts->addWidget(MyWrap::row(fields, {.spacing = 8}));
    } else {
        QString next = QStringLiteral("قیمت جدید: ") + amount(ProductPriceChange::calculatePrice(row, false, rule_), row.unit);
        if (sub)
            next += QStringLiteral("  و  ") + amount(ProductPriceChange::calculatePrice(row, true, rule_), row.unit_sub);
        auto* text = new MyText(next, {.height = 1.2, .size = 13});
        text->setObjectName(QStringLiteral("newPrice"));
        texts->addWidget(text);
    }
    line->addLayout(texts, 1);
    return tile;
}

QWidget* ActivityChangeProductPrice::priceField(int index, bool sub)
{
    const PriceRow& row = rows().at(index);
    const std::optional<double>& typed = sub ? row.new_price_sub : row.new_price;
    const QString unit = sub ? row.unit_sub : row.unit;
    // The field starts from the price kept in the row, so a row that is rebuilt shows again what
    // was typed. No value gives an empty field, while a typed 0 is shown as a price.
    auto* field = new MyEditText(typed ? Formater::formater(*typed, {.decimal_count = kDecimals}) : QString(),
                                 {.autoFocus = false,
                                  .isPrice = true,
                                  .key = sub ? QStringLiteral("newPriceSub") : QStringLiteral("newPriceMain"),
                                  .labelText = QStringLiteral("قیمت جدید") + QStringLiteral(" (") + unit + QStringLiteral(") "),
                                  .onChanged = [this, index, sub](const QString& text) {
                                      // The row is looked up by index at each edit, because the
                                      // reference above may not outlive a change of the list. An
                                      // index past the end of a now shorter list is ignored.
                                      QList<PriceRow>& shown = rowsModel()->shown();
                                      if (index >= shown.size())
                                          return;
                                      std::optional<double>& into = sub ? shown[index].new_price_sub : shown[index].new_price;
                                      // Clearing the field takes the row back to having no typed
                                      // price, which is not the same as a price of 0: "" stores no
                                      // value, "0" stores 0.0.
                                      into = text.isEmpty() ? std::nullopt : std::optional<double>(Test::tDouble(text));
                                  }});
    field->setMinimumWidth(200);
    return field;
}

void ActivityChangeProductPrice::chooseAll(bool all)
{
    // Three states follow from this: no value lists every item, an empty list lists none, and a
    // filled list, set later by the picker's callback, lists those keys.
    chosen_ = all ? std::nullopt : std::optional<QStringList>(QStringList());
    // Nothing is listed until the picker's choice; a read still under way is overtaken.
    if (!all) {
        rowsModel()->setRows({});
        showRows();
    }
    refresh();
    if (all)
        return;
    MyPopup::dialogAlert(QStringLiteral("انتخاب کالا"),
                         {.desc = QStringLiteral("از منوی بعدی کالاهای مورد نظر را انتخاب کنید."),
                          .yes = QStringLiteral("باشه"),
                          .yes_work = guarded([this] {
                              // The picker is given the shared keys_ list, which the page keeps,
                              // while chosen_ changes only when a choice is delivered. Leaving the
                              // picker without choosing therefore leaves the listed items as they
                              // are.
                              Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = guarded([this](const QStringList& keys) {
                                  // No value here means the box for all products was ticked again
                                  // in the meantime, so a late choice must not narrow the list. An
                                  // empty list still counts as a value and passes.
                                  if (!chosen_)
                                      return;
                                  chosen_ = keys;
                                  refresh();
                              }), .selection = keys_}));
                          })});
}

void ActivityChangeProductPrice::askSave()
{
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("برای ذخیره اطلاعات مطمئن هستید؟"),
                                          .yes = QStringLiteral("بله"),
                                          .yes_work = guarded([this] { checkMinues(); })});
}

// One negative result blocks the whole save, not just its row: lowering by a fixed 500 takes a
// price of 300 to -200. This runs before saveList(), which makes no such check in its own body.
void ActivityChangeProductPrice::checkMinues()
{
    if (ProductPriceChange::hasNegative(rows(), rule_)) {
        MyPopup::dialogAlert(S::error(), {.desc = QStringLiteral("قیمت برخی از کالاها بعد از اعمال تغییرات منفی میباشد. امکان ذخیره سازی "
                                                                 "وجود ندارد.\nدوباره بررسی نمایید."),
                                          .yes = QStringLiteral("باشه")});
        return;
    }
    saveList();
}

void ActivityChangeProductPrice::saveList()
{
    // The rows and rule are copied into the job, so the worker doesn't read members that the page
    // could change meanwhile. saving_ stays true until the result is handled.
    saving_ = true;
    startWait(QStringLiteral("درحال پردازش ..."), {.canselable = false});
    // One transaction on a worker: a failure part way leaves every price as it was.
    Continuation::whileAlive(DBWorker::run<SaveResult>([rows = rows(), rule = rule_] { return ProductPriceChange::saveList(rows, rule); },
                              SaveResult::failed()), this, [this](const SaveResult& saved) {
            // The flag and the wait are cleared before the result is judged, so a failed save also
            // frees the page. It then returns without a new read, which keeps the rows and their
            // typed prices for another try.
            saving_ = false;
            endWait();
            if (!ProductUi::landed(saved))
                return;
            MyPopup::dialogAlert(S::attention(),
                                 {.desc = QStringLiteral("تعداد  #  کالا بروزرسانی شد.")
                                              .replace(QLatin1Char('#'), Test::green(Common::enToFa(Formater::formater_int(saved.id)))),
                                  .yes = QStringLiteral("باشه")});
            // The rows still hold the old prices, so they must be read again. The rule stays set:
            // with a 10 percent raise and no rounding, 100 is saved as 110, and after this read
            // the row shows 110 as current and 121 as new.
            refresh();
        });
}
