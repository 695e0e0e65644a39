/*
 * Pins down how the print template MyPaper becomes a page size, how it is written to and read from
 * JSON, and how it is kept as a row of the settings table. The first tests build templates in
 * memory with paper(), custom() and readOne(), and compare page sizes in points and exact JSON
 * text. Reading has three levels: fromJson() takes one object, decode() a list and read() a stored
 * row, and the tests collect the notes from each that tell what was corrected or why nothing was
 * read. The tests on MyPaperStore need the database and find rows by the identifier it gave them.
 */
#include <gtest/gtest.h>

#include "core/JsonText.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "kit/MyPaper.h"
#include "support/AccountFixture.h"
#include "support/QtPrint.h"

namespace {

// Points per millimetre: 72 points to the inch, 25.4 mm to the inch. An A4 width of 210 mm becomes
// about 595.28 points.
constexpr qreal kMm = 72 / 25.4;

// The default margins of 1 mm lie below the least margin of several paper types, so cases that
// leave them out show that least margin in the result.
MyPaper paper(const QString& type, qint64 oriation, QMarginsF marginsMm = {1, 1, 1, 1})
{
    MyPaper paper;
    paper.paper_type = type;
    paper.paper_oriation = oriation;
    paper.paper_left = marginsMm.left();
    paper.paper_top = marginsMm.top();
    paper.paper_right = marginsMm.right();
    paper.paper_bottom = marginsMm.bottom();
    return paper;
}

MyPaper custom(double width, double height, QMarginsF marginsMm)
{
    // The type "-1" makes the page take its size from paper_width and paper_height; the named
    // types ignore those two.
    MyPaper custom = paper(QStringLiteral("-1"), 1, marginsMm);
    custom.paper_width = width;
    custom.paper_height = height;
    return custom;
}

// Uses EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. On
// a failure the reading goes on with an empty node or a default template, so the test reports the
// error without dereferencing an empty optional.
MyPaper readOne(const QString& object)
{
    const std::optional<JsonNode> node = JsonText::parse(object);
    EXPECT_TRUE(node) << object.toStdString();
    const std::optional<MyPaper> paper = MyPaper::fromJson(node.value_or(JsonNode{}));
    EXPECT_TRUE(paper) << object.toStdString();
    return paper.value_or(MyPaper{});
}

} // namespace

