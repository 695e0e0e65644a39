/*
 * Renders icons built by the MyIcons functions and checks that they are visible, drawn in the
 * colour passed in and available at the expected size. The test keeps a table of name, icon and
 * edge length, and one loop runs the same three checks on its rows. drawnIn does the pixel work by
 * turning an icon into an image and comparing its nearly opaque pixels with the colour. The name
 * serves only to tell in a failure message which row broke.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "kit/MyIcons.h"

namespace {
// True when some pixel of the icon is drawn, and every drawn pixel has the given hue.
bool drawnIn(const QIcon& icon, int size, const QColor& color)
{
    // On a display with a device pixel ratio above 1 the pixmap can hold more than size x size
    // pixels, so the loops run over the image's own width and height. An empty image skips them
    // and gives false.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            // Soft edge pixels are skipped because their colour is unreliable: in a premultiplied
            // pixmap, red 200 at alpha 2 is stored as 2 and comes back as 2 * 255 / 2 = 255, which
            // is 55 off.
            if (px.alpha() < 200)
                continue;
            any = true;
            // The tolerance of 8 absorbs rounding: for (200, 0, 0), red from 192 to 208 and green
            // and blue up to 8 pass. One pixel outside fails the whole icon.
            if (qAbs(px.red() - color.red()) > 8 || qAbs(px.green() - color.green()) > 8
                || qAbs(px.blue() - color.blue()) > 8)
                return false;
        }
    }
    return any;
}
} // namespace

TEST(MyIcons, EveryIconIsDrawnInTheGivenColourAtItsSize)
{
    // A glyph left in another colour misses this red clearly: black by 200 in the red channel,
    // white by 255 in the green.
    const QColor red(200, 0, 0);
    // Rows that pass no size, such as file or menu, pin the function's default size; in the others
    // the number repeats the argument. tasviye is tried both ways, with its default of 16 and with
    // 30 given through its options.
    const std::tuple<const char*, QIcon, int> cases[] = {
        {"file", MyIcons::file(red), 18},
        {"mande_hesab", MyIcons::mande_hesab(red), 14},
        {"info", MyIcons::info(red), 18},
        {"barcode", MyIcons::barcode(red), 18},
        {"sale_tag", MyIcons::sale_tag(red), 18},
        {"product_code", MyIcons::product_code(red), 18},
        {"sort19", MyIcons::sort19(red), 16},
        {"sort91", MyIcons::sort91(red), 16},
        {"tasviye", MyIcons::tasviye(red), 16},
        {"tasviye 30", MyIcons::tasviye(red, {.size = 30}), 30},
        {"palette", MyIcons::palette(red, 15), 15},
        {"copy", MyIcons::copy(red, 20), 20},
        {"numbers", MyIcons::numbers(red, 20), 20},
        {"chevron_up", MyIcons::chevron_up(red, 30), 30},
        {"chevron_down", MyIcons::chevron_down(red, 30), 30},
        {"calendar", MyIcons::calendar(red, 18), 18},
        {"search", MyIcons::search(red, 20), 20},
        {"search_off", MyIcons::search_off(red, 20), 20},
        {"menu", MyIcons::menu(red), 24},
        {"edit", MyIcons::edit(red), 24},
        {"save", MyIcons::save(red), 24},
        {"camera", MyIcons::camera(red, 40), 40},
        {"add_photo", MyIcons::add_photo(red, 24), 24},
        {"exit", MyIcons::exit(red, 15), 15},
        {"add", MyIcons::add(red, 16), 16},
        {"cloud_done", MyIcons::cloud_done(red, 16), 16},
        {"cloud_sync", MyIcons::cloud_sync(red, 16), 16},
        {"remove", MyIcons::remove(red, 20), 20},
        {"emoji", MyIcons::emoji(red, 20), 20},
        {"print", MyIcons::print(red, 18), 18},
        {"tool_case", MyIcons::tool_case(red, 20), 20},
        {"variant", MyIcons::variant(red, 20), 20},
        {"receipt", MyIcons::receipt(red, 20), 20},
        {"arrow_left", MyIcons::arrow_left(red, 20), 20},
        {"add_box", MyIcons::add_box(red, 20), 20},
        {"check_box_blank", MyIcons::check_box_blank(red, 20), 20},
        {"box", MyIcons::box(red, 20), 20},
        {"filter", MyIcons::filter(red, 20), 20},
        {"sort_by_alpha", MyIcons::sort_by_alpha(red, 20), 20},
        {"sms", MyIcons::sms(red, 18), 18},
        {"mobile", MyIcons::mobile(red, 20), 20},
        {"personAdd", MyIcons::personAdd(red, 20), 20},
        {"lock", MyIcons::lock(red, 20), 20},
        {"phone", MyIcons::phone(red, 20), 20},
        {"devices", MyIcons::devices(red, 20), 20},
        {"verified", MyIcons::verified(red, 20), 20},
        {"people", MyIcons::people(red, 20), 20},
        {"list", MyIcons::list(red, 15), 15},
        {"sort", MyIcons::sort(red, 18), 18},
        {"excelFile", MyIcons::excelFile(red, 18), 18},
        {"pdfFile", MyIcons::pdfFile(red, 18), 18},
        {"visibility", MyIcons::visibility(red, 18), 18},
        {"help", MyIcons::help(red, 20), 20},
        {"settings", MyIcons::settings(red, 20), 20},
        {"headset", MyIcons::headset(red, 20), 20},
        {"sun", MyIcons::sun(red, 20), 20},
        {"moon", MyIcons::moon(red, 20), 20},
        {"update", MyIcons::update(red, 20), 20},
        {"heart", MyIcons::heart(red, 20), 20},
        {"payments", MyIcons::payments(red, 20), 20},
        {"table", MyIcons::table(red, 20), 20},
        {"video", MyIcons::video(red, 20), 20},
        {"forum", MyIcons::forum(red, 20), 20},
        {"link", MyIcons::link(red, 20), 20},
        {"web", MyIcons::web(red, 20), 20},
        {"chat", MyIcons::chat(red, 20), 20},
        {"send", MyIcons::send(red, 20), 20},
        {"photo_square", MyIcons::photo_square(red, 20), 20},
        {"swap", MyIcons::swap(red, 20), 20},
        {"location", MyIcons::location(red, 20), 20},
        {"map", MyIcons::map(red, 20), 20},
        {"emoji", MyIcons::emoji(red, 20), 20},
        {"open_in_new", MyIcons::open_in_new(red, 20), 20},
        {"wallet", MyIcons::wallet(red, 20), 20},
        {"show_chart", MyIcons::show_chart(red, 20), 20},
        {"notifications", MyIcons::notifications(red, 20), 20},
        {"published_with_changes", MyIcons::published_with_changes(red, 20), 20},
        {"currency_exchange", MyIcons::currency_exchange(red, 20), 20},
        {"compress", MyIcons::compress(red, 20), 20},
        {"table_rows", MyIcons::table_rows(red, 20), 20},
        {"shopping_cart_checkout", MyIcons::shopping_cart_checkout(red, 20), 20},
        {"add_shopping_cart", MyIcons::add_shopping_cart(red, 20), 20},
        {"payment", MyIcons::payment(red, 20), 20},
        {"remove_shopping_cart", MyIcons::remove_shopping_cart(red, 20), 20},
        {"attach_money", MyIcons::attach_money(red, 20), 20},
        {"percent", MyIcons::percent(red, 20), 20},
    };
    for (const auto& [name, icon, size] : cases) {
        // This has to be an ASSERT: a null icon has no available sizes, and first() must not be
        // called on an empty list.
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_EQ(icon.availableSizes().first(), QSize(size, size)) << name;
        EXPECT_TRUE(drawnIn(icon, size, red)) << name;
    }
}
