/*
 * Checks reading single pre-invoices and removing them. Rows are inserted straight through DB,
 * then read both as a whole with getInstance and through the single-value getters, which have to
 * agree. A missing row answers with empty values instead of an error. Removal only marks the row
 * and leaves it readable by id, so whoever lists pre-invoices has to look at the remove column.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/invoice/PreInvoice.h"
#include "support/AccountFixture.h"

namespace {

using PreInvoiceTest = AccountFixture;

TEST_F(PreInvoiceTest, PersonAndWalkInCustomerReadBack)
{
    // PERSON_ID 7 is only a number here: no such person is inserted by the test, and reading the
    // pre-invoice does not fill in a name for it.
    const qint64 forPerson = DB::insert(PreInvoice::TABLE,
                                        {{PreInvoice::PERSON_ID, 7},
                                         {PreInvoice::CONTENT, QStringLiteral("[{\"a\":1}]")},
                                         {PreInvoice::SUM, 1250.5},
                                         {PreInvoice::HAVE_TAX, QStringLiteral("1")},
                                         {Tables::DATE_TIME, QStringLiteral("1403/02/03 - 10:11:12")},
                                         {Tables::INFO, QStringLiteral("یادداشت")}},
                                        true);
    const qint64 walkIn = DB::insert(PreInvoice::TABLE,
                                     {{PreInvoice::PERSON_ID, 0},
                                      {PreInvoice::NAME, QStringLiteral("علی")},
                                      {PreInvoice::PHONE, QStringLiteral("09120000000")},
                                      {PreInvoice::ADDRESS, QStringLiteral("تهران")},
                                      {PreInvoice::HAVE_TAX, QStringLiteral("0")}},
                                     true);

    const PreInvoice_i p = PreInvoice::getInstance(forPerson);
    EXPECT_EQ(p.ID, forPerson);
    EXPECT_EQ(p.PERSON_ID, 7);
    EXPECT_EQ(p.CONTENT, "[{\"a\":1}]");
    EXPECT_DOUBLE_EQ(p.SUM, 1250.5);
    EXPECT_TRUE(p.HAVE_TAX);
    // NAME was not written for this row. QString treats null and empty as equal, so either one
    // passes.
    EXPECT_EQ(p.NAME, QString());
    EXPECT_EQ(p.INFO, "یادداشت");
    EXPECT_EQ(PreInvoice::getContent(forPerson), p.CONTENT);
    EXPECT_EQ(PreInvoice::getDateTime(forPerson), "1403/02/03 - 10:11:12");
    EXPECT_EQ(PreInvoice::getPersonId(forPerson), 7);

    const PreInvoice_i w = PreInvoice::getInstance(walkIn);
    EXPECT_EQ(w.PERSON_ID, 0);
    EXPECT_EQ(w.NAME, "علی");
    EXPECT_EQ(w.PHONE, "09120000000");
    EXPECT_EQ(w.ADDRESS, "تهران");
    // The table carries no fiscal year: quotations show in every year.
    EXPECT_FALSE(DB::isColumnKnown(PreInvoice::TABLE, Tables::YEAR));
}

TEST_F(PreInvoiceTest, HaveTaxIsYesOnlyForOne)
{
    // The flag is stored as text and is true only for the number one. Persian "۱" counts as one,
    // while the word "true" does not.
    const struct {
        QString stored;
        bool tax;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {"۱", true}};
    for (const auto& c : cases) {
        const qint64 id = DB::insert(PreInvoice::TABLE, {{PreInvoice::HAVE_TAX, c.stored}}, true);
        EXPECT_EQ(PreInvoice::haveTax(id), c.tax) << c.stored.toStdString();
        EXPECT_EQ(PreInvoice::getInstance(id).HAVE_TAX, c.tax) << c.stored.toStdString();
    }
}

TEST_F(PreInvoiceTest, MissingRowGivesEmptyAnswers)
{
    // Nothing is stored under this id. An ID of 0 in the result is how a caller can tell a missing
    // row from a stored one with empty members.
    const PreInvoice_i p = PreInvoice::getInstance(424242);
    EXPECT_EQ(p.ID, 0);
    EXPECT_EQ(p.SUM, 0);
    EXPECT_FALSE(p.HAVE_TAX);
    EXPECT_EQ(PreInvoice::getContent(424242), QString());
    EXPECT_FALSE(PreInvoice::haveTax(424242));
    EXPECT_EQ(PreInvoice::getPersonId(424242), 0);
}

TEST_F(PreInvoiceTest, RemoveIsSoftUserChangeAndRowStillReads)
{
    const qint64 id = DB::insert(PreInvoice::TABLE, {{PreInvoice::PERSON_ID, 3}}, false);
    const qint64 other = DB::insert(PreInvoice::TABLE, {{PreInvoice::PERSON_ID, 4}}, false);
    // Taken after both inserts, so the difference below belongs to the removal alone.
    const int syncs = Sync::startCount();
    PreInvoice::remove(id);
    EXPECT_EQ(Sync::startCount(), syncs + 1);
    EXPECT_EQ(DB::value("SELECT remove FROM pre_invoice WHERE pre_invoice_id = ?", {id}).toInt(), 1);
    // Back at 0, the flag leaves the removal itself to be sent to the server.
    EXPECT_EQ(DB::value("SELECT send_to_server FROM pre_invoice WHERE pre_invoice_id = ?", {id}).toInt(), 0);
    EXPECT_EQ(DB::value("SELECT remove FROM pre_invoice WHERE pre_invoice_id = ?", {other}).toInt(), 0);
    // Reading by id does not filter on remove, so the person is still there.
    EXPECT_EQ(PreInvoice::getInstance(id).PERSON_ID, 3);

    // An id of 0 matches no row. The count stays at 1, which also shows that 0 is not taken to
    // mean every row.
    PreInvoice::remove(0);
    EXPECT_EQ(DB::value("SELECT count(*) FROM pre_invoice WHERE remove = 1").toInt(), 1);
}

} // namespace