TEST(MyPaper, PageFormatOfEveryTypeOrientationAndMargin)
{
    const qreal open = 0;  // an unbounded side
    struct Case {
        MyPaper paper;
        qreal width, height;  // mm
        QMarginsF margins;    // mm: left, top, right, bottom
    };
    // Margins are raised to a least value set by the paper type and larger ones are kept: A6 with
    // 15, 1, 1, 1 gives 15, 10, 10, 10, and 5cm with a top of 8 keeps the 8 while the others
    // become 5. A name not matched exactly, such as "Letter" or "a4", gives 297 by 210 in either
    // orientation. For a custom page a size of 0 leaves that side unbounded, and a margin of -2
    // becomes 0.
    const QList<Case> cases{
        {paper("A4", 2), 210, 297, {20, 20, 20, 20}},
        {paper("A4", 1), 297, 210, {20, 20, 20, 20}},
        {paper("A5", 1), 210, 148, {20, 20, 20, 20}},
        {paper("A5", 7), 148, 210, {20, 20, 20, 20}},
        {paper("A6", 2, {15, 1, 1, 1}), 105, 148, {15, 10, 10, 10}},
        {paper("8cm", 1), 72, open, {1, 1, 1, 1}},
        {paper("5cm", 2, {1, 2, 1, 1}), 57, open, {5, 5, 5, 5}},
        {paper("5cm", 2, {1, 8, 1, 1}), 57, open, {5, 8, 5, 5}},
        {paper("4cm", 1, {0, 0, 0, 0}), 40, open, {0, 0, 0, 0}},
        {paper("Letter", 2), 297, 210, {20, 20, 20, 20}},
        {paper("Letter", 1), 297, 210, {20, 20, 20, 20}},
        {paper("a4", 2), 297, 210, {20, 20, 20, 20}},
        {custom(50, 0, {3, 4, 5, 6}), 50, open, {3, 4, 5, 6}},
        {custom(0, 80, {-2, 0, 0, 0}), open, 80, {0, 0, 0, 0}},
        {custom(120, 60, {1, 1, 1, 1}), 120, 60, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const PageFormat format = c.paper.getPageFromat();
        const std::string what = (c.paper.paper_type + QStringLiteral(" %1").arg(c.paper.paper_oriation)).toStdString();
        EXPECT_EQ(format.boundedWidth(), c.width != open) << what;
        EXPECT_EQ(format.boundedHeight(), c.height != open) << what;
        // An unbounded side has no length worth comparing; the two checks above already cover it.
        if (c.width != open)
            EXPECT_NEAR(format.width, c.width * kMm, 1e-9) << what;
        if (c.height != open)
            EXPECT_NEAR(format.height, c.height * kMm, 1e-9) << what;
        EXPECT_NEAR(format.margins.left(), c.margins.left() * kMm, 1e-9) << what;
        EXPECT_NEAR(format.margins.top(), c.margins.top() * kMm, 1e-9) << what;
        EXPECT_NEAR(format.margins.right(), c.margins.right() * kMm, 1e-9) << what;
        EXPECT_NEAR(format.margins.bottom(), c.margins.bottom() * kMm, 1e-9) << what;
    }
}

TEST(MyPaper, DefaultTemplateJsonAndRoundTrip)
{
    // The exact text matters, since this is the stored form: flags are the strings "1" and "0",
    // lengths keep a decimal point even when whole, and orientation and repeat are plain integers.
    // The raw strings join into one line without breaks.
    EXPECT_EQ(MyPaper::encode({MyPaper{}}),
              R"([{"name":"","paper_type":"A4","paper_width":1.0,"paper_oriation":2,"paper_height":1.0,)"
              R"("paper_top":1.0,"paper_right":1.0,"paper_bottom":1.0,"paper_left":1.0,"lable_width":100.0,)"
              R"("lable_height":60.0,"lable_top":1.0,"lable_right":1.0,"lable_bottom":1.0,"lable_left":1.0,)"
              R"("repeat":1,"fix_title":"","barcode":"1","price":"1","date":"1","show_name":"1",)"
              R"("barcode_string":"1","border":"1"}])");

    // Each value strains the round trip somewhere: quotes, a backslash and a newline need
    // escaping, 1e-7 may be written with an exponent, and 33.333333333333336 survives only if
    // doubles are written at full precision.
    MyPaper odd;
    odd.id = 77;
    odd.name = QStringLiteral("لیبل \"کوچک\" \\ ۵۰");
    odd.fix_title = QStringLiteral("فروشگاه\nمرکزی");
    odd.paper_type = QStringLiteral("-1");
    odd.paper_oriation = 1;
    odd.paper_width = 50.5;
    odd.paper_height = 0;
    odd.paper_top = 0.1;
    odd.lable_width = 1e-7;
    odd.lable_height = 33.333333333333336;
    odd.repeat = -3;
    odd.barcode = false;
    odd.date = false;
    // The second, default template shows that values of the first do not leak into the next one in
    // the list.
    const std::optional<QList<MyPaper>> back = MyPaper::decode(MyPaper::encode({odd, MyPaper{}}));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ(back->first().id, 0) << "the identifier is never written";
    // Comparing encoded text leaves out the identifier, which differs: 77 before, 0 after.
    EXPECT_EQ(MyPaper::encode(*back), MyPaper::encode({odd, MyPaper{}}));
    const KeyValues written = odd.toMap();
    const KeyValues read = back->first().toMap();
    // The 23 pairs are the members of the JSON above; the identifier is not among them. The size
    // is asserted first because at(i) must not run past the end.
    ASSERT_EQ(read.size(), 23);
    for (qsizetype i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read.at(i).key, written.at(i).key);
        EXPECT_EQ(read.at(i).value, written.at(i).value) << written.at(i).key.toStdString();
    }
}

