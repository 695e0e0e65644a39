#include "pages/pickers/SelectLoaders.h"

#include <QHash>

#include <cmath>
#include <optional>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "data/order/Catalog.h"
#include "data/person/Person.h"
#include "data/person/PersonGroup.h"
#include "data/product/InvoiceCost.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "data/utils/LiveRows.h"
#include "kit/MyNavi.h"
#include "kit/MyPaper.h"
#include "pages/pickers/BalanceTexts.h"
#include "pages/pickers/PickerRow.h"

namespace {

// How one kind's table is read.
struct Frame {
    LiveRowsQuery rows;          // its columns are read besides the identifier
    QString right{};             // the staff right; none: the kind is never refused
    bool ownRows = false;        // at right 1 only the user's own rows
    bool hides = false;          // honours the hidden identifiers
};

// The texts of a long kind, made from its read as rows are shown.
class ReadTexts : public SelectTexts {
public:
    RowSet rows;
    QStringList columns;

protected:
    PickerRow row(const SelectStruct& item) const { return PickerRow(rows, item.source, columns); }
};

// The shared frame of every loader that reads a table: the right, the live rows in
// insertion order, the own-rows and hidden tests, then `make` for each row kept (a make
// that gives none drops the row). One read of the table into typed column storage, since
// a list or map per row would cost more than the read. With `texts` the read is kept
// there, and each row made points at its place in it, to be described when shown.
template <typename Make>
SelectRows readRows(const Frame& frame, const SelectLoadContext& context, Make make,
                    const std::shared_ptr<ReadTexts>& texts = nullptr)
{
    const int right = frame.right.isEmpty() ? 2 : Access::getValue(frame.right);
    if (right == 0)
        return std::nullopt;
    LiveRowsQuery query = frame.rows;
    const QString idColumn = query.table + QStringLiteral("_id");
    query.columns.prepend(idColumn);
    if (frame.ownRows && right == 1)
        query.insertedBy = context.userName;
    RowSet read = LiveRows::rows(query);
    if (texts) {
        texts->rows = std::move(read);
        texts->columns = query.columns;
    }
    const RowSet& values = texts ? texts->rows : read;
    const QStringList& columns = texts ? texts->columns : query.columns;
    QList<SelectStruct> rows;
    rows.reserve(values.size());
    for (qsizetype index = 0; index < values.size(); ++index) {
        // The identifier leads the columns.
        const qint64 id = values.whole(index, 0);
        if (frame.hides && context.hideIds.contains(id))
            continue;
        std::optional<SelectStruct> item = make(PickerRow(values, index, columns));
        if (!item)
            continue;
        item->id = id;
        if (texts) {
            item->texts = texts;
            item->source = index;
        }
        rows.append(std::move(*item));
    }
    return rows;
}

// A kind that shows its name column alone.
SelectRows namedRows(Frame frame, const QString& nameColumn, const SelectLoadContext& context)
{
    frame.rows.columns = {nameColumn};
    return readRows(frame, context, [&nameColumn](const PickerRow& row) { return SelectStruct{.name = row.text(nameColumn)}; });
}

// The row's edit button opens the form of its record, once that form exists.
std::function<QWidget*()> editPage(const std::function<QWidget*(qint64)>& form, qint64 id)
{
    if (!form)
        return {};
    return [form, id] { return form(id); };
}

QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

SelectRows loadFunds(const SelectLoadContext& context, const KeyValues& equal)
{
    return readRows({.rows = {.table = FundAcc::TABLE,
                              .columns = {FundAcc::NAME, FundAcc::DEPOSIT, FundAcc::WITHDRAWAL},
                              .equal = equal},
                     .right = QStringLiteral("view_fund"),
                     .ownRows = true,
                     .hides = true},
                    context, [texts = BalanceTexts()](const PickerRow& row) {
                        return SelectStruct{.name = row.text(FundAcc::NAME),
                                            .details = texts.fund(FundAcc::fromRow(row.map()).BALANCE)};
                    });
}

// The first template's name of a label template row; empty when the value is not a list
// of templates.
QString firstTemplateName(const QString& value)
{
    const std::optional<QList<MyPaper>> papers = MyPaper::decode(value);
    return papers && !papers->isEmpty() ? papers->first().name : QString();
}

// Person::getName of every party a sale can name, read once.
class PartyNames {
public:
    QString name(qint64 id) const
    {
        if (id == -1)
            return business_;
        return names_.value(id);
    }

private:
    QHash<qint64, QString> names_ = Person::names();
    QString business_ = Person::getName(-1);
};

// A person's name, phone and address, and the balance line.
class PersonTexts : public ReadTexts {
public:
    void describe(SelectStruct& item) const override
    {
        const PickerRow values = row(item);
        item.name = values.text(Person::NAME);
        item.details = withoutSpaces(values.text(Person::PHONE));
        if (const QString address = values.text(Person::ADDRESS); !address.isEmpty())
            item.details += QStringLiteral(" - ") + address;
        item.details2 = balances_.person(item.balance);
    }

private:
    BalanceTexts balances_;
};

// A sale's party and amount, its date and how long ago it was written.
class SaleTexts : public ReadTexts {
public:
    void describe(SelectStruct& item) const override
    {
        const PickerRow values = row(item);
        const qint64 party = qMax(values.whole(Buy_Sell::BUYER_ID), values.whole(Buy_Sell::SELLER_ID));
        if (!parties_)
            parties_.emplace();
        item.name = parties_->name(party) + QStringLiteral("  |  ") + Formater::formater(values.number(Buy_Sell::AMOUNT), style_)
                  + QLatin1Char(' ') + currency_;
        item.details = values.text(Tables::DATE_TIME) + QLatin1Char(' ')
                     + Test::small(QStringLiteral("  (") + Common::timeDifferent(values.whole(Tables::INSERT_TIME_MILLI))
                                   + QLatin1Char(')'));
    }

private:
    // Read with the first sale shown: a load that shows none reads no names.
    mutable std::optional<PartyNames> parties_;
    QString currency_ = G::currencyParantez();
    FormaterStyle style_ = Formater::style();
};

} // namespace

