/*
 * Checks how access rights are stored and how they decide whether a user may touch a given row.
 * The fixture logs in as staff with every right denied and writes three sales under different user
 * names; the tests then vary the staff flag, the stored levels and the row asked about. Levels
 * reach the preferences one at a time through setValue or together through the server's JSON, and
 * getValue and isDeny judge by them. Level 0 gives nothing, 1 gives the user's own rows and 2
 * gives everyone's, while owners and staff with the admin right pass whatever is stored.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Access.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

namespace {

// A staff member "testuser" on an account whose rows were written by several people.
class AccessTest : public AccountFixture {
protected:
    // The base set-up runs first because the rights and the sales are written into the account it
    // prepares. The rights are cleared so that each test starts from level 0.
    void SetUp() override
    {
        AccountFixture::SetUp();
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        ownSale = sale(QStringLiteral("testuser"));
        ownerSale = sale(QStringLiteral("owner"));
        otherStaffSale = sale(QStringLiteral("testuser2"));
    }

    // Writes a sale whose only given column is the writer's name, since that is what level 1
    // compares. EXPECT is used because the ASSERT macros cannot stand in a function that returns a
    // value.
    static qint64 sale(const QString& insertedBy)
    {
        const qint64 id = DB::insert(QStringLiteral("buy_sell"), {{QStringLiteral("insert_by_user"), insertedBy}}, false);
        EXPECT_GT(id, 0) << DB::lastError().toStdString();
        return id;
    }

    // Reads the level as it lies in the preferences. Access::getValue would hide it for owners and
    // admins, for whom it answers 2.
    static std::optional<qint64> stored(const QString& right)
    {
        return MyPreferences::getPrefrences().getInt(right);
    }

    // The case table names a row by its kind, and rowId turns that into the identifier the
    // database gave it. Missing leaves the switch and gets an identifier that belongs to none of
    // the three sales.
    enum class Row { Own, Owner, OtherStaff, Missing };
    qint64 rowId(Row row) const
    {
        switch (row) {
        case Row::Own: return ownSale;
        case Row::Owner: return ownerSale;
        case Row::OtherStaff: return otherStaffSale;
        case Row::Missing: break;
        }
        return missingSale;
    }

    qint64 ownSale = 0;
    qint64 ownerSale = 0;
    qint64 otherStaffSale = 0;
    static constexpr qint64 missingSale = 987654321;
};

} // namespace

TEST_F(AccessTest, RightsListHasEveryRightOnceInStoredOrder)
{
    const QStringList& rights = Access::rights();
    ASSERT_EQ(rights.size(), 65);
    // removeDuplicates returns how many entries it took out, so 0 means no name occurs twice. It
    // works on a copy because the list itself is const.
    EXPECT_EQ(QStringList(rights).removeDuplicates(), 0);
    EXPECT_EQ(rights.first(), u"admin");
    EXPECT_EQ(rights.mid(40, 2), (QStringList{"view_report_part", "view_order"}));
    EXPECT_EQ(rights.last(), u"catalog");
    // The table is not always the word after the underscore: view_inventory leads to product and
    // edit_order to orderr. A right to add has no existing row to look up, so its table name is
    // empty.
    EXPECT_EQ(Access::tableOf(QStringLiteral("view_inventory")), u"product");
    EXPECT_EQ(Access::tableOf(QStringLiteral("edit_order")), u"orderr");
    EXPECT_EQ(Access::tableOf(QStringLiteral("add_sell")), QString());
}

TEST_F(AccessTest, DenyTable)
{
    struct Case {
        const char* label;
        bool staff;
        int admin;
        const char* right;
        std::optional<int> level;   // nothing: never stored
        Row row;
        bool denied;
    };
    // Level 1 looks at the row's writer only for rights that have a table. The add and report
    // rights pass at level 1 even with an identifier that does not exist, while sms is denied at
    // level 1 even for an own row.
    const Case cases[] = {
        {"owner ignores stored zeros", false, 0, "edit_sell", 0, Row::Owner, false},
        {"staff admin passes", true, 1, "edit_sell", 0, Row::Owner, false},
        {"level 0 refuses even own rows", true, 0, "edit_sell", 0, Row::Own, true},
        {"level 1 own row", true, 0, "edit_sell", 1, Row::Own, false},
        {"level 1 owner's row", true, 0, "edit_sell", 1, Row::Owner, true},
        {"level 1 other staff's row", true, 0, "edit_sell", 1, Row::OtherStaff, true},
        {"level 1 missing row", true, 0, "edit_sell", 1, Row::Missing, true},
        {"level 1 view own row", true, 0, "view_buy", 1, Row::Own, false},
        {"level 2 anyone's row", true, 0, "edit_sell", 2, Row::Owner, false},
        {"level 1 add right, any id", true, 0, "add_sell", 1, Row::Missing, false},
        {"level 1 reports section", true, 0, "view_report_part", 1, Row::Missing, false},
        {"level 1 yes/no right has no row to own", true, 0, "sms", 1, Row::Own, true},
        {"missing key reads as none", true, 0, "edit_sell", std::nullopt, Row::Own, true},
    };
    for (const Case& c : cases) {
        Login::setLogAsMarketer(c.staff);
        // Levels set by the previous case must not carry over into this one.
        Access::setAllPermitonsDeny();
        Access::setValue(QStringLiteral("admin"), c.admin);
        const QString right = QString::fromLatin1(c.right);
        // Passing nothing to setValue would leave the 0 from the reset in place. Text that is no
        // number is stored instead, so that the preferences hold no readable level for this right.
        if (c.level)
            Access::setValue(right, *c.level);
        else
            MyPreferences::getPrefrences().setString(right, QStringLiteral("not a number"));
        const qint64 id = rowId(c.row);
        EXPECT_EQ(Access::isDeny(right, id), c.denied) << c.label;
    }
}

TEST_F(AccessTest, ValuesAndYesNoRights)
{
    Login::setLogAsMarketer(false);
    // The fixture stored 0 for these rights, so the 2 comes from being the owner and not from the
    // preferences.
    for (const QString& right : Access::rights())
        EXPECT_EQ(Access::getValue(right), 2) << right.toStdString();
    EXPECT_TRUE(Access::isAdmin() && Access::isSMS() && Access::isAPI() && Access::isONLINE_SHOP());

    Login::setLogAsMarketer(true);
    // The rights are joined with || here so that a single one being true fails the check; the
    // owner's check above uses && because there all must be true.
    EXPECT_FALSE(Access::isAdmin() || Access::isSMS() || Access::isAPI() || Access::isONLINE_SHOP());
    Access::setValue(QStringLiteral("sms"), 1);
    Access::setValue(QStringLiteral("view_sell"), 1);
    Access::setValue(QStringLiteral("view_buy"), std::nullopt);  // nothing: leaves it as it was
    EXPECT_TRUE(Access::isSMS());
    EXPECT_FALSE(Access::isAPI());
    EXPECT_EQ(Access::getValue(QStringLiteral("view_sell")), 1);
    EXPECT_EQ(Access::getValue(QStringLiteral("view_buy")), 0);

    // The admin right alone opens the others: edit_cost was never raised from 0 and still reads 2.
    Access::setValue(QStringLiteral("admin"), 1);
    EXPECT_TRUE(Access::isAdmin() && Access::isAPI() && Access::isONLINE_SHOP());
    EXPECT_EQ(Access::getValue(QStringLiteral("edit_cost")), 2);
}

TEST_F(AccessTest, RightsFromTheServersJson)
{
    // Stored beforehand so that the reset of a right absent from the JSON can be seen.
    Access::setValue(QStringLiteral("view_order"), 2);
    Access::prosesOnPermitionsJson(QStringLiteral(R"({"admin":0,"sms":1,"view_sell":2,"edit_sell":1,"api":null})"));
    EXPECT_EQ(stored(QStringLiteral("view_order")), 0);   // absent: back to none
    EXPECT_EQ(stored(QStringLiteral("sms")), 1);
    EXPECT_EQ(stored(QStringLiteral("api")), 0);
    EXPECT_EQ(Access::getValue(QStringLiteral("view_sell")), 2);
    EXPECT_EQ(Access::getValue(QStringLiteral("edit_sell")), 1);

    // Not JSON: nothing changes.
    Access::prosesOnPermitionsJson(QStringLiteral("{broken"));
    EXPECT_EQ(stored(QStringLiteral("view_sell")), 2);
    // JSON but not an object: every right is none.
    Access::prosesOnPermitionsJson(QStringLiteral("[1,2]"));
    EXPECT_EQ(stored(QStringLiteral("view_sell")), 0);
    EXPECT_EQ(stored(QStringLiteral("sms")), 0);

    // A value that is not a whole number stops there: earlier rights keep theirs, later stay none.
    Access::prosesOnPermitionsJson(QStringLiteral(R"({"api":1,"online_shop":"1","sms":1,"add_person":1})"));
    // Entries are taken in the order of the JSON text. add_person is second in the list that
    // permitionsJson writes, yet it stays 0 here because it stands after the bad online_shop
    // value.
    EXPECT_EQ(stored(QStringLiteral("api")), 1);
    EXPECT_EQ(stored(QStringLiteral("online_shop")), 0);
    EXPECT_EQ(stored(QStringLiteral("sms")), 0);
    EXPECT_EQ(stored(QStringLiteral("add_person")), 0);
    // The stop comes at the first entry, and api falls from 1 to 0, which shows that the old
    // levels are cleared before the new ones are read.
    Access::prosesOnPermitionsJson(QStringLiteral(R"({"admin":1.5,"api":1})"));
    EXPECT_EQ(stored(QStringLiteral("admin")), 0);
    EXPECT_EQ(stored(QStringLiteral("api")), 0);

    // Whole numbers past int do not wrap round into a level that opens the rows.
    Access::prosesOnPermitionsJson(QStringLiteral(R"({"view_sell":4294967298})"));
    // 4294967298 is 2^32 + 2, so keeping only its low 32 bits would give 2, the level that opens
    // everyone's rows.
    EXPECT_EQ(stored(QStringLiteral("view_sell")), 4294967298);
    EXPECT_NE(Access::getValue(QStringLiteral("view_sell")), 2);
    EXPECT_TRUE(Access::isDeny(QStringLiteral("view_sell"), ownerSale));
}

TEST_F(AccessTest, StoredJsonFormRoundTrips)
{
    const QString json = Access::permitionsJson({{QStringLiteral("admin"), 1}, {QStringLiteral("view_order"), 2}});
    // Rights that were not passed in are written as 0, in the fixed order and without spaces.
    EXPECT_TRUE(json.startsWith(u"{\"admin\":1,\"add_person\":0,\"add_sell\":0,"));
    EXPECT_TRUE(json.contains(u"\"view_order\":2,\"edit_person\":0"));
    EXPECT_TRUE(json.endsWith(u"\"api\":0,\"catalog\":0}"));
    EXPECT_FALSE(json.contains(u' '));
    // Neither the names nor the numbers contain a colon, so counting colons counts the entries.
    EXPECT_EQ(json.count(u':'), 65);

    Access::prosesOnPermitionsJson(json);
    EXPECT_EQ(stored(QStringLiteral("admin")), 1);
    EXPECT_EQ(stored(QStringLiteral("view_order")), 2);
}

TEST_F(AccessTest, NoPermissionPopupSaysTheSectionIsRestricted)
{
    TestWindow window;
    Access::noPermissionPopup();
    TestWindow::settle();
    // The popup is found by the texts the user sees, so new wording there must be repeated here.
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("توجه")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("دسترسی به این بخش محدود میباشد.")));
    EXPECT_TRUE(DialogHelpers::press(QStringLiteral("باشه")));
}