TEST(MyPaper, ReadingIsTolerant)
{
    // Missing members do not take the values of a default template: lengths and orientation become
    // 0 and the flags go off. Only paper_type and repeat still come out as "A4" and 1.
    const MyPaper empty = readOne(QStringLiteral("{}"));
    EXPECT_EQ(MyPaper::encode({empty}),
              R"([{"name":"","paper_type":"A4","paper_width":0.0,"paper_oriation":0,"paper_height":0.0,)"
              R"("paper_top":0.0,"paper_right":0.0,"paper_bottom":0.0,"paper_left":0.0,"lable_width":0.0,)"
              R"("lable_height":0.0,"lable_top":0.0,"lable_right":0.0,"lable_bottom":0.0,"lable_left":0.0,)"
              R"("repeat":1,"fix_title":"","barcode":"0","price":"0","date":"0","show_name":"0",)"
              R"("barcode_string":"0","border":"0"}])");

    struct Flag {
        const char* value;
        bool on;
    };
    // A flag is on just for the number 1 or the string "1". The comparison goes by the written
    // text, so 1.0 is off although it equals 1, and so is true.
    for (const Flag& flag : QList<Flag>{{"1", true}, {"\"1\"", true}, {"true", false}, {"\"true\"", false},
                                        {"1.0", false}, {"0", false}, {"null", false}})
        EXPECT_EQ(readOne(QStringLiteral("{\"barcode\":%1}").arg(flag.value)).barcode, flag.on) << flag.value;

    // Numbers are accepted inside strings and in Persian digits, so "۱۲.۵" reads as 12.5, while
    // text or an array in place of a length gives 0. Text members other than the name accept a
    // bare number, and a null name reads as empty.
    const MyPaper mixed = readOne(QString::fromUtf8(
        R"({"paper_width":"۱۲.۵","paper_height":70,"lable_width":"abc","lable_height":"60.0","paper_oriation":"1",)"
        R"("repeat":"۳","paper_type":5,"fix_title":12.50,"paper_top":[1],"name":null})"));
    EXPECT_DOUBLE_EQ(mixed.paper_width, 12.5);
    EXPECT_DOUBLE_EQ(mixed.paper_height, 70);
    EXPECT_DOUBLE_EQ(mixed.lable_width, 0);
    EXPECT_DOUBLE_EQ(mixed.lable_height, 60);
    EXPECT_EQ(mixed.paper_oriation, 1);
    EXPECT_EQ(mixed.repeat, 3);
    EXPECT_EQ(mixed.paper_type, "5");
    // The number keeps the spelling it had in the JSON; going through a double would have dropped
    // the last zero and given 12.5.
    EXPECT_EQ(mixed.fix_title, "12.50");
    EXPECT_DOUBLE_EQ(mixed.paper_top, 0);
    EXPECT_EQ(mixed.name, QString());

    const std::optional<JsonNode> numberName = JsonText::parse(QStringLiteral(R"({"name":5})"));
    ASSERT_TRUE(numberName);
    EXPECT_FALSE(MyPaper::fromJson(*numberName)) << "a name must be a string";
    // One bad template refuses the whole list, so the first text fails although its first entry is
    // fine. A single object outside an array, an entry that is not an object, broken JSON and
    // empty text are refused too.
    for (const char* text : {R"([{"name":"a"},{"name":["b"]}])", R"({"name":"a"})", "[1]", "{not json", ""})
        EXPECT_FALSE(MyPaper::decode(QString::fromUtf8(text))) << text;
    // An empty list is a valid result with no templates, different from the empty optional that
    // means refused.
    ASSERT_TRUE(MyPaper::decode(QStringLiteral("[]")));
    EXPECT_TRUE(MyPaper::decode(QStringLiteral("[]"))->isEmpty());
}