SelectRows SelectLoaders::loadPerson(const SelectLoadContext& context)
{
    const QHash<qint64, double> chequeTerms = Cheque::passedChequeSums();
    return readRows({.rows = {.table = Person::TABLE,
                              .columns = {Person::NAME, Person::PHONE, Person::ADDRESS, Person::SELL, Person::BUY,
                                          Person::PAY, Person::RECEIVE, Person::BACK_FROM_SELL, Person::BACK_FROM_BUY}},
                     .right = QStringLiteral("view_person"),
                     .ownRows = true,
                     .hides = true},
                    context,
                    [&chequeTerms](const PickerRow& row) {
                        const Person_i totals{.SELL = row.number(Person::SELL),
                                              .BUY = row.number(Person::BUY),
                                              .PAY = row.number(Person::PAY),
                                              .RECEIVE = row.number(Person::RECEIVE),
                                              .BACK_FROM_SELL = row.number(Person::BACK_FROM_SELL),
                                              .BACK_FROM_BUY = row.number(Person::BACK_FROM_BUY)};
                        return SelectStruct{.balance = Person::balance(totals, chequeTerms.value(row.whole(Person::ID)))};
                    },
                    std::make_shared<PersonTexts>());
}

SelectRows SelectLoaders::loadPersonGroup(const SelectLoadContext& context)
{
    const auto& form = MyNavi::knownPages().addOrEditPersonGroup;
    return readRows({.rows = {.table = PersonGroup::TABLE, .columns = {PersonGroup::NAME, PersonGroup::EMOJI}}},
                    context,
                    [&form](const PickerRow& row) {
                        return SelectStruct{.name = row.text(PersonGroup::NAME),
                                            .details = withoutSpaces(row.text(PersonGroup::EMOJI)),
                                            .editPage = editPage(form, row.whole(PersonGroup::ID))};
                    });
}

SelectRows SelectLoaders::loadFundAcc(const SelectLoadContext& context)
{
    return loadFunds(context, {});
}

