#include "pages/product/ActivityAddOrEditProduct_normal.h"

#include <QHBoxLayout>
#include <QPointer>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/Formater.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/Store.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/SegmentSwitch.h"
#include "pages/product/FrameHost.h"
#include "pages/product/OnlineShopSection.h"
#include "pages/product/ProductUi.h"

namespace {

const QString kOpening = QStringLiteral("موجودی اولیه");

// The shown form of a stored number.
QString shown(double value)
{
    return Formater::formater(value);
}

} // namespace

ActivityAddOrEditProduct_normal::ActivityAddOrEditProduct_normal(qint64 productId, bool copy,
                                                                 std::function<void(qint64)> onSaved, QWidget* parent)
    : Activity(parent)
    , productId_(productId)
    , onSaved_(std::move(onSaved))
    , host_(new FrameHost(this))
    , online_(std::make_unique<OnlineShopSection>(host_, [this] { draw(); }))
    , img_(new MyImageView(Img::imagePath(Product::preImageName, productId), {.edit_mode = true, .size = 100}))
{
    host_->keep(img_);
    const auto redrawOnType = [this](const QString&) {
        recomputeHint();
        draw();
    };
    add(QStringLiteral("edtName"), QStringLiteral("نام کالا"), {.required = true});
    add(QStringLiteral("edtCode"), QStringLiteral("کد کالا"), {.autoFocus = false});
    add(QStringLiteral("edtUnit"), QStringLiteral("واحد شمارش"), {.autoFocus = false, .onChanged = redrawOnType});
    add(QStringLiteral("edtUnit_sub"), QStringLiteral("واحد شمارش فرعی"), {.autoFocus = false, .onChanged = redrawOnType});
    add(QStringLiteral("edtZarib"), QStringLiteral("ضریب واحد فرعی"),
        {.autoFocus = false, .isPrice = true, .onChanged = redrawOnType});
    for (const QString& name : {QStringLiteral("edtFirstInventory"), QStringLiteral("edtFirstInventory_sub"),
                                QStringLiteral("edtBuyPrice"), QStringLiteral("edtBuyPrice_sub"),
                                QStringLiteral("edtSellPrice"), QStringLiteral("edtSellPrice_sub"),
                                QStringLiteral("edtSellPrice2"), QStringLiteral("edtSellPrice2_sub")})
        add(name, QString(), {.autoFocus = false, .isPrice = true});
    add(QStringLiteral("edtInfo"), QStringLiteral("اطلاعات بیشتر"), {.autoFocus = false, .max_lenght = 5000, .max_line = 2});
    add(QStringLiteral("edtInvoiceInfo"), QStringLiteral("شرح در فاکتور"),
        {.autoFocus = false, .max_lenght = 1000, .max_line = 2});
    MyEditText* barcode = ProductUi::barcodeField();
    fields_.insert(QStringLiteral("edtBarCode"), barcode);
    host_->keep(barcode);
    add(QStringLiteral("edtMinExpire"), QStringLiteral("حداقل روز برای هشدار تاریخ انقضا"), {.autoFocus = false, .isOnlyNum = true});
    add(QStringLiteral("edtMinInventory"), QStringLiteral("حداقل موجودی"), {.autoFocus = false, .isPrice = true});
    add(QStringLiteral("edtTax"), QStringLiteral("درصد مالیات بر ارزش افزوده"), {.autoFocus = false, .isPrice = true});
    add(QStringLiteral("edtWeight"), QStringLiteral("وزن(گرم)"), {.autoFocus = false, .isOnlyNum = true});
    add(QStringLiteral("edtLength"), QStringLiteral("طول(میلیمتر)"), {.autoFocus = false, .isOnlyNum = true});
    add(QStringLiteral("edtWidth"), QStringLiteral("عرض(میلیمتر)"), {.autoFocus = false, .isOnlyNum = true});
    add(QStringLiteral("edtHeight"), QStringLiteral("ارتفاع(میلیمتر)"), {.autoFocus = false, .isOnlyNum = true});
    if (productId_ > 0)
        load();
    if (copy) {
        productId_ = 0;
        isEdit_ = false;
    }
    draw();
}

