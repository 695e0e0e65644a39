/*
 * Checks whose name and phone a printed sale shows as its seller when the owner or a staff member
 * entered it. The fixture logs the owner in, seeds one staff account on the test server and stores
 * the shop's own name and phone. A test then seeds a sale for a user name, opens the print model,
 * waits for it and reads the seller. The shop's settings are the fallback, and a usable
 * getMarketerName reply replaces them field by field.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestHooks.h"
#include "data/Settings.h"
#include "kit/Waiting.h"
#include "net/ServerActions.h"
#include "pages/print/InvoicePrintModel.h"
#include "support/AccountPageFixture.h"
#include "support/AwaitFuture.h"
#include "support/InvoiceSeed.h"

namespace {

// A sale entered by a staff member, printed by the shop's owner with the staff member's
// name asked for.
class InvoicePrintMarketerTest : public AccountPageFixture {
protected:
    void SetUp() override
    {
        AccountPageFixture::SetUp();
        owner_ = logInOwner(QStringLiteral("print_owner"));
        server().hooks().seedStaff(owner_.userName.toStdString(), {.userName = "print_staff",
                                                                    .password = "print_staff-pass",
                                                                    .name = "کارمند فروش",
                                                                    .phone = "0912 000 3333"});
        // The shop's phone is stored with spaces while the tests expect 0215551234, so they also
        // cover the clean-up of a phone on its way to the document.
        for (const auto& [key, value] : {std::pair{"show_marketer_name", "true"}, {"seller_name", "فروشگاه من"},
                                         {"seller_phone", "021 555 1234"}})
            Settings::setString(QString::fromUtf8(key), QString::fromUtf8(value), {.sendServer = false});
    }

    // The seller is filled in by the time ready() finishes, so the wait must come before the read.
    // It is returned by value because the model ends with this function.
    static InvoicePrintDocument::Party sellerOfSaleBy(const QString& userName)
    {
        const qint64 id = InvoiceSeed::sale({{"insert_by_user", userName}});
        InvoicePrintModel model({.buySellId = id});
        awaitFuture(model.ready());
        return model.document.seller;
    }

    // The reply is forced for a single request, so it cannot leak into the next case of the loop.
    void force(int status, const std::string& body)
    {
        server().hooks().force({.path = ServerActions::actionsPath.toStdString(),
                                .action = "getMarketerName",
                                .status = status,
                                .body = body,
                                .times = 1});
    }

    RefServer::Account owner_;
};

TEST_F(InvoicePrintMarketerTest, NoRequestForTheOwnersOwnSale)
{
    const InvoicePrintDocument::Party seller = sellerOfSaleBy(owner_.userName);
    EXPECT_EQ(seller.name, "فروشگاه من");
    EXPECT_EQ(seller.phone, "0215551234");
    EXPECT_FALSE(sawRequest("getMarketerName"));
}

TEST_F(InvoicePrintMarketerTest, TheServersAnswerDecidesTheSeller)
{
    struct Case {
        const char* label;
        int status;       // 0: the server's own reply
        std::string body;
        QString name;
        QString phone;
    };
    // A null phone falls back alone: the second case keeps the replied name beside the shop's
    // phone. A 500 drops the whole reply, even though its body is well formed.
    const Case cases[] = {
        {"the staff member's name and phone", 0, {}, "کارمند فروش", "09120003333"},
        {"a name without a phone", 200, R"({"marketer_name":"فروشنده","marketer_phone":null})", "فروشنده", "0215551234"},
        {"another status", 500, R"({"marketer_name":"فروشنده","marketer_phone":"0999"})", "فروشگاه من", "0215551234"},
        {"a body that is no JSON object", 200, "ok", "فروشگاه من", "0215551234"},
    };
    for (const Case& c : cases) {
        if (c.status != 0)
            force(c.status, c.body);
        const InvoicePrintDocument::Party seller = sellerOfSaleBy(QStringLiteral("print_staff"));
        EXPECT_EQ(seller.name, c.name) << c.label;
        EXPECT_EQ(seller.phone, c.phone) << c.label;
        // The request has to name the staff member as the marketer and the logged-in owner as the
        // user; swapping the two would fail here.
        EXPECT_EQ(lastField("getMarketerName", "marketerUserName"), QStringLiteral("print_staff")) << c.label;
        EXPECT_EQ(lastField("getMarketerName", "username"), owner_.userName) << c.label;
        // No waiting overlay may be left on screen, after a failed reply as well as a good one.
        EXPECT_EQ(Waiting::shared().overlay(), nullptr) << c.label;
    }
}

} // namespace