TEST(MyPaper, ValuesPastTheirBoundsAreBroughtWithinThemAndSaySo)
{
    const QString copies = QStringLiteral("تعداد در صفحه حداکثر ۱۰۰۰ است.");
    const QString lengths = QStringLiteral("اندازه ها و حاشیه ها باید از ۰ تا ۱۰۰۰ میلیمتر باشند.");
    const QString title = QStringLiteral("عنوان ثابت حداکثر ۱۰۰ حرف است.");
    struct Case {
        // Just the member is given; the loop wraps it in braces to make an object with everything
        // else missing.
        QString member;  // "key":value
        QString key;
        QVariant read;
        QString note;  // empty: read as written
    };
    const QString longTitle = QString(MyPaper::maxText + 1, u'ب');
    // Limits are inclusive, so 1000 passes without a note and 1001 comes down to 1000 with one.
    // 1e300 does not fit a 64-bit integer and still ends at 1000. A length of -5 is readable but
    // out of range, so it gives 0 with a note, whereas "NaN" and 1e999 count as unreadable and
    // give 0 silently. The emoji takes two UTF-16 units and would straddle the limit of maxText,
    // so it is dropped whole, leaving maxText - 1 characters.
    const QList<Case> cases{
        {QStringLiteral(R"("repeat":1000)"), "repeat", qint64(1000), {}},
        {QStringLiteral(R"("repeat":1001)"), "repeat", qint64(1000), copies},
        {QStringLiteral(R"("repeat":9223372036854775807)"), "repeat", qint64(1000), copies},
        {QStringLiteral(R"("repeat":1e300)"), "repeat", qint64(1000), copies},
        {QStringLiteral(R"("repeat":"۱۰۰۰۰۰۰۰")"), "repeat", qint64(1000), copies},
        {QStringLiteral(R"("repeat":"۵۰۰")"), "repeat", qint64(500), {}},
        {QStringLiteral(R"("repeat":-3)"), "repeat", qint64(-3), {}},  // prints nothing
        {QStringLiteral(R"("lable_width":-5)"), "lable_width", 0.0, lengths},
        {QStringLiteral(R"("paper_top":"-۰.۵")"), "paper_top", 0.0, lengths},
        {QStringLiteral(R"("paper_height":99999)"), "paper_height", 1000.0, lengths},
        {QStringLiteral(R"("lable_height":1000)"), "lable_height", 1000.0, {}},
        // Unreadable lengths are 0, as they always were.
        {QStringLiteral(R"("lable_width":"NaN")"), "lable_width", 0.0, {}},
        {QStringLiteral(R"("lable_width":1e999)"), "lable_width", 0.0, {}},
        {QStringLiteral(R"("lable_width":"−5")"), "lable_width", 0.0, lengths},  // the minus sign, not a hyphen
        {QStringLiteral(R"("fix_title":"%1")").arg(longTitle), "fix_title", longTitle.left(MyPaper::maxText), title},
        // Cut before a character of two halves, never between them.
        {QStringLiteral(R"("fix_title":"%1😀")").arg(QString(MyPaper::maxText - 1, u'ب')), "fix_title",
         QString(MyPaper::maxText - 1, u'ب'), title},
    };
    for (const Case& c : cases) {
        const std::optional<JsonNode> node = JsonText::parse(u'{' + c.member + u'}');
        ASSERT_TRUE(node) << c.member.toStdString();
        QStringList notes;
        const std::optional<MyPaper> paper = MyPaper::fromJson(*node, &notes);
        ASSERT_TRUE(paper) << c.member.toStdString();
        // toMap() gives access by key, so one loop serves integers, lengths and texts without a
        // case for each member.
        for (const KeyValue& pair : paper->toMap()) {
            if (pair.key == c.key)
                EXPECT_EQ(pair.value, c.read) << c.member.left(80).toStdString();
        }
        // The whole list is compared, so a correction must add exactly one note, and a value
        // within bounds none.
        EXPECT_EQ(notes, c.note.isEmpty() ? QStringList() : QStringList{c.note}) << c.member.left(80).toStdString();
    }
}