ActivityAddOrEditProduct_normal::~ActivityAddOrEditProduct_normal() = default;

MyEditText* ActivityAddOrEditProduct_normal::add(const QString& name, const QString& label, MyEditTextOptions options)
{
    MyEditText* field = ProductUi::field(label, std::move(options));
    fields_.insert(name, field);
    host_->keep(field);
    return field;
}

void ActivityAddOrEditProduct_normal::load()
{
    isEdit_ = true;
    const Product_i p = Product::getInstance(productId_);
    const QList<std::pair<QString, QString>> texts{
        {QStringLiteral("edtName"), p.NAME},         {QStringLiteral("edtCode"), p.PRODUCT_CODE},
        {QStringLiteral("edtUnit"), p.UNIT},         {QStringLiteral("edtUnit_sub"), p.UNIT_SUB},
        {QStringLiteral("edtBarCode"), p.BAR_CODE},  {QStringLiteral("edtInfo"), p.INFO},
        {QStringLiteral("edtInvoiceInfo"), p.INVOICE_INFO},
    };
    const QList<std::pair<QString, double>> numbers{
        {QStringLiteral("edtBuyPrice"), p.BUY_PRICE},          {QStringLiteral("edtSellPrice"), p.SELL_PRICE},
        {QStringLiteral("edtSellPrice2"), p.SELL_PRICE2},      {QStringLiteral("edtBuyPrice_sub"), p.BUY_PRICE_SUB},
        {QStringLiteral("edtSellPrice_sub"), p.SELL_PRICE_SUB}, {QStringLiteral("edtSellPrice2_sub"), p.SELL_PRICE_SUB2},
        {QStringLiteral("edtZarib"), p.ZARIB},                 {QStringLiteral("edtTax"), p.TAX},
        {QStringLiteral("edtMinExpire"), p.MIN_EXPIRE},        {QStringLiteral("edtMinInventory"), p.MIN_INVENTORY},
        {QStringLiteral("edtWeight"), p.WEIGHT},               {QStringLiteral("edtWidth"), p.WIDTH},
        {QStringLiteral("edtHeight"), p.HEIGHT},               {QStringLiteral("edtLength"), p.LENGTH},
    };
    // Filled without their change reactions: the hint stays empty until a unit is typed.
    for (const auto& [name, text] : texts) {
        const QSignalBlocker quiet(field(name));
        field(name)->setText(text);
    }
    for (const auto& [name, value] : numbers) {
        const QSignalBlocker quiet(field(name));
        field(name)->setText(shown(value));
    }
    online_->load(p.IS_ONLINE, p.ONLINE_INFO, shown(p.ONLINE_OFF), p.ONLINE_KEY_VALUE);
    mainGroup_ = p.MAIN_GROUP;
    subGroup_ = p.SUB_GROUP;
    tags_ = p.TAGS;
    hasSub_ = p.ZARIB > 0;
    type_ = p.TYPE;
    formula_ = ListStruct::decode4Production(p.FORMULA).value_or(QList<ListStruct>{});
}

QString ActivityAddOrEditProduct_normal::mainSuffix() const
{
    const QString unit = field(QStringLiteral("edtUnit"))->text();
    if (!unit.isEmpty())
        return QStringLiteral(" (") + unit + u')';
    return hasSub_ ? QStringLiteral(" (واحد اصلی)") : QStringLiteral(" (عدد)");
}

QString ActivityAddOrEditProduct_normal::subSuffix() const
{
    const QString unit = field(QStringLiteral("edtUnit_sub"))->text();
    return unit.isEmpty() ? QStringLiteral(" (واحد فرعی)") : QStringLiteral(" (") + unit + u')';
}

