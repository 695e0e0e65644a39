/*
 * Builds the form for a simple product and turns what is typed there into a Product_i for
 * ProductSave. Field text lives in form(), looked up by name, while the type, sub-unit switch,
 * groups, tags and formula live in members; load() fills both sides and record() gathers them
 * again. Each setter changes its member and calls draw(), and frame() rebuilds the widgets from
 * that state, so a new piece of state needs a place in load(), frame() and record(). save() runs
 * its checks in a fixed order and may be entered again through the warnings' callback before
 * anything is stored.
 */
#include "pages/product/ActivityAddOrEditProduct_normal.h"

#include <QHBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "data/product/ProductSave.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/SegmentSwitch.h"
#include "pages/product/ActivityProduction.h"
#include "pages/product/OnlineShopSection.h"
#include "pages/product/ProductUi.h"
#include "pages/product/SaveWarnings.h"

namespace {

const QString kOpening = QStringLiteral("موجودی اولیه");

} // namespace

// A copy gives the base class 0 as the record's identifier but keeps the original in sourceId_.
// With productId 7 and copy set, load() reads product 7 into the form, while id() is 0 and save()
// takes the insert path.
ActivityAddOrEditProduct_normal::ActivityAddOrEditProduct_normal(qint64 productId, bool copy,
                                                                 std::function<void(qint64)> onSaved, QWidget* parent)
    : RecordEditor(Product::TABLE, Product::preImageName, copy ? 0 : productId, parent, productId)
    , sourceId_(productId)
    , onSaved_(std::move(onSaved))
    , warnings_(new SaveWarnings(this))
    , online_(std::make_unique<OnlineShopSection>(form(), [this] { draw(); }))
{
    // For the fields whose text shows up elsewhere: the units in the price labels, the units and
    // the factor in the hint. The hint is recomputed before the redraw because firstSection()
    // reads hint_ while building.
    const auto redrawOnType = [this](const QString&) {
        recomputeHint();
        draw();
    };
    form().add(QStringLiteral("edtName"), QStringLiteral("نام کالا"), {.required = true});
    form().add(QStringLiteral("edtCode"), QStringLiteral("کد کالا"), {.autoFocus = false});
    form().add(QStringLiteral("edtUnit"), QStringLiteral("واحد شمارش"), {.autoFocus = false, .onChanged = redrawOnType});
    form().add(QStringLiteral("edtUnit_sub"), QStringLiteral("واحد شمارش فرعی"), {.autoFocus = false, .onChanged = redrawOnType});
    form().add(QStringLiteral("edtZarib"), QStringLiteral("ضریب واحد فرعی"),
        {.autoFocus = false, .isPrice = true, .onChanged = redrawOnType});
    // These start with no label, since relabel() names them from the units at each frame(). It and
    // firstSection() find the second field of a pair by appending "_sub", so both names must be
    // registered here.
    for (const QString& name : {QStringLiteral("edtFirstInventory"), QStringLiteral("edtFirstInventory_sub"),
                                QStringLiteral("edtBuyPrice"), QStringLiteral("edtBuyPrice_sub"),
                                QStringLiteral("edtSellPrice"), QStringLiteral("edtSellPrice_sub"),
                                QStringLiteral("edtSellPrice2"), QStringLiteral("edtSellPrice2_sub")})
        form().add(name, QString(), {.autoFocus = false, .isPrice = true});
    ProductUi::infoAndBarcodeFields(form());
    form().add(QStringLiteral("edtMinExpire"), QStringLiteral("حداقل روز برای هشدار تاریخ انقضا"), {.autoFocus = false, .isOnlyNum = true});
    form().add(QStringLiteral("edtMinInventory"), QStringLiteral("حداقل موجودی"), {.autoFocus = false, .isPrice = true});
    form().add(QStringLiteral("edtTax"), QStringLiteral("درصد مالیات بر ارزش افزوده"), {.autoFocus = false, .isPrice = true});
    form().add(QStringLiteral("edtWeight"), QStringLiteral("وزن(گرم)"), {.autoFocus = false, .isOnlyNum = true});
    form().add(QStringLiteral("edtLength"), QStringLiteral("طول(میلیمتر)"), {.autoFocus = false, .isOnlyNum = true});
    form().add(QStringLiteral("edtWidth"), QStringLiteral("عرض(میلیمتر)"), {.autoFocus = false, .isOnlyNum = true});
    form().add(QStringLiteral("edtHeight"), QStringLiteral("ارتفاع(میلیمتر)"), {.autoFocus = false, .isOnlyNum = true});
    refresh();
}

