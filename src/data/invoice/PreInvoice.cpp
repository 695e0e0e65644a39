#include "data/invoice/PreInvoice.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "core/Test.h"

const ColumnList<PreInvoice_i>& PreInvoice::columns()
{
    using L = ColumnList<PreInvoice_i>;
    static const L list(TABLE, L::head(TABLE, &PreInvoice_i::ID) + QList<L::Column>{
        L::bind(CONTENT, TEXT_TYPE, &PreInvoice_i::CONTENT),
        L::bind(SUM, TEXT_TYPE, &PreInvoice_i::SUM),
        L::bind(HAVE_TAX, TEXT_TYPE, &PreInvoice_i::HAVE_TAX),
        L::bind(PERSON_ID, INT_TYPE, &PreInvoice_i::PERSON_ID),
        L::bind(NAME, TEXT_TYPE, &PreInvoice_i::NAME),
        L::bind(PHONE, TEXT_TYPE, &PreInvoice_i::PHONE),
        L::bind(ADDRESS, TEXT_TYPE, &PreInvoice_i::ADDRESS),
    } + L::tail({.date = DateColume::BeforeInfo}));
    return list;
}

QList<Colume> PreInvoice::first_columes() const
{
    return columns().columes();
}

PreInvoice_i PreInvoice::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

LazyQuery PreInvoice::listQuery(qint64 personId)
{
    QString where = QStringLiteral("p.remove = 0");
    QVariantList params;
    if (personId > 0) {
        where += QStringLiteral(" AND p.person_id = ?");
        params << personId;
    }
    return {.columns = {QStringLiteral("p.pre_invoice_id AS pre_invoice_id"), QStringLiteral("p.person_id AS person_id"),
                        QStringLiteral("p.sum AS sum"), QStringLiteral("p.name AS name"), QStringLiteral("p.info AS info"),
                        QStringLiteral("p.date_time AS date_time"), QStringLiteral("ps.name AS ") + PARTY_NAME},
            .from = QStringLiteral("pre_invoice p LEFT JOIN person ps ON p.person_id <> 0 AND ps.person_id = p.person_id"),
            .where = where,
            .params = params,
            .orderBy = {{.key = QStringLiteral("p.id"), .descending = true}},
            .tables = {TABLE, QStringLiteral("person")}};
}

bool PreInvoice::haveTax(qint64 id)
{
    return Test::tInt(getStringValue(TABLE, HAVE_TAX, id)) == 1;
}

void PreInvoice::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