void ActivityAddOrEditProduct_normal::recomputeHint()
{
    const QString unit = field(QStringLiteral("edtUnit"))->text();
    const QString sub = field(QStringLiteral("edtUnit_sub"))->text();
    const double zarib = Test::tDouble(field(QStringLiteral("edtZarib"))->text());
    if (unit.isEmpty() || sub.isEmpty() || zarib == 0) {
        hint_.clear();
        return;
    }
    hint_ = QStringLiteral("هر # معادل است با @ %");
    hint_.replace(u'#', unit);
    hint_.replace(u'%', sub);
    hint_.replace(u'@', Test::bold(Formater::formater(zarib)));
}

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
        field(name)->setLabelText(label + main);
        field(name)->setAccessibleName(label + main);
        field(name + QStringLiteral("_sub"))->setLabelText(label + sub);
        field(name + QStringLiteral("_sub"))->setAccessibleName(label + sub);
    }
}

void ActivityAddOrEditProduct_normal::setType(int type)
{
    type_ = type;
    // A made product has no sub-unit.
    if (type_ == 1)
        hasSub_ = false;
    draw();
}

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

void ActivityAddOrEditProduct_normal::draw()
{
    host_->draw([this] { return build(); });
}

QWidget* ActivityAddOrEditProduct_normal::build()
{
    const QString right = isEdit_ ? QStringLiteral("edit_product") : QStringLiteral("add_product");
    if (Access::isDeny(right, productId_))
        return Common::noPermissionUi();
    relabel();
    return MyScaffold::getAddEditUi([this] { save(); },
                                    {typeBar(), firstSection(), moreSection(), online_->section(Test::tDouble(
                                                                                   field(QStringLiteral("edtSellPrice"))->text()))},
                                    this, isEdit_ ? QStringLiteral("ویرایش کالا") : QStringLiteral("افزودن کالا"),
                                    {.img = ProductUi::centred(img_)});
}

QWidget* ActivityAddOrEditProduct_normal::typeBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 4, 12, 4);
    row->addStretch(1);
    row->addWidget(new MyText(QStringLiteral("این کالا  "), {.height = 0}));
    auto* choice = new SegmentSwitch({{QStringLiteral("مواد اولیه"), 0}, {QStringLiteral("محصول"), 1}}, type_,
                                     [this](int type) { setType(type); });
    choice->setObjectName(QStringLiteral("typeSwitch"));
    row->addWidget(choice);
    row->addWidget(new MyText(QStringLiteral("  است."), {.height = 0}));
    row->addStretch(1);
    return bar;
}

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
    const auto pair = [this](const QString& name) -> QWidget* {
        if (!hasSub_)
            return field(name);
        return ProductUi::row({field(name), field(name + QStringLiteral("_sub"))});
    };
    const QPointer<ActivityAddOrEditProduct_normal> self(this);
    QWidget* group = ProductUi::groupField(mainGroup_, subGroup_, tags_,
                                           [self](qint64 main, qint64 sub, const QList<qint64>& tags) {
                                               if (self != nullptr)
                                                   self->setGroups(main, sub, tags);
                                           });
    QList<QWidget*> children{field(QStringLiteral("edtName")), field(QStringLiteral("edtCode")), group};
    if (type_ == 1)
        children.append(formulaField());
    children.append(field(QStringLiteral("edtUnit")));
    if (hasSub_)
        children.append(ProductUi::row({field(QStringLiteral("edtUnit_sub")), field(QStringLiteral("edtZarib"))}));
    if (!hint_.isEmpty())
        children.append(ProductUi::note(hint_, true));
    if (!isEdit_ && type_ == 0) {
        children.append(ProductUi::checkBox(hasSub_, [this](bool on) { setHasSub(on); },
                                            QStringLiteral("این کالا واحد فرعی دارد")));
    }
    if (!isEdit_)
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

void ActivityAddOrEditProduct_normal::openFormula()
{
    const auto& role = MyNavi::knownPages().production;
    if (!role)
        return;
    const QPointer<ActivityAddOrEditProduct_normal> self(this);
    Common::openActivity(role(
        [self](const QList<ListStruct>& rows) {
            if (self != nullptr)
                self->setFormula(rows);
        },
        formula_, QString()));
}