// Defined here, where OnlineShopSection is a complete type: the header only forward-declares it,
// and unique_ptr's deleter needs the full class.
ActivityAddOrEditProduct_normal::~ActivityAddOrEditProduct_normal() = default;

bool ActivityAddOrEditProduct_normal::denied() const
{
    return Access::isDeny(isEdit() ? QStringLiteral("edit_product") : QStringLiteral("add_product"), id());
}

void ActivityAddOrEditProduct_normal::load()
{
    // A blank new product has no source and keeps the members' defaults: type 0, no sub-unit, no
    // groups, no formula.
    if (sourceId_ <= 0)
        return;
    const Product_i p = Product::getInstance(sourceId_);
    // Filled without their change reactions: the hint stays empty until a unit is typed.
    form().fill({
        {QStringLiteral("edtName"), p.NAME},         {QStringLiteral("edtCode"), p.PRODUCT_CODE},
        {QStringLiteral("edtUnit"), p.UNIT},         {QStringLiteral("edtUnit_sub"), p.UNIT_SUB},
        {QStringLiteral("edtBarCode"), p.BAR_CODE},  {QStringLiteral("edtInfo"), p.INFO},
        {QStringLiteral("edtInvoiceInfo"), p.INVOICE_INFO},
    });
    form().fillNumbers({
        {QStringLiteral("edtBuyPrice"), p.BUY_PRICE},          {QStringLiteral("edtSellPrice"), p.SELL_PRICE},
        {QStringLiteral("edtSellPrice2"), p.SELL_PRICE2},      {QStringLiteral("edtBuyPrice_sub"), p.BUY_PRICE_SUB},
        {QStringLiteral("edtSellPrice_sub"), p.SELL_PRICE_SUB}, {QStringLiteral("edtSellPrice2_sub"), p.SELL_PRICE_SUB2},
        {QStringLiteral("edtZarib"), p.ZARIB},                 {QStringLiteral("edtTax"), p.TAX},
        {QStringLiteral("edtMinExpire"), p.MIN_EXPIRE},        {QStringLiteral("edtMinInventory"), p.MIN_INVENTORY},
        {QStringLiteral("edtWeight"), p.WEIGHT},               {QStringLiteral("edtWidth"), p.WIDTH},
        {QStringLiteral("edtHeight"), p.HEIGHT},               {QStringLiteral("edtLength"), p.LENGTH},
    });
    online_->load(p.IS_ONLINE, p.ONLINE_INFO, Formater::formater(p.ONLINE_OFF), p.ONLINE_KEY_VALUE);
    mainGroup_ = p.MAIN_GROUP;
    subGroup_ = p.SUB_GROUP;
    tags_ = p.TAGS;
    // The switch is derived from the factor: a stored 12 turns it on, 0 leaves it off. A sub-unit
    // stored with factor 0 would therefore be gone at the next load, and save() refuses that
    // combination.
    hasSub_ = p.ZARIB > 0;
    type_ = p.TYPE;
    formula_ = ActivityProduction::readFormula(p.FORMULA);
}

// With the unit "kg" the suffix is " (kg)". While the unit is blank the fallback depends on the
// switch: "main unit" when a sub-unit stands beside it and the two need telling apart, otherwise
// the plain word for a piece.
QString ActivityAddOrEditProduct_normal::mainSuffix() const
{
    const QString unit = form().text(QStringLiteral("edtUnit"));
    if (!unit.isEmpty())
        return QStringLiteral(" (") + unit + u')';
    return hasSub_ ? QStringLiteral(" (واحد اصلی)") : QStringLiteral(" (عدد)");
}

QString ActivityAddOrEditProduct_normal::subSuffix() const
{
    const QString unit = form().text(QStringLiteral("edtUnit_sub"));
    return unit.isEmpty() ? QStringLiteral(" (واحد فرعی)") : QStringLiteral(" (") + unit + u')';
}

