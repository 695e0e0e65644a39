/*
 * Opens the dialogs and the action sheet for the lines of a document. Their callbacks may run
 * after the caller has returned, so they share ownership of the line and hold the document through
 * a QPointer that is checked before use. Results go back through the document's own methods, such
 * as changeLine(), moveToRowNumber() and removeLine(). rowMenu() ties several of these together
 * and uses viewItem() both to test whether an item page exists and to open it.
 */
#include "pages/list_maker/LineDialogs.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineEditorHost.h"

namespace {

const QString kSortTitle = QStringLiteral("مرتب\u200Cسازی");

MyText* whiteText(const QString& text)
{
    return new MyText(text, {.color = MyColors::text_always_white(), .size = 14});
}

MyBtn* dialogButton(const QString& caption, std::function<void()> action)
{
    return new MyBtn(std::move(action), Test::bold(caption), {.text_size = 14, .type = 3});
}

void focusAll(MyEditText* field)
{
    // The zero timer waits for the next turn of the event loop, after the popup has been put up.
    // With the field as its context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field] {
        field->setFocus();
        field->selectAll();
    });
}

// The fee and count dialogs: a prompt, a number field and "ذخیره" / "لغو"; Enter saves.
void numberPopup(LineDocument& document, const std::shared_ptr<ListStruct>& row, const QString& prompt, double value,
                 void (*store)(ListStruct&, double))
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(whiteText(prompt));
    auto* field = new MyEditText(Formater::formater(value), {.alwaysShowClearBtn = false,
                                                             .autoFocus = false,
                                                             .isPrice = true,
                                                             .key = QStringLiteral("popupNumber"),
                                                             .textColor = MyColors::text_always_white()});
    column->addWidget(field);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto* title = MyPopup::titleRow(MyIcons::swap(Qt::black), Test::bold(row->name), 12, 16);
    // The callbacks are made before the popup exists, so they share this holder, which is filled
    // by custom() further down. The inner QPointer becomes null once the popup is destroyed.
    const auto box = std::make_shared<QPointer<QWidget>>();
    const QPointer<LineDocument> owner(&document);
    const auto save = [box, owner, row, field, store] {
        // The text is read before the popup closes, because the field belongs to the popup and may
        // go with it.
        const double typed = Test::tDouble(field->text());
        MyPopup::close(*box);
        // The shared pointer keeps the line valid even if the document has gone. In that case the
        // value is stored but there is nobody left to notify.
        store(*row, typed);
        if (owner)
            owner->changeLine(row);
    };
    // Enter and the save button run the same function, and the connection ends together with the
    // field.
    QObject::connect(field, &QLineEdit::returnPressed, field, save);
    buttons->addWidget(dialogButton(QStringLiteral("ذخیره"), save), 1);
    buttons->addWidget(dialogButton(QStringLiteral("لغو"), [box] { MyPopup::close(*box); }), 1);
    *box = MyPopup::custom(title, content);
    focusAll(field);
}

// Both sorts ask first, then order the whole list and draw it.
void askSort(LineDocument& document, const QString& question, void (LineDocument::*sort)())
{
    // The question stays open while the user decides, so the answer acts only if the document
    // still exists.
    const QPointer<LineDocument> owner(&document);
    MyPopup::dialogAlert(kSortTitle, {.desc = question,
                                      .no = QStringLiteral("خیر"),
                                      .no_work = [] {},
                                      .yes = QStringLiteral("بله"),
                                      .yes_work = [owner, sort] {
                                          // The sort is a pointer to a member function, which lets
                                          // both orders share this one dialog.
                                          if (owner)
                                              ((*owner).*sort)();
                                      }});
}

} // namespace

// Asks for a new row number and moves the line there. The field starts with the line's present
// number, and the popup stays open after a number that the document rejects.
void LineDialogs::changeRowIdPopup(LineDocument& document, const std::shared_ptr<ListStruct>& row)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(whiteText(QStringLiteral("لطفا شماره ردیف را وارد کنید.")));
    const auto box = std::make_shared<QPointer<QWidget>>();
    const QString label = QStringLiteral("شماره ردیف");
    auto* field = new MyEditText(QString::number(row->invoice_row_id),
                                 {.alwaysShowClearBtn = false,
                                  .autoFocus = false,
                                  .labelText = label,
                                  .max_lenght = 11,
                                  .onSubmitted = [box](const QString&) { MyPopup::close(*box); },
                                  .textColor = MyColors::text_always_white()});
    field->setAccessibleName(label);
    column->addWidget(field);
    const QPointer<LineDocument> owner(&document);
    column->addWidget(dialogButton(QStringLiteral("ذخیره"), [box, owner, row, field] {
        // Without the document there is no list to move the line in, so the button does nothing.
        if (!owner)
            return;
        // The document judges the range and reports false for a number it does not accept. The
        // popup then stays as it is, so the entry can be corrected.
        if (!owner->moveToRowNumber(row, Test::tInt(field->text()))) {
            // The upper limit is the number of live rows at this moment, written in Persian
            // digits. With 8 live rows the message names the range ۱ to ۸.
            const QString most = Common::enToFa(QString::number(owner->liveRows().size()));
            Common::showSnackBar(QStringLiteral("مقدار باید بین ۱ تا # باشد.").replace(u'#', most),
                                 MyIcons::info(MyColors::text_always_white()));
            return;
        }
        MyPopup::close(*box);
    }));
    *box = MyPopup::custom(MyPopup::titleRow(MyIcons::numbers(Qt::black, 16), QStringLiteral("شماره ردیف"), 12, 16),
                           content);
    focusAll(field);
}

