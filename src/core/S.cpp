#include "core/S.h"

QString S::no()
{
    return QStringLiteral("نه");
}

QString S::yes()
{
    return QStringLiteral("بله");
}

QString S::ok()
{
    return QStringLiteral("باشه");
}

QString S::app_name()
{
    return QStringLiteral("Fendrel");
}

QString S::attention()
{
    return QStringLiteral("توجه");
}

QString S::error_try_again_later()
{
    return QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.");
}

QString S::error()
{
    return QStringLiteral("خطا");
}

QString S::draft_buy()
{
    return QStringLiteral("اطلاعات خرید از شما به شرح زیر خدمتتان ارسال میگردد.");
}

QString S::draft_debt()
{
    return QStringLiteral("مانده حساب کل شما به شرح زیر خدمتتان ارسال میگردد.");
}

QString S::contact_suport()
{
    return QStringLiteral("ارتباط با پشتیبان");
}

QString S::help_video()
{
    return QStringLiteral("راهنما - فیلم آموزشی");
}

QString S::settings()
{
    return QStringLiteral("تنظیمات");
}

QString S::add_other_account()
{
    return QStringLiteral("افزودن حساب کاربری دیگر");
}

QString S::signup()
{
    return QStringLiteral("ساخت حساب کاربری جدید");
}

QString S::login()
{
    return QStringLiteral("ورود به حساب کاربری");
}

QString S::user_account()
{
    return QStringLiteral("حساب کاربری");
}

QString S::system_doing_sync_prosecc()
{
    return QStringLiteral("اپلیکیشن در حال همگام سازی اطلاعات میباشد. لطفا بعد از اتمام این فرایند، مجدد اقدام نمایید.");
}

QString S::reciving_data()
{
    return QStringLiteral("در حال دریافت اطلاعات");
}

QString S::search()
{
    return QStringLiteral("جستجو");
}

QString S::phone_number()
{
    return QStringLiteral("شماره موبایل");
}

QString S::password()
{
    return QStringLiteral("کلمه عبور");
}

QString S::username()
{
    return QStringLiteral("نام کاربری");
}

QString S::store_name()
{
    return QStringLiteral("نام تولیدی");
}

QString S::server_error()
{
    return QStringLiteral("خطا در سرور. دوباره تلاش کنید");
}

QString S::user_name_or_pass_incorect()
{
    return QStringLiteral("نام کاربری یا کلمه عبور اشتباه است.");
}

QString S::app_vertion_old()
{
    return QStringLiteral("نسخه برنامه قدیمی میباشد. لطفا از نسخه جدید برنامه استفاده کنید.");
}

QString S::max_account_login()
{
    return QStringLiteral("حدنصاب ورود به حساب");
}

QString S::password_empty()
{
    return QStringLiteral("کلمه عبور خالی است.");
}

QString S::user_name_cant_space()
{
    return QStringLiteral("نام کاربری نمیتواند فاصله داشته باشد.");
}

QString S::user_name_empty()
{
    return QStringLiteral("نام کاربری نمیتواند خالی باشد.");
}

QString S::loged_befor()
{
    return QStringLiteral("قبلا با این حساب کاربری وارد شدهاید.");
}

QString S::not_sync()
{
    return QStringLiteral("پشتیبان گیری آنلاین انجام نشده است");
}

QString S::sync()
{
    return QStringLiteral("پشتیبان گیری آنلاین انجام شده است");
}

QString S::edit_by()
{
    return QStringLiteral("ویرایش توسط");
}

QString S::inn()
{
    return QStringLiteral("در");
}

QString S::add_by()
{
    return QStringLiteral("ثبت توسط");
}

QString S::back_count_large_then_buy()
{
    return QStringLiteral("تعداد برگشتی کالای # از تعداد خرید آن بیشتر میباشد. لطفا تعداد را تصحیح کرده و مجدد ذخیره نمایید.");
}

QString S::back_count_large_then_sell()
{
    return QStringLiteral("تعداد برگشتی کالای # از تعداد فروش آن بیشتر میباشد. لطفا تعداد را تصحیح کرده و مجدد ذخیره نمایید.");
}

QString S::person_is_request()
{
    return QStringLiteral("شخص طلبکار میباشد");
}

QString S::search_in_persons()
{
    return QStringLiteral("جستجو در اشخاص");
}

QString S::more_info()
{
    return QStringLiteral("اطلاعات بیشتر");
}

QString S::information()
{
    return QStringLiteral("اطلاعات تکمیلی");
}

QString S::sell_benefit()
{
    return QStringLiteral("سود فروش");
}

QString S::recived_cheque()
{
    return QStringLiteral("چک دریافتی");
}

QString S::payed_cheque()
{
    return QStringLiteral("چک پرداختی");
}

QString S::back_from_sell()
{
    return QStringLiteral("برگشت از فروش");
}

QString S::back_from_buy()
{
    return QStringLiteral("برگشت از خرید");
}

QString S::recive_sum()
{
    return QStringLiteral("مجموع دریافت از شخص");
}

QString S::pay_sum()
{
    return QStringLiteral("مجموع پرداخت به شخص");
}