void ActivityAddOrEditProduct_normal::recomputeHint()
{
    const QString unit = form().text(QStringLiteral("edtUnit"));
    const QString sub = form().text(QStringLiteral("edtUnit_sub"));
    const double zarib = form().value(QStringLiteral("edtZarib"));
    if (unit.isEmpty() || sub.isEmpty() || zarib == 0) {
        hint_.clear();
        return;
    }
    // The marks stand for the main unit, the sub-unit and the factor: "carton", "piece" and 12
    // read as "each carton equals 12 piece", with the 12 in bold. The factor goes in last, so
    // whatever bold() puts around it is not searched for the other two marks.
    hint_ = QStringLiteral("هر # معادل است با @ %");
    hint_.replace(u'#', unit);
    hint_.replace(u'%', sub);
    hint_.replace(u'@', Test::bold(Formater::formater(zarib)));
}

// With the units "kg" and "g", edtBuyPrice gets the purchase price label ending in " (kg)" and
// edtBuyPrice_sub the same label ending in " (g)". The "_sub" fields are labelled whether or not
// they are on show.
void ActivityAddOrEditProduct_normal::relabel()
{
    const QString main = mainSuffix();
    const QString sub = subSuffix();
    const QList<std::pair<QString, QString>> labels{
        {QStringLiteral("edtFirstInventory"), kOpening},  {QStringLiteral("edtBuyPrice"), QStringLiteral("قیمت خرید")},
        {QStringLiteral("edtSellPrice"), QStringLiteral("قیمت فروش")},
        {QStringLiteral("edtSellPrice2"), QStringLiteral("قیمت فروش دوم")},
    };
    for (const auto& [name, label] : labels) {
        form().relabel(name, label + main);
        form().relabel(name + QStringLiteral("_sub"), label + sub);
    }
}

// Switching to type 1 turns the sub-unit off, and switching back does not turn it on again. The
// formula is kept when the type goes to 0 and back, because record() leaves it out for type 0
// instead of it being cleared here.
void ActivityAddOrEditProduct_normal::setType(int type)
{
    type_ = type;
    // A made product has no sub-unit.
    if (type_ == 1)
        hasSub_ = false;
    draw();
}

// Only the flag changes: text already typed in the sub-unit fields is not cleared here, so the
// flag has to reach ProductSave along with the record.
void ActivityAddOrEditProduct_normal::setHasSub(bool on)
{
    hasSub_ = on;
    recomputeHint();
    draw();
}

void ActivityAddOrEditProduct_normal::setGroups(qint64 group, qint64 subGroup, const QList<qint64>& tags)
{
    mainGroup_ = group;
    subGroup_ = subGroup;
    tags_ = tags;
    draw();
}

void ActivityAddOrEditProduct_normal::setFormula(const QList<ListStruct>& rows)
{
    formula_ = rows;
    draw();
}

QWidget* ActivityAddOrEditProduct_normal::frame()
{
    // The labels are brought up to date before the sections are built, since a typed unit or a
    // changed switch alters the suffixes.
    relabel();
    return MyScaffold::getAddEditUi([this] { save(); },
                                    {typeBar(), firstSection(), moreSection(), online_->section(Test::tDouble(
                                                                                   form().text(QStringLiteral("edtSellPrice"))))},
                                    this, isEdit() ? QStringLiteral("ویرایش کالا") : QStringLiteral("افزودن کالا"),
                                    {.img = ProductUi::centred(image())});
}

QWidget* ActivityAddOrEditProduct_normal::typeBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 4, 12, 4);
    row->addStretch(1);
    row->addWidget(new MyText(QStringLiteral("این کالا  "), {.height = 0}));
    // The number beside the chosen word is what record() stores as TYPE: 0 for a raw material, 1
    // for a made product.
    auto* choice = new SegmentSwitch({{QStringLiteral("مواد اولیه"), 0}, {QStringLiteral("محصول"), 1}}, type_,
                                     [this](int type) { setType(type); });
    choice->setObjectName(QStringLiteral("typeSwitch"));
    row->addWidget(choice);
    row->addWidget(new MyText(QStringLiteral("  است."), {.height = 0}));
    row->addStretch(1);
    return bar;
}