void LineDialogs::updateFeePopup(LineDocument& document, const std::shared_ptr<ListStruct>& row)
{
    // The captureless lambda converts to the plain function pointer numberPopup() expects, and it
    // decides which field of the line receives the number.
    numberPopup(document, row, QStringLiteral("فی جدید را وارد کنید") + Test::small(G::currencyParantez()), row->fee,
                [](ListStruct& line, double fee) { line.fee = fee; });
}

void LineDialogs::updateCountPopup(LineDocument& document, const std::shared_ptr<ListStruct>& row)
{
    // A line counted in its sub-unit shows that unit in the prompt, so the number is entered in
    // the unit the line uses.
    const QString unit = row->isSub ? row->sub_unit : row->unit;
    numberPopup(document, row, QStringLiteral("تعداد جدید را وارد کنید ") + Test::small(u'(' + unit + u')'), row->count,
                [](ListStruct& line, double count) { line.count = count; });
}

void LineDialogs::sortByPrice(LineDocument& document)
{
    askSort(document, QStringLiteral("آیا برای مرتبسازی کالاها بر اساس فی اطمینان دارید؟"), &LineDocument::sortByPrice);
}

void LineDialogs::sortByName(LineDocument& document)
{
    askSort(document, QStringLiteral("آیا برای مرتبسازی کالاها بر اساس حروف الفبا اطمینان دارید؟"), &LineDocument::sortByName);
}

void LineDialogs::askRemove(LineDocument& document, const std::shared_ptr<ListStruct>& row)
{
    // Both the document and the line are captured for the answer, since the row may have been
    // redrawn in the meantime.
    const QPointer<LineDocument> owner(&document);
    MyPopup::dialogAlert(S::attention(), {.desc = QStringLiteral("آیا برای حذف ردیف مطمئن هستید؟"),
                                          .no = QStringLiteral("خیر"),
                                          .no_work = [] {},
                                          .yes = QStringLiteral("بله"),
                                          .yes_work = [owner, row] {
                                              if (owner)
                                                  owner->removeLine(row);
                                          }});
}

// Finds the page for the line's item and opens it, or with dryRun only reports whether there is
// one. A line whose sku_id is 0 and product_id is 12 leads to the "product" page with id 12. A
// line without any of the four ids gives false.
bool LineDialogs::viewItem(const ListStruct& row, bool dryRun)
{
    // The first of the line's items that has an id: its SKU, product, service or invoice cost.
    const std::pair<QString, qint64> kinds[] = {{QStringLiteral("sku"), row.sku_id},
                                                {QStringLiteral("product"), row.product_id},
                                                {QStringLiteral("service"), row.service_id},
                                                {QStringLiteral("invoice_cost"), row.invoice_cost_id}};
    for (const auto& [table, id] : kinds) {
        if (id < 1)
            continue;
        const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(table);
        // The first kind with an id decides. If no page is registered for it, the later kinds are
        // not tried.
        if (!open)
            return false;
        // The dry run takes the same path up to this point, so its answer matches what a real call
        // would do with the same line and pages.
        if (!dryRun)
            Common::openActivity(open(id));
        return true;
    }
    return false;
}

void LineDialogs::rowMenu(LineDocument& document, LineEditorHost& host, const std::shared_ptr<ListStruct>& row)
{
    const QPointer<LineDocument> owner(&document);
    LineEditorHost* editor = &host;  // lives exactly as long as the document
    const QColor white = MyColors::text_always_white();
    MyBottomSheet::show({
        BottomSheetStruct{.title = QStringLiteral("ویرایش"), .icon = MyIcons::edit(white), .onTap = [owner, editor, row] {
                              // The sheet is closed first, so that the editor does not open
                              // beneath it or get closed in its place.
                              MyBottomSheet::close();
                              if (owner)
                                  editor->openLine(row);
                          }},
        BottomSheetStruct{.title = QStringLiteral("مشاهده کالا یا خدمت"),
                          .icon = MyIcons::visibility(white, 24),
                          .onTap = [row] {
                              MyBottomSheet::close();
                              // The row is enabled by a dry run made while the sheet is built, and
                              // the tap then repeats the lookup for real.
                              viewItem(*row);
                          },
                          .enabled = viewItem(*row, true)},
        BottomSheetStruct{.title = Test::red(QStringLiteral("حذف")), .icon = MyIcons::remove(MyColors::red()),
                          .onTap = [owner, row] {
                              MyBottomSheet::close();
                              // The removal asks once more through askRemove(), which makes its
                              // own guarded pointer for the time its question is open.
                              if (owner)
                                  askRemove(*owner, row);
                          }},
    });
}