void ActivityAddOrEditProduct_normal::save()
{
    const QString name = field(QStringLiteral("edtName"))->text();
    const QString code = field(QStringLiteral("edtCode"))->text();
    // Barcodes are stored with Latin digits, so they are compared that way too.
    const QString barcode = Common::faToEn(field(QStringLiteral("edtBarCode"))->text());
    const QPointer<ActivityAddOrEditProduct_normal> self(this);
    const auto passing = [self](bool ActivityAddOrEditProduct_normal::*warning) {
        return [self, warning] {
            if (self == nullptr)
                return;
            self->*warning = false;
            self->save();
        };
    };
    if (name.isEmpty()) {
        ProductUi::attention(QStringLiteral("نام کالا وارد نشده است."));
        return;
    }
    if (type_ == 1 && formula_.isEmpty()) {
        ProductUi::attention(QStringLiteral("مواد اولیه برای محصول نهایی تعیین نشده است."));
        return;
    }
    if (warnName_ && Product::isProductExistByName(name, productId_)) {
        ProductUi::warning(QStringLiteral("قبلا کالایی با این اسم ثبت شده است. آیا مایل هستید ذخیره شود؟"),
                           passing(&ActivityAddOrEditProduct_normal::warnName_));
        return;
    }
    if (warnPrice_ && !isEdit_ && Test::tDouble(field(QStringLiteral("edtFirstInventory"))->text()) > 0
        && Test::tDouble(field(QStringLiteral("edtBuyPrice"))->text()) == 0) {
        ProductUi::warning(S::alert_input_price_zero(), passing(&ActivityAddOrEditProduct_normal::warnPrice_));
        return;
    }
    if (warnCode_ && !code.isEmpty() && Product::isProductExistByCode(code, productId_)) {
        ProductUi::warning(QStringLiteral("کد کالا قبلا استفاده شده است. آیا مایل هستید ذخیره شود؟"),
                           passing(&ActivityAddOrEditProduct_normal::warnCode_));
        return;
    }
    if (warnBarcode_ && !barcode.isEmpty() && Product::isProductExistByBarCode(barcode, productId_, 0)) {
        ProductUi::warning(QStringLiteral("قبلا کالایی با این بارکد ثبت شده است. آیا مایل هستید ذخیره شود؟"),
                           passing(&ActivityAddOrEditProduct_normal::warnBarcode_), true);
        return;
    }
    if (hasSub_ && Test::tDouble(field(QStringLiteral("edtZarib"))->text()) == 0) {
        ProductUi::attention(QStringLiteral("ضریب واحد فرعی نمیتواند صفر باشد."));
        return;
    }
    if (!ProductUi::landed(isEdit_ ? update() : insert()))
        return;
    const qint64 saved = productId_;
    const bool added = !isEdit_;
    const std::function<void(qint64)> onSaved = onSaved_;
    MyNavi::navi()->closePage(this);
    if (added && onSaved)
        onSaved(saved);
}

