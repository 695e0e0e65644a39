/*
 * Registers three actions that answer from constants in the code: two give a JSON array and the
 * third gives one text looked up by key.
 */
#include "HelpContent.h"

#include <map>

namespace refserver {

void HelpContent::addTo(ActionRouter& router)
{
    // None of the three writes to the database, so they ask for Reader access in place of the
    // router's default.
    const auto reader = ActionRouter::Db::Reader;
    router.account(path, "faq", "username", [](ActionCall&) { return faq(); }, reader);
    router.account(path, "getEducationVideos", "username", [](ActionCall&) { return videos(); }, reader);
    router.account(path, "getContactUs", "username", [](ActionCall& call) { return contact(call); }, reader);
}

ActionReply HelpContent::faq()
{
    // Each entry is an object with a question, an answer and its tags. Answers may carry HTML line
    // breaks, and the tags hold search words in both Latin and Persian script.
    return ActionReply::json(Json::array({
        {{"question", "چگونه از اطلاعات خود پشتیبان بگیرم؟"},
         {"answer", "از منوی کناری وارد تنظیمات شوید و بخش فایل پشتیبان را باز کنید.<br>فایل پشتیبان را در جای امنی نگه دارید."},
         {"tags", "backup پشتیبان"}},
        {{"question", "چگونه کالاها را از فایل اکسل وارد کنم؟"},
         {"answer", "در تنظیمات، بخش فایل اکسل را باز کنید و فایل نمونه را پر کنید.<br>راهنمای کامل: https://www.fendrel.example/help/excel"},
         {"tags", "excel import اکسل"}},
        {{"question", "چگونه با پشتیبانی تماس بگیرم؟"},
         {"answer", "پیام خود را به support@fendrel.example بفرستید یا از صفحه ارتباط با پشتیبان استفاده کنید."},
         {"tags", "support پشتیبانی"}},
    }));
}

ActionReply HelpContent::videos()
{
    // The first link joins two addresses with "#", while the second holds one alone, so whatever
    // reads the list has to take both forms.
    return ActionReply::json(Json::array({
        {{"description", "آشنایی با برنامه"},
         {"link", "https://www.youtube.com/watch?v=fendrel-intro#https://www.aparat.com/v/fendrel-intro"}},
        {{"description", "ثبت اولین فاکتور فروش"}, {"link", "https://www.instagram.com/p/fendrel-first-sale"}},
    }));
}

ActionReply HelpContent::contact(const ActionCall& call)
{
    // Built once, on the first call, and only read after that, so requests on several threads can
    // share it.
    static const std::map<std::string, std::string> values = {
        {"whatsapp_number", "989120000000"},
        {"telegram_id", "fendrel_support"},
        {"telegram_channel", "fendrel_news"},
        {"instagram", "https://www.instagram.com/fendrel.app"},
        {"website", "https://www.fendrel.example"},
    };
    // Keys match exactly, case included: "website" is found and "Website" is not.
    const auto found = values.find(call.field("key"));
    return found == values.end() ? ActionReply::error(404) : ActionReply::text(found->second);
}

} // namespace refserver
