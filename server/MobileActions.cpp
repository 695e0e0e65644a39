/*
 * Handles codes sent to a mobile number, for two uses: proving the number of a logged-in owner,
 * and logging in by number. Each use has a step that issues a code and a step that checks it, and
 * both steps must give VerificationCodes the same scope and number. A right code marks the shop's
 * number valid in the first use and yields app passwords in the second.
 */
#include "MobileActions.h"

#include "VerificationCodes.h"

namespace refserver {

namespace {

const char* const kSent = "کد تایید به شماره موبایل ارسال شد.";
const char* const kAlreadySent = "کد تایید قبلا ارسال شده است. لطفا همان کد را وارد کنید.";
const char* const kTooMany = "تعداد درخواست کد تایید بیش از حد مجاز است. لطفا ساعتی بعد دوباره تلاش کنید.";
const char* const kWrongCode = "کد تایید اشتباه است.";
const char* const kNoCode = "کد تایید معتبر نیست. لطفا کد جدید دریافت کنید.";
const char* const kNoNumber = "شماره موبایل معتبری برای حساب کاربری ثبت نشده است.";
const char* const kVerified = "شماره موبایل تایید شده است.";

// A code's answer to the app: the remaining seconds and what to tell the user.
Json issuedReply(const VerificationCodes::Issued& issued)
{
    // A capped request is answered first, with 0 seconds, whatever issued.remaining holds.
    if (issued.capped)
        return {{"remaining", 0}, {"message", kTooMany}};
    return {{"remaining", issued.remaining}, {"message", issued.fresh ? kSent : kAlreadySent}};
}

Json checkFailure(VerificationCodes::Check check)
{
    // Every result but Wrong turns into the no-code message, so callers must deal with Right
    // before calling this.
    return {{"result", "error"}, {"message", check == VerificationCodes::Check::Wrong ? kWrongCode : kNoCode}};
}

} // namespace

MobileActions::MobileActions(ServerContext& context)
    : context_(context)
{
}

void MobileActions::addTo(ActionRouter& router)
{
    router.account(path, "getMobileNumAddCode", "userName", [this](ActionCall& call) { return getMobileNumAddCode(call); });
    router.account(path, "checkCode", "userName", [this](ActionCall& call) { return checkCode(call); });
    // The login page sends the credentials of whichever account the device has logged in
    // (if any): they are not this request's business.
    router.open(path, "sendVerifyCodeToMobile", [this](ActionCall& call) { return sendVerifyCodeToMobile(call); });
    router.open(path, "sendCodeToServerForCheck", [this](ActionCall& call) { return sendCodeToServerForCheck(call); });
}

ActionReply MobileActions::getMobileNumAddCode(const ActionCall& call)
{
    const Caller& caller = call.account();
    if (caller.user.isStaff)
        return ActionReply::text("error");
    const std::string& mobile = caller.shop.mobile;
    // Starts as the full answer for a number that is already valid or unusable: no wait and a null
    // message.
    Json reply = {{"mobile", mobile}, {"mobile_valid", int(caller.shop.mobileValid)}, {"remaining", 0}, {"message", nullptr}};
    if (caller.shop.mobileValid || !VerificationCodes::isMobileNumber(mobile))
        return ActionReply::json(reply);
    // Overwrites just remaining and message; the mobile and mobile_valid set above stay in the
    // reply.
    reply.update(issuedReply(context_.codes.issue(VerificationCodes::verify(caller.user.id), mobile, call.remoteAddr)));
    return ActionReply::json(reply);
}

ActionReply MobileActions::checkCode(const ActionCall& call)
{
    const Caller& caller = call.account();
    if (caller.user.isStaff)
        return ActionReply::text("error");
    // A number already valid is refused before the code is looked at.
    if (caller.shop.mobileValid)
        return ActionReply::json({{"result", "error"}, {"message", kVerified}});
    if (!VerificationCodes::isMobileNumber(caller.shop.mobile))
        return ActionReply::json({{"result", "error"}, {"message", kNoNumber}});
    // Takes the same user scope and stored number that getMobileNumAddCode gave to issue; the
    // number comes from the account, not from the form.
    const VerificationCodes::Check check =
        context_.codes.check(VerificationCodes::verify(caller.user.id), caller.shop.mobile, call.field("code"));
    if (check != VerificationCodes::Check::Right)
        return ActionReply::json(checkFailure(check));
    context_.accounts.setMobileValid(caller.shop.id, true);
    return ActionReply::json({{"result", "successful"}, {"message", ""}});
}

ActionReply MobileActions::sendVerifyCodeToMobile(const ActionCall& call)
{
    const std::string mobile = call.field("mobile");
    if (!VerificationCodes::isMobileNumber(mobile))
        return ActionReply::text("error");
    // The login scope takes no user id: this route has no account, just the number from the form.
    return ActionReply::json(issuedReply(context_.codes.issue(VerificationCodes::login(), mobile, call.remoteAddr)));
}

ActionReply MobileActions::sendCodeToServerForCheck(const ActionCall& call)
{
    const std::string mobile = call.field("mobile");
    if (!VerificationCodes::isMobileNumber(mobile))
        return ActionReply::text("error");
    const VerificationCodes::Check check = context_.codes.check(VerificationCodes::login(), mobile, call.field("code"));
    if (check != VerificationCodes::Check::Right) {
        // A failed check carries an empty accounts array too, so the reply has the same members as
        // a successful one.
        Json reply = checkFailure(check);
        reply["accounts"] = Json::array();
        return ActionReply::json(reply);
    }
    // A right code with no owner for the number still answers successful, with an empty array; two
    // owners give two entries, each with an app password created by this call.
    Json accounts = Json::array();
    for (const UserRecord& owner : context_.accounts.ownersWithVerifiedMobile(mobile))
        accounts.push_back({{"user_name", owner.userName}, {"pass", context_.accounts.createAppPassword(owner.id)}});
    return ActionReply::json({{"result", "successful"}, {"message", ""}, {"accounts", accounts}});
}

} // namespace refserver