KeyValues ActivityAddOrEditProduct_normal::columns(bool forInsert) const
{
    const auto num = [this](const QString& name) { return ProductUi::number(field(name)); };
    const auto text = [this](const QString& name) { return field(name)->text(); };
    KeyValues values{{Product::NAME, text(QStringLiteral("edtName"))}, {Product::TYPE, type_}};
    // A raw material has no formula: a new one leaves the column alone, an edited one empties it.
    if (type_ == 1)
        values.append({Product::FORMULA, ListStruct::encode4Production(formula_).value_or(QStringLiteral("[]"))});
    else if (!forInsert)
        values.append({Product::FORMULA, QString()});
    values += KeyValues{
        {Product::PRODUCT_CODE, text(QStringLiteral("edtCode"))},
        {Product::BAR_CODE, Common::faToEn(text(QStringLiteral("edtBarCode")))},
        {Product::BUY_PRICE, num(QStringLiteral("edtBuyPrice"))},
        {Product::BUY_PRICE_SUB, num(QStringLiteral("edtBuyPrice_sub"))},
        {Product::SELL_PRICE, num(QStringLiteral("edtSellPrice"))},
        {Product::SELL_PRICE_SUB, num(QStringLiteral("edtSellPrice_sub"))},
        {Product::SELL_PRICE2, num(QStringLiteral("edtSellPrice2"))},
        {Product::SELL_PRICE_SUB2, num(QStringLiteral("edtSellPrice2_sub"))},
        {Product::UNIT, text(QStringLiteral("edtUnit"))},
        {Product::UNIT_SUB, text(QStringLiteral("edtUnit_sub"))},
    };
    if (forInsert)
        values.append({Product::IS_ADVANCED_PRODUCT, QStringLiteral("0")});
    values += KeyValues{
        {Product::WEIGHT, num(QStringLiteral("edtWeight"))},
        {Product::WIDTH, num(QStringLiteral("edtWidth"))},
        {Product::HEIGHT, num(QStringLiteral("edtHeight"))},
        {Product::LENGTH, num(QStringLiteral("edtLength"))},
    };
    values += online_->columns();
    if (hasSub_)
        values.append({Product::ZARIB, num(QStringLiteral("edtZarib"))});
    values += KeyValues{
        {Product::MAIN_GROUP, mainGroup_},
        {Product::SUB_GROUP, subGroup_},
        {Product::TAGS, ProductUi::tagsText(tags_)},
        {Product::INVOICE_INFO, text(QStringLiteral("edtInvoiceInfo"))},
        {Product::MIN_INVENTORY, num(QStringLiteral("edtMinInventory"))},
        {Product::MIN_EXPIRE, num(QStringLiteral("edtMinExpire"))},
        {Product::TAX, num(QStringLiteral("edtTax"))},
        {Tables::INFO, text(QStringLiteral("edtInfo"))},
    };
    return values;
}

bool ActivityAddOrEditProduct_normal::insert()
{
    const qint64 id = DB::generateRandomNumber(Product::TABLE);
    DBTransaction transaction;
    if (id == 0 || DB::insert(Product::TABLE, KeyValues{{Product::ID, id}} + columns(true), true) == 0)
        return false;
    // The opening stock: one movement per unit that has some (the sub-unit only while it is on).
    const auto opening = [id](const QString& input, const QString& price, bool sub) {
        return DB::insert(InOut::TABLE,
                          {{InOut::PRODUCT_ID, id},
                           {InOut::STORE_ID, Store::defStore()},
                           {InOut::INPUT, input},
                           {InOut::IS_SUB, sub ? QStringLiteral("1") : QStringLiteral("0")},
                           {InOut::PRICE, price},
                           {InOut::FEE, price},
                           {InOut::DATE_TIME, MyDate::currentDateTime()},
                           {Tables::INFO, kOpening}},
                          true)
            != 0;
    };
    const MyEditText* main = field(QStringLiteral("edtFirstInventory"));
    const MyEditText* sub = field(QStringLiteral("edtFirstInventory_sub"));
    if (Test::tDouble(main->text()) > 0
        && !opening(ProductUi::number(main), ProductUi::number(field(QStringLiteral("edtBuyPrice"))), false))
        return false;
    if (hasSub_ && Test::tDouble(sub->text()) > 0
        && !opening(ProductUi::number(sub), ProductUi::number(field(QStringLiteral("edtBuyPrice_sub"))), true))
        return false;
    Inventory::updateNormalProduct(id);
    if (!transaction.commit())
        return false;
    productId_ = id;
    // The picture moves once the row is there.
    Img::saveImage(img_->pick(), Product::preImageName, id);
    return true;
}

bool ActivityAddOrEditProduct_normal::update()
{
    if (!DB::update(Product::TABLE, columns(false), {{Product::ID, productId_}}, true))
        return false;
    Img::saveImage(img_->pick(), Product::preImageName, productId_);
    return true;
}
