/*
 * Checks how a pre-invoice form and its lines are stored, edited and refused. PreInvoiceSave
 * writes the form as one row whose content column holds the lines as ListStruct's JSON text, and
 * the tests read it back through PreInvoice and ListStruct::decode. An update replaces the stored
 * lines unless keepStored is set. Refusals are provoked by a line that cannot be written as JSON
 * and by triggers that abort the write, and both have to leave the table as it was.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/DB.h"
#include "data/invoice/PreInvoiceSave.h"
#include "support/AccountFixture.h"

namespace {

std::shared_ptr<ListStruct> line(const QString& name, double fee)
{
    auto made = ListStruct::make();
    made->name = name;
    made->fee = fee;
    made->count = 1;
    return made;
}

PreInvoice_i walkIn()
{
    return {.SUM = 1500, .HAVE_TAX = true, .NAME = QStringLiteral("رهگذر"), .PHONE = QStringLiteral("0912"),
            .ADDRESS = QStringLiteral("تهران"), .INFO = QStringLiteral("یادداشت"), .DATE_TIME = QStringLiteral("1403/01/05 - 09:05:00")};
}

qint64 preInvoices()
{
    return DB::value("SELECT COUNT(*) FROM pre_invoice").toLongLong();
}

using PreInvoiceSaveTest = AccountFixture;

TEST_F(PreInvoiceSaveTest, TheFormLandsWithItsLinesAsText)
{
    const SaveResult saved = PreInvoiceSave::insert(walkIn(), {.rows = {line(QStringLiteral("پیراهن"), 1500)}});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    const PreInvoice_i stored = PreInvoice::getInstance(saved.id);
    EXPECT_EQ(stored.NAME, "رهگذر");
    EXPECT_EQ(stored.PHONE, "0912");
    EXPECT_EQ(stored.ADDRESS, "تهران");
    EXPECT_EQ(stored.INFO, "یادداشت");
    EXPECT_EQ(stored.DATE_TIME, "1403/01/05 - 09:05:00");
    EXPECT_DOUBLE_EQ(stored.SUM, 1500);
    EXPECT_TRUE(stored.HAVE_TAX);
    const ListDecoded lines = ListStruct::decode(stored.CONTENT);
    ASSERT_EQ(lines.rows.size(), 1);
    EXPECT_EQ(lines.rows.first()->name, "پیراهن");

    // An edit for a person; lines that could not be read stay as stored when none are given.
    DB::exec("UPDATE pre_invoice SET content = '[{broken' WHERE pre_invoice_id = ?", {saved.id});
    // NAME, PHONE and the other members not given here are empty, and the update writes them as
    // such: the walk-in's name is gone once the form belongs to person 7.
    PreInvoice_i edited{.ID = saved.id, .SUM = 0, .PERSON_ID = 7, .DATE_TIME = QStringLiteral("1403/02/01 - 10:00:00")};
    // The stored text is broken on purpose. With keepStored it has to survive unchanged, so the
    // update can neither parse it nor write it anew. The second update gives no lines and no
    // keepStored, which replaces the text with an empty list.
    ASSERT_TRUE(PreInvoiceSave::update(edited, {.keepStored = true}).ok());
    EXPECT_EQ(PreInvoice::getContent(saved.id), "[{broken");
    EXPECT_EQ(PreInvoice::getPersonId(saved.id), 7);
    EXPECT_EQ(PreInvoice::getInstance(saved.id).NAME, "");
    ASSERT_TRUE(PreInvoiceSave::update(edited, {}).ok());
    EXPECT_EQ(PreInvoice::getContent(saved.id), "[]");
    EXPECT_EQ(preInvoices(), 1);
}

TEST_F(PreInvoiceSaveTest, RefusalsWriteNothing)
{
    // Has to be stored before the triggers below exist, since they refuse further inserts.
    const qint64 existing = PreInvoiceSave::insert(walkIn(), {}).id;
    PreInvoice_i edited = walkIn();
    edited.ID = existing;
    edited.NAME = QStringLiteral("تازه");

    struct Case {
        PreInvoiceLines lines;
        const char* title;
        const char* text;
    };
    // Infinity has no JSON form, so these lines cannot be turned into text.
    const PreInvoiceLines unwritable{.rows = {line(QStringLiteral("بد"), std::numeric_limits<double>::infinity())}};
    const char* refusedText = "پیش فاکتور ذخیره نشد؛ عدد یکی از ردیفها نادرست است.";
    // With these triggers no write to the table can succeed. The unwritable lines still bring
    // their own message and not the general one, so they are found before the table is touched;
    // the empty list gets as far as the trigger.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse_insert BEFORE INSERT ON pre_invoice BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse_update BEFORE UPDATE ON pre_invoice BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (const Case& c : {Case{unwritable, "توجه", refusedText}, Case{{}, "خطا", "پیش فاکتور ذخیره نشد."}}) {
        for (const SaveResult& refused : {PreInvoiceSave::insert(walkIn(), c.lines), PreInvoiceSave::update(edited, c.lines)}) {
            EXPECT_EQ(refused.title, c.title);
            EXPECT_EQ(refused.text, c.text);
        }
    }
    EXPECT_EQ(preInvoices(), 1);
    EXPECT_EQ(PreInvoice::getInstance(existing).NAME, "رهگذر");
}

} // namespace