QString S::sell_sum()
{
    return QStringLiteral("مجموع فروش به شخص");
}

QString S::transaction_summury()
{
    return QStringLiteral("خلاصه معاملات");
}

QString S::help()
{
    return QStringLiteral("راهنما");
}

QString S::view_account()
{
    return QStringLiteral("اطلاعات حساب کاربری");
}

QString S::draft_tracking_code()
{
    return QStringLiteral(
        "با تشکر از خرید شما\n"
        "مرسوله شما با کد رهگیری # ارسال شد.");
}

QString S::draft_recive()
{
    return QStringLiteral(
        "با تشکر از پرداخت شما\n"
        "اطلاعات پرداخت شما به شرح زیر خدمتتان ارسال میگردد.");
}

QString S::draft_pay()
{
    return QStringLiteral(
        "با تشکر از شما\n"
        "پرداختی به شما ثبت گردید.");
}

QString S::draft_sell()
{
    return QStringLiteral(
        "با تشکر از خرید شما\n"
        "اطلاعات خرید شما به شرح زیر خدمتتان ارسال میگردد.");
}

QString S::zero_data()
{
    return QStringLiteral(
        "در این قسمت میتوانید تمامی معاملات، چکها، هزینهها و … را حذف نمایید.\n"
        "ولی اشخاص، کالاها، حسابهای بانکی، صندوقها حذف نخواهند شد.\n"
        "\n"
        "\n"
        "برای مثال:\n"
        "موجودی تمام کالاها صفر خواهد شد.\n"
        "مانده حساب اشخاص صفر خواهد شد.\n"
        "موجودی حساب بانکی و صندوقها صفر خواهد شد.");
}

QString S::to_many_login_are_you_want_remove_other()
{
    return QStringLiteral(
        "تعداد دستگاههای متصل به حساب کاربری از حد مجاز بیشتر میباشد. \n"
        " برای ادامه میتوانید اتصال دستگاهها را از حساب کاربری قطع کنید، سپس وارد حساب کاربری شوید.برای قطع دسترسی مطمئن هستید؟");
}

QString S::now_can_please_login()
{
    return QStringLiteral(
        "عملیات با موفقیت انجام شد.\n"
        "برای ورود به حساب کاربری دوباره اقدام کنید.");
}

QString S::draft_desc()
{
    return QStringLiteral(
        "در این قسمت میتوانید متن پیش نویس بنویسید و ذخیره نمایید.\n"
        "بطور مثال میخواهید مانده حساب اشخاص را پیامک یا از طریق تلگرام برایشان ارسال کنید.\n"
        "یک متن مناسب را در قسمت زیر بنویسید و آنرا ذخیره نمایید.\n"
        "از این به بعد شما میتوانید متن نوشته شده را به راحتی برای مشتریان خود ارسال کنید.\n"
        "برای اینکار کافیست در صفحه مشتری در قسمت شماره همراه مشتری روی دکمه پیامک و یا دکمه اشتراک کلیک کنید.");
}

QString S::alert_input_price_zero()
{
    return QStringLiteral(
        "قیمت خرید کالا وارد نشده است. در این صورت سود با قیمت خرید صفر محاسبه خواهد شد.\n"
        "  در صورتی که با آگاهی از این مورد قیمت خرید را صفر وارد کرده اید این پیغام را نادیده بگیرید.\n"
        "  در غیر اینصورت قیمت خرید کالا را وارد کنید.\n"
        "  ");
}

QString S::change_product_price_group()
{
    return QStringLiteral(
        "    برای افزایش قیمت کالا بصورت یکجا از این بخش میتوانید استفاده کنید.\n"
        "    همچنین این امکان وجود دارد که برای بخشی از کالاها تغییرات قیمت را اعمال کنید.\n"
        "    قبل از ذخیره تغییرات، قیمت های جدید را از لیست کالاها بررسی کنید.\n"
        "    برای احتیاط قبل از اعمال تغییرات، فایل پشتیبان بگیرید.\n"
        "  ");
}

QString S::sms_panel_desc()
{
    return QStringLiteral(
        "این بخش مربوط به قالب های سامانه پیامکی میباشد.\n"
        "    (سامانه پیامکی برای ارسال پیامک انبوه میباشد. و با شمارهای مثل 30004757 ارسال میشود.)\n"
        "    بطور کلی از طریق سامانه پیامکی ۳ نوع پیامک قابل ارسال هست.\n"
        "۱. پیامک تایید خرید شخص\n"
        "۲. پیامک تایید پرداخت شخص\n"
        "۳. پیامک مانده حساب شخص\n"
        "    در قسمت زیر پیش نویس های مورد نظر را وارد کنید. و صبر کنید تا توسط همکاران ما بررسی و تایید شود.\n"
        "    توجه:\n"
        "* ابتدا شماره موبایل خود را در بخش حساب کاربری وارد کرده و تایید نمایید.\n"
        "* در بخش انتهای پیامک باید عنوان فروشگاه و شماره موبایل خود را وارد کنید. در غیر این صورت تایید نخواهد شد.\n"
        "* از قرار دادن اطلاعات حساب کاربری خود در اختیار سایر اشخاص خودداری کنید.");
}