TEST(MyPaper, AValueTooLargeOrTooLongAListIsNoTemplate)
{
    const QString tooLarge = QStringLiteral("قالب چاپ بیش از حد بزرگ است و خوانده نشد.");
    const QString unreadable = QStringLiteral("قالب چاپ قابل خواندن نیست.");
    // Builds a JSON array of count templates named by their index: count 2 gives
    // [{"name":"0"},{"name":"1"}].
    const auto list = [](qsizetype count) {
        QStringList items;
        for (qsizetype i = 0; i < count; ++i)
            items << QStringLiteral(R"({"name":"%1"})").arg(i);
        return u'[' + items.join(u',') + u']';
    };
    struct Case {
        QString what;
        QString text;
        QStringList notes;
        qsizetype templates;  // -1: refused
    };
    // The caps are inclusive: the empty value [{"name":""}] has 13 characters, so a name of
    // maxStored - 13 fills the cap exactly and one more is refused. Passing the size cap does not
    // lift the limit on texts, so the value at the cap is read but its name is shortened and
    // noted. The title of 4 << 20 characters shows that a value past the cap is refused outright,
    // not trimmed.
    const QList<Case> cases{
        {"a title of 4 MB", QStringLiteral(R"([{"name":"a","fix_title":"%1"}])").arg(QString(4 << 20, u'x')), {tooLarge}, -1},
        // 13 characters around the name.
        {"a value at the cap", QStringLiteral(R"([{"name":"%1"}])").arg(QString(MyPaper::maxStored - 13, u'x')),
         {QStringLiteral("عنوان قالب چاپ حداکثر ۱۰۰ حرف است.")}, 1},
        {"one character past it", QStringLiteral(R"([{"name":"%1"}])").arg(QString(MyPaper::maxStored - 12, u'x')), {tooLarge}, -1},
        {"100,000 templates", list(100'000), {tooLarge}, -1},
        {"one template past the cap", list(MyPaper::maxListed + 1), {tooLarge}, -1},
        {"templates at the cap", list(MyPaper::maxListed), {}, MyPaper::maxListed},
        {"no JSON", QStringLiteral("{oops"), {unreadable}, -1},
    };
    for (const Case& c : cases) {
        QStringList notes;
        const std::optional<QList<MyPaper>> papers = MyPaper::decode(c.text, &notes);
        // An empty optional maps to -1, which keeps a refused value apart from a list that was
        // read and holds 0 templates.
        EXPECT_EQ(papers ? papers->size() : -1, c.templates) << c.what.toStdString();
        EXPECT_EQ(notes, c.notes) << c.what.toStdString();
    }
}

class MyPaperStore : public AccountFixture {};

TEST_F(MyPaperStore, NewTemplateIsOneRowReadBackByItsIdentifier)
{
    MyPaper label;
    label.name = QStringLiteral("لیبل قفسه");
    label.paper_type = QStringLiteral("5cm");
    label.lable_width = 50;
    label.lable_height = 30;
    // storeNew() hands back the setting key, not the row's identifier, so the identifier has to be
    // fetched from the row.
    const QString key = MyPaper::storeNew(label);
    ASSERT_TRUE(key.startsWith(MyPaper::keyPrefix)) << key.toStdString();
    const QList<QVariantMap> rows =
        DB::query(QStringLiteral("SELECT setting_id, setting_value, remove FROM setting WHERE setting_key = ?"), {key});
    ASSERT_EQ(rows.size(), 1);
    const qint64 id = rows.first().value("setting_id").toLongLong();
    // Code that holds a key must not parse its number and pass it to read(), which expects
    // setting_id.
    EXPECT_NE(key.mid(MyPaper::keyPrefix.size()).toLongLong(), id) << "the key's number is not the identifier";
    EXPECT_EQ(rows.first().value("setting_value").toString(), MyPaper::encode({label}));

    const std::optional<MyPaper> read = MyPaper::read(id).paper;
    ASSERT_TRUE(read);
    // The stored JSON carries no identifier, so read() fills it in from the row.
    EXPECT_EQ(read->id, id);
    EXPECT_EQ(MyPaper::encode({*read}), MyPaper::encode({label}));

    // Removing is a mark on the row, which stays in the table. By default read() still finds such
    // a row; passing removed = false leaves it out.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE setting SET remove = 1 WHERE setting_id = ?"), {id}));
    EXPECT_TRUE(MyPaper::read(id).paper) << "a removed template is still read where removed ones count";
    EXPECT_FALSE(MyPaper::read(id, {.removed = false}).paper);
}

TEST_F(MyPaperStore, OnlyKeysHoldingThePrefixAreTemplates)
{
    const QString value = MyPaper::encode({MyPaper{}});
    // In an SQL LIKE pattern an underscore matches any one character, so an unescaped
    // "paper_preset_" would also match this key, where an X stands in place of the first
    // underscore.
    const qint64 lookalike = DB::insert(Settings::TABLE, {{Settings::SETTING_KEY, "paperXpreset_1"}, {Settings::SETTING_VALUE, value}}, true);
    // The key is right, but the value is a list without a template, so decoding succeeds and there
    // is still nothing to return.
    const qint64 unreadable = DB::insert(Settings::TABLE, {{Settings::SETTING_KEY, "paper_preset_2"}, {Settings::SETTING_VALUE, "[]"}}, true);
    // The prefix stands in the middle of this key, and the row still counts as a template.
    const qint64 good = DB::insert(Settings::TABLE, {{Settings::SETTING_KEY, "old_paper_preset_3"}, {Settings::SETTING_VALUE, value}}, true);
    // A failed insert would make the read below come back empty for the wrong reason.
    ASSERT_GT(lookalike, 0);
    EXPECT_FALSE(MyPaper::read(lookalike).paper) << "the prefix's underscores are no wildcards";
    EXPECT_FALSE(MyPaper::read(unreadable).paper);
    EXPECT_FALSE(MyPaper::read(0).paper);
    ASSERT_TRUE(MyPaper::read(good).paper);
    EXPECT_EQ(MyPaper::read(good).paper->id, good);
}

TEST_F(MyPaperStore, ReadingARowSaysWhatWasBroughtWithinBoundsOrWhyItHoldsNoTemplate)
{
    int rows = 0;
    // Stores a raw value under a fresh key and returns its identifier. The counter keeps the keys
    // distinct, so rows of one test do not collide.
    const auto row = [&rows](const QString& value) {
        const QString key = QStringLiteral("paper_preset_%1").arg(++rows);
        return DB::insert(Settings::TABLE, {{Settings::SETTING_KEY, key}, {Settings::SETTING_VALUE, value}}, true);
    };
    // The copies are 1e9 in the JSON and come down to maxRepeat, while the width of -5 comes up to
    // 0; the name is within bounds and passes unchanged.
    const MyPaperRead bounded = MyPaper::read(row(QStringLiteral(R"([{"name":"انبار","repeat":1e9,"lable_width":-5}])")));
    ASSERT_TRUE(bounded.paper);
    EXPECT_EQ(bounded.paper->name, QStringLiteral("انبار"));
    EXPECT_EQ(bounded.paper->repeat, MyPaper::maxRepeat);
    EXPECT_EQ(bounded.paper->lable_width, 0);
    // A heading line comes first, then one line for each correction. Lengths come before copies
    // although the JSON names repeat first, so the order does not follow the text read.
    EXPECT_EQ(bounded.note, QStringLiteral("مقادیر خارج از محدوده قالب چاپ اصلاح شد:\n"
                                           "اندازه ها و حاشیه ها باید از ۰ تا ۱۰۰۰ میلیمتر باشند.\n"
                                           "تعداد در صفحه حداکثر ۱۰۰۰ است."));

    const MyPaperRead huge = MyPaper::read(row(QStringLiteral(R"([{"fix_title":"%1"}])").arg(QString(4 << 20, u'x'))));
    EXPECT_FALSE(huge.paper);
    EXPECT_EQ(huge.note, QStringLiteral("قالب چاپ بیش از حد بزرگ است و خوانده نشد."));
    EXPECT_EQ(MyPaper::read(row(QStringLiteral("[]"))).note, QStringLiteral("قالب چاپ قابل خواندن نیست."));
    const MyPaperRead plain = MyPaper::read(row(MyPaper::encode({MyPaper{}})));
    EXPECT_TRUE(plain.paper);
    EXPECT_TRUE(plain.note.isEmpty());
    // This tells an absent row from a row that holds nothing readable: neither gives a template,
    // but only the second has a note.
    EXPECT_TRUE(MyPaper::read(999999999).note.isEmpty()) << "no row, nothing to tell";
}
