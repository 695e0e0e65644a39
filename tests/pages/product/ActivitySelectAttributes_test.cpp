/*
 * Tests a page that lists attributes, lets them be searched and ticked, and hands the ticked ids
 * to a callback. The fixture stores attributes with their values, opens the page with a starting
 * selection and records what the callback receives. The tests follow the rows through search, edit
 * and add, and hold the page to one rule: the selection stays inside the page until apply is
 * pressed, so leaving with the back button reports nothing.
 */
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "kit/MyBtn.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "pages/product/ActivityAddOrEditAttribute.h"
#include "pages/product/ActivitySelectAttributes.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;

namespace {

class SelectAttributesTest : public ProductPageTest {
protected:
    // The callback writes into the fixture, so handed and calls show both what was handed over and
    // how often.
    ActivitySelectAttributes* open(const QList<qint64>& ids)
    {
        return D::push<ActivitySelectAttributes>(MyNavi::knownPages().selectAttributes(
            [this](const QList<qint64>& chosen) {
                handed = chosen;
                ++calls;
            },
            ids));
    }
    static qint64 attribute(const QString& name, const QStringList& values = {})
    {
        const qint64 id = DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::NAME, name}, {SKU_Attribute::TYPE, 0}}, true);
        for (const QString& value : values)
            DB::insert(SKU_Value::TABLE, {{SKU_Value::ATTRIBUTE_ID, id}, {SKU_Value::NAME, value}}, true);
        return id;
    }
    // The search button is clicked only while the field is closed, and the old text is selected
    // and deleted before typing. An empty text therefore leaves the field cleared, which brings
    // all rows back.
    static void search(ActivitySelectAttributes* page, const QString& text)
    {
        QLineEdit* field = page->appBar()->searchField();
        if (!page->appBar()->searchOpen())
            D::click(page->appBar()->searchButton());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        DialogHelpers::type(field, text);
        TestWindow::settle();
    }
    static QStringList shownNames(ActivitySelectAttributes* page)
    {
        QStringList names;
        for (const auto& row : page->shown())
            names.append(row.name);
        return names;
    }
    // A fatal assertion here ends only this helper, so a missing row is reported but the calling
    // test carries on. The click lands 6 pixels below the top edge, not in the middle of the row.
    static void tap(ActivitySelectAttributes* page, qint64 id)
    {
        QWidget* row = page->findChild<QWidget*>(QStringLiteral("attribute_%1").arg(id));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 6));
        TestWindow::settle();
    }

    QList<qint64> handed;
    int calls = 0;
};

TEST_F(SelectAttributesTest, RowsWithTheirValuesAndAPlainCaseSensitiveSearch)
{
    const qint64 size = attribute(QStringLiteral("Size"), {QStringLiteral("S"), QStringLiteral("M")});
    const qint64 volume = attribute(QStringLiteral("حجم"));
    // With S removed, Size keeps M as its one live value, which both the row and the edit form
    // must show.
    SKU_Value::remove(DB::value(QStringLiteral("SELECT sku_value_id FROM sku_value WHERE name = 'S'")).toLongLong());
    auto* page = open({});
    // The seeded colour attribute comes first with its twelve colours.
    ASSERT_EQ(page->rows().size(), 3);
    EXPECT_EQ(page->rows().at(0).name, QStringLiteral("رنگ"));
    EXPECT_EQ(page->rows().at(0).values.split(QStringLiteral(" - ")).size(), 12);
    EXPECT_EQ(page->rows().at(1).values, QStringLiteral("M"));
    EXPECT_EQ(page->rows().at(2).values, QString());
    EXPECT_EQ(page->rows().at(2).id, volume);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("select_attributes"));

    struct Case {
        const char* text;
        QStringList shown;
    };
    const Case cases[] = {
        {"Si", {QStringLiteral("Size")}},
        {"si", {}},
        {"حج", {QStringLiteral("حجم")}},
        {"xyz", {}},
        {"", {QStringLiteral("رنگ"), QStringLiteral("Size"), QStringLiteral("حجم")}},
    };
    // One page serves all the cases in turn, so each search also has to undo the previous one; the
    // last, empty text restores the three rows after a search without hits.
    for (const Case& c : cases) {
        search(page, QString::fromUtf8(c.text));
        EXPECT_EQ(shownNames(page), c.shown) << c.text;
        EXPECT_EQ(DialogHelpers::hasText(QStringLiteral("موردی یافت نشد"), page), c.shown.isEmpty()) << c.text;
    }
    // The search field kept the keyboard while the rows were drawn again.
    EXPECT_EQ(QApplication::focusWidget(), page->appBar()->searchField());

    // Back from the form, every row shows whatever the search holds.
    search(page, QStringLiteral("Size"));
    // The search has left Size as the one row, so the first edit button found belongs to it.
    D::click(DialogHelpers::button(QStringLiteral("ویرایش"), page));
    auto* form = qobject_cast<ActivityAddOrEditAttribute*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Size"));
    EXPECT_EQ(form->rows().size(), 2) << "its live value and the empty line";
    MyNavi::navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(page->shown().size(), 3);
    EXPECT_EQ(page->rows().at(1).id, size);
}

TEST_F(SelectAttributesTest, TicksKeepTheirOrderAndOnlyApplyHandsThemBack)
{
    const qint64 size = attribute(QStringLiteral("سایز"));
    const qint64 volume = attribute(QStringLiteral("حجم"));
    // No attribute with id 4242 is stored, so it has no row to untick and must survive from
    // opening to apply.
    const QList<qint64> callers{volume, 4242};
    auto* page = open(callers);
    EXPECT_EQ(page->applyCaption(), QStringLiteral("اعمال موارد انتخابی (2 مورد)")) << "a removed attribute still counts";
    tap(page, 1);
    page->findChild<QWidget*>(QStringLiteral("attribute_%1").arg(size))->findChild<MyCheckBox*>()->toggle();
    TestWindow::settle();
    tap(page, volume);
    // Starting from volume and 4242, ticking 1 and size appends them, and tapping volume takes it
    // out: 4242, 1 and size remain in the order they were added.
    EXPECT_EQ(page->selected(), (QList<qint64>{4242, 1, size}));
    EXPECT_EQ(DialogHelpers::button(QStringLiteral("اعمال موارد انتخابی (3 مورد)"), page) != nullptr, true);

    // Back: nothing is handed and the caller's list is as it was.
    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(callers, (QList<qint64>{volume, 4242}));

    // Opened again with the same ids, the page must not remember the ticks dropped before; adding
    // 1 to volume and 4242 gives three ids.
    page = open(callers);
    tap(page, 1);
    D::click(D::named(page, QStringLiteral("apply")));
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed, (QList<qint64>{volume, 4242, 1}));
}

TEST_F(SelectAttributesTest, TheAddQuestionOpensTheFormOfEitherKindAndTheListReloads)
{
    auto* page = open({});
    D::click(D::named(page, QStringLiteral("addAttribute")));
    EXPECT_EQ(DialogHelpers::texts().first(), QStringLiteral("نوع ویژگی"));
    EXPECT_EQ(DialogHelpers::buttons(), (QStringList{QStringLiteral("رنگ"), QStringLiteral("سایر موارد")}));
    DialogHelpers::press(QStringLiteral("سایر موارد"));
    auto* form = qobject_cast<ActivityAddOrEditAttribute*>(MyNavi::navi()->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isColour());
    D::retype(form, QStringLiteral("نام ویژگی (برای مثال رنگ یا سایز ...)"), QStringLiteral("جنس"));
    D::save(form);
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->rows().last().name, QStringLiteral("جنس"));
}

} // namespace