// Made afresh at each call and not registered with form(), so its text is for display: three rows
// show as "3 items selected" while the rows themselves stay in formula_. This is why save() tests
// formula_ and not a field's text.
QWidget* ActivityAddOrEditProduct_normal::formulaField()
{
    auto* formula = ProductUi::field(QStringLiteral("فرمول ساخت محصول"),
                                     {.autoFocus = false, .onTap = [this] { openFormula(); }, .readOnly = true,
                                      .required = true});
    formula->setObjectName(QStringLiteral("edtFormula"));
    if (!formula_.isEmpty())
        formula->setText(QStringLiteral(" (%1 مورد انتخاب شده) ").arg(formula_.size()));
    return formula;
}

QWidget* ActivityAddOrEditProduct_normal::firstSection()
{
    // Gives the field alone or, with a sub-unit, a row of two: edtBuyPrice beside edtBuyPrice_sub.
    const auto pair = [this](const QString& name) -> QWidget* {
        if (!hasSub_)
            return field(name);
        return ProductUi::row({field(name), field(name + QStringLiteral("_sub"))});
    };
    QWidget* group = ProductUi::groupField(mainGroup_, subGroup_, tags_,
                                           guarded([this](qint64 main, qint64 sub, const QList<qint64>& tags) {
                                               setGroups(main, sub, tags);
                                           }));
    QList<QWidget*> children{field(QStringLiteral("edtName")), field(QStringLiteral("edtCode")), group};
    if (type_ == 1)
        children.append(formulaField());
    children.append(field(QStringLiteral("edtUnit")));
    if (hasSub_)
        children.append(ProductUi::row({field(QStringLiteral("edtUnit_sub")), field(QStringLiteral("edtZarib"))}));
    // The hint's line stays while the sub-unit does, blank (as high as with the hint's bold
    // factor) until the hint is whole: the fields under it do not move from under the
    // pointer as it comes and goes.
    if (hasSub_ || !hint_.isEmpty())
        children.append(ProductUi::note(hint_.isEmpty() ? Test::bold(QStringLiteral("\u00A0")) : hint_, true));
    // Offered only while adding a raw material. An edited product starts from the state load()
    // derived from its factor and gets no checkbox to change it.
    if (!isEdit() && type_ == 0) {
        children.append(ProductUi::checkBox(hasSub_, [this](bool on) { setHasSub(on); },
                                            QStringLiteral("این کالا واحد فرعی دارد")));
    }
    // A copy counts as new, so it gets the opening stock field too. load() does not fill it, so no
    // stock is carried over from the source.
    if (!isEdit())
        children.append(pair(QStringLiteral("edtFirstInventory")));
    for (const QString& name : {QStringLiteral("edtBuyPrice"), QStringLiteral("edtSellPrice"), QStringLiteral("edtSellPrice2")})
        children.append(pair(name));
    return new MyExpandLayout(children, QStringLiteral("اطلاعات اولیه"));
}

QWidget* ActivityAddOrEditProduct_normal::moreSection()
{
    QList<QWidget*> children;
    for (const QString& name : {QStringLiteral("edtInfo"), QStringLiteral("edtInvoiceInfo"), QStringLiteral("edtBarCode"),
                                QStringLiteral("edtMinExpire"), QStringLiteral("edtMinInventory"), QStringLiteral("edtTax"),
                                QStringLiteral("edtWeight")})
        children.append(field(name));
    children.append(ProductUi::row({field(QStringLiteral("edtLength")), field(QStringLiteral("edtWidth")),
                                    field(QStringLiteral("edtHeight"))}));
    return new MyExpandLayout(children, QStringLiteral("اطلاعات تکمیلی"));
}

// The formula page is reached through the role registered with MyNavi; while none is registered, a
// tap does nothing. The page is given the current rows, and what it hands back replaces them whole
// through setFormula().
void ActivityAddOrEditProduct_normal::openFormula()
{
    const auto& role = MyNavi::knownPages().production;
    if (!role)
        return;
    Common::openActivity(role(guarded([this](const QList<ListStruct>& rows) { setFormula(rows); }), formula_, QString()));
}