SelectRows SelectLoaders::loadCostGroup(const SelectLoadContext& context)
{
    const auto& form = MyNavi::knownPages().addOrEditCostGroup;
    return readRows({.rows = {.table = Cost_Group::TABLE, .columns = {Cost_Group::NAME}}}, context,
                    [&form](const PickerRow& row) {
                        return SelectStruct{.name = row.text(Cost_Group::NAME),
                                            .editPage = editPage(form, row.whole(Cost_Group::ID))};
                    });
}

SelectRows SelectLoaders::loadAcc(const SelectLoadContext& context)
{
    return loadFunds(context, {{FundAcc::TYPE, FundAcc::TYPE_ACC}});
}

SelectRows SelectLoaders::loadService(const SelectLoadContext& context)
{
    return namedRows(
        {.rows = {.table = Service::TABLE}, .right = QStringLiteral("view_service"), .ownRows = true, .hides = true},
        Service::NAME, context);
}

SelectRows SelectLoaders::loadInvoiceCost(const SelectLoadContext& context)
{
    // Services and invoice costs share one right.
    return namedRows(
        {.rows = {.table = InvoiceCost::TABLE}, .right = QStringLiteral("view_service"), .ownRows = true, .hides = true},
        InvoiceCost::NAME, context);
}

SelectRows SelectLoaders::loadChequeGroups(const SelectLoadContext&)
{
    QList<SelectStruct> rows;
    const QStringList groups = Cheque::chequeGroups();
    for (qsizetype i = 0; i < groups.size(); ++i)
        rows.append({.id = i + 1, .name = groups[i]});
    return rows;
}

SelectRows SelectLoaders::loadSKU(const SelectLoadContext& context)
{
    return namedRows({.rows = {.table = SKU::TABLE, .equal = {{SKU::PRODUCT_ID, context.productId}}},
                      .right = QStringLiteral("view_product"),
                      .ownRows = true},
                     SKU::NAME, context);
}

SelectRows SelectLoaders::loadStores(const SelectLoadContext& context)
{
    return namedRows(
        {.rows = {.table = Store::TABLE}, .right = QStringLiteral("view_store"), .ownRows = true, .hides = true},
        Store::NAME, context);
}

SelectRows SelectLoaders::loadLableSettings(const SelectLoadContext& context)
{
    const auto& form = MyNavi::knownPages().lableSetting;
    return readRows({.rows = {.table = Settings::TABLE,
                              .columns = {Settings::SETTING_VALUE},
                              .contain = {{Settings::SETTING_KEY, QStringLiteral("paper_preset_")}}},
                     .hides = true},
                    context, [&form](const PickerRow& row) {
                        return SelectStruct{.name = firstTemplateName(row.text(Settings::SETTING_VALUE)),
                                            .editPage = editPage(form, row.whole(Settings::ID))};
                    });
}

SelectRows SelectLoaders::loadSells(const SelectLoadContext& context)
{
    return readRows(
        {.rows = {.table = Buy_Sell::TABLE,
                  .columns = {Buy_Sell::BUYER_ID, Buy_Sell::SELLER_ID, Buy_Sell::AMOUNT, Buy_Sell::SEND_STATUS,
                              Tables::DATE_TIME, Tables::INSERT_TIME_MILLI},
                  .equal = {{Buy_Sell::SELLER_ID, -1}},
                  .selectedYear = true},
         .right = QStringLiteral("view_sell"),
         .ownRows = true,
         .hides = true},
        context,
        [&context](const PickerRow& row) -> std::optional<SelectStruct> {
            if (context.days) {
                const qint64 day = MyDate::convertOnlyDateToLongDate(row.text(Tables::DATE_TIME));
                if (day < context.days->first || day > context.days->second)
                    return std::nullopt;
            }
            return SelectStruct{.send_status = row.whole(Buy_Sell::SEND_STATUS)};
        },
        std::make_shared<SaleTexts>());
}

SelectRows SelectLoaders::loadCatalog(const SelectLoadContext& context)
{
    // The right only refuses or allows: at 1 every catalogue is listed.
    return namedRows({.rows = {.table = Catalog::TABLE}, .right = QStringLiteral("catalog"), .hides = true},
                     Catalog::TITLE, context);
}
