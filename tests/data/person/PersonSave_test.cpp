/*
 * Saves persons through PersonSave, with and without an opening balance, which is stored as a
 * payment between the person and the business. An edit writes the form's fields and leaves the
 * totals alone. A refusal, or a failure while the payment is written, must leave no trace of the
 * person either.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/person/PersonSave.h"
#include "support/AccountFixture.h"

namespace {

qint64 count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toLongLong();
}

// Leaves ID at its default, which suits an insert; an edit has to set it.
Person_i form(const QString& name)
{
    return {.NAME = name, .PHONE = QStringLiteral("09120000000"), .PERSON_GROUP = QStringLiteral("2#1#"),
            .INFO = QStringLiteral("مشتری ثابت")};
}

using PersonSaveTest = AccountFixture;

TEST_F(PersonSaveTest, ANewPersonLandsWithItsOpeningBalanceOnTheRightSide)
{
    struct Case {
        PersonOpening opening;
        const char* payer;
        const char* receiver;
        const char* info;
    };
    // A debt of 1500 is booked as if the business had paid the person, and a credit of 700 as if
    // the person had paid the business.
    for (const Case& c : {Case{{.amount = 1500}, "-1", "person", "بدهی قبلی شخص"},
                          Case{{.amount = 700, .creditor = true}, "person", "-1", "طلب قبلی شخص"}}) {
        const SaveResult saved = PersonSave::insert(form(QStringLiteral("رضا")), c.opening);
        ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
        const Person_i stored = Person::getInstance(saved.id);
        EXPECT_EQ(stored.NAME, "رضا");
        EXPECT_EQ(stored.PHONE, "09120000000");
        EXPECT_EQ(stored.PERSON_GROUP, "2#1#");
        EXPECT_EQ(stored.INFO, "مشتری ثابت");
        // The new id is not known until the save, so the table says "person" and this puts in the
        // saved id; anything else stands for the business, -1. Comparing with a QString compares
        // the characters, not the pointers.
        const auto side = [&](const char* text) { return text == QStringLiteral("person") ? saved.id : -1; };
        EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive WHERE payer_id = ? AND receiver_id = ? AND amount = ? AND "
                        "info = ?",
                        {side(c.payer), side(c.receiver), DB::valueText(c.opening.amount), QString::fromUtf8(c.info)}),
                  1);
        // The opening payment makes the person's totals out of date, so the row must be flagged
        // for an update.
        EXPECT_EQ(count("SELECT must_update FROM person WHERE person_id = ?", {saved.id}), 1);
    }
}

TEST_F(PersonSaveTest, AnEditWritesTheFormAndKeepsTheTotals)
{
    const qint64 id = PersonSave::insert(form(QStringLiteral("رضا"))).id;
    // Sets a total that the form does not carry, so an edit that wrote the whole record would
    // reset it to 0.
    DB::exec("UPDATE person SET sell = '5000.0' WHERE person_id = ?", {id});
    Person_i edited = form(QStringLiteral("رضا احمدی"));
    edited.ID = id;
    ASSERT_TRUE(PersonSave::update(edited).ok());
    EXPECT_EQ(Person::getInstance(id).NAME, "رضا احمدی");
    EXPECT_EQ(Person::getInstance(id).SELL, 5000);
    // Neither an insert without an opening amount nor an edit may create a payment.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive"), 0);
}

TEST_F(PersonSaveTest, RefusalsWriteNothing)
{
    const qint64 existing = PersonSave::insert(form(QStringLiteral("قدیمی"))).id;
    const qint64 persons = count("SELECT COUNT(*) FROM person");

    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    Person_i edited = form(QStringLiteral("تازه"));
    edited.ID = existing;
    // Both saves run while the list is being built, under the staff login without rights.
    for (const SaveResult& refused : {PersonSave::insert(form(QStringLiteral("تازه"))), PersonSave::update(edited)}) {
        EXPECT_EQ(refused.title, "توجه");
        EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.");
    }
    Login::setLogAsMarketer(false);

    // A failure after the person's row: neither the person nor the opening payment stays.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON pay_recive BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The opening amount is essential: without it no payment is inserted, the trigger never fires
    // and the save would succeed.
    const SaveResult failed = PersonSave::insert(form(QStringLiteral("تازه")), {.amount = 100});
    EXPECT_EQ(failed.title, "خطا");
    EXPECT_EQ(count("SELECT COUNT(*) FROM person"), persons);
    EXPECT_EQ(Person::getInstance(existing).NAME, "قدیمی");
}

} // namespace