void ActivityAddOrEditProduct_normal::save()
{
    const std::optional<ProductNames> names = ProductUi::typedNames(form());
    if (!names)
        return;
    if (type_ == 1 && formula_.isEmpty()) {
        ProductUi::attention(QStringLiteral("مواد اولیه برای محصول نهایی تعیین نشده است."));
        return;
    }
    // The checks borrow `names` by reference, so they may run only while this call of save()
    // lasts. The callback captures just the page and starts save() from the top, so the form is
    // read again and the earlier checks are repeated. id() tells the lookups which product is
    // being edited, so that it is not matched with itself; a copy passes 0, so its source can
    // count as a duplicate.
    const bool passed = warnings_->passed(
        {.nameTaken = [&] { return Product::isProductExistByName(names->name, id()); },
         .zeroPrice = [&] { return ProductUi::zeroOpeningPrice(form(), isEdit()); },
         .codeTaken = [&] { return !names->code.isEmpty() && Product::isProductExistByCode(names->code, id()); },
         .barcodeTaken =
             [&] { return !names->barcode.isEmpty() && Product::isProductExistByBarCode(names->barcode, id(), 0); }},
        guarded([this] { save(); }));
    if (!passed)
        return;
    if (hasSub_ && form().value(QStringLiteral("edtZarib")) == 0) {
        ProductUi::attention(QStringLiteral("ضریب واحد فرعی نمیتواند صفر باشد."));
        return;
    }
    // Opening stock is not among the fields record() fills, so it travels beside the record.
    // hasSub_ goes with it because record() copies the sub-unit fields whatever the switch says.
    const ProductSaveOptions options{.subUnit = hasSub_,
                                     .opening = form().value(QStringLiteral("edtFirstInventory")),
                                     .openingSub = form().value(QStringLiteral("edtFirstInventory_sub"))};
    const SaveResult saved = isEdit() ? ProductSave::update(record(), options) : ProductSave::insert(record(), options);
    // Heard once the form is closed, as the page it may open stands on top; the form may be gone by then.
    const std::function<void(qint64)> onSaved = isEdit() ? std::function<void(qint64)>() : onSaved_;
    // From here on only locals are used, as closing may destroy the page. A failed save goes
    // through finish() too, but does not reach the callback.
    finish(saved);
    if (saved.ok() && onSaved)
        onSaved(saved.id);
}

// ID is 0 for a new or copied product. The designated initialisers must stay in the order in which
// Product_i declares its members, as C++ requires. Only the barcode passes through faToEn(); the
// other texts go in as the form gives them.
Product_i ActivityAddOrEditProduct_normal::record() const
{
    const auto num = [this](const QString& name) { return form().value(name); };
    const auto text = [this](const QString& name) { return form().text(name); };
    Product_i product{.ID = id(),
                      .PRODUCT_CODE = text(QStringLiteral("edtCode")),
                      .BAR_CODE = Common::faToEn(text(QStringLiteral("edtBarCode"))),
                      .NAME = text(QStringLiteral("edtName")),
                      .TYPE = type_,
                      .MAIN_GROUP = mainGroup_,
                      .SUB_GROUP = subGroup_,
                      .TAGS = tags_,
                      .UNIT = text(QStringLiteral("edtUnit")),
                      .UNIT_SUB = text(QStringLiteral("edtUnit_sub")),
                      .BUY_PRICE = num(QStringLiteral("edtBuyPrice")),
                      .ZARIB = num(QStringLiteral("edtZarib")),
                      .TAX = num(QStringLiteral("edtTax")),
                      .SELL_PRICE = num(QStringLiteral("edtSellPrice")),
                      .SELL_PRICE2 = num(QStringLiteral("edtSellPrice2")),
                      .BUY_PRICE_SUB = num(QStringLiteral("edtBuyPrice_sub")),
                      .SELL_PRICE_SUB = num(QStringLiteral("edtSellPrice_sub")),
                      .SELL_PRICE_SUB2 = num(QStringLiteral("edtSellPrice2_sub")),
                      .MIN_EXPIRE = num(QStringLiteral("edtMinExpire")),
                      .MIN_INVENTORY = num(QStringLiteral("edtMinInventory")),
                      .INVOICE_INFO = text(QStringLiteral("edtInvoiceInfo")),
                      .WEIGHT = num(QStringLiteral("edtWeight")),
                      .WIDTH = num(QStringLiteral("edtWidth")),
                      .HEIGHT = num(QStringLiteral("edtHeight")),
                      .LENGTH = num(QStringLiteral("edtLength")),
                      // A raw material has no formula.
                      .FORMULA = type_ == 1 ? ActivityProduction::formulaText(formula_) : QString(),
                      .INFO = text(QStringLiteral("edtInfo"))};
    // The online fields belong to the section, so the initialiser above leaves them out and they
    // are written here.
    online_->fill(product);
    return product;
}
