/*
 * Edits one label template whose values live in two places until they are saved. Ticks, paper
 * type, orientation and copies go into state_ through their controls' callbacks, while names and
 * lengths stay in the form's text fields until paper() merges the two. The constructor makes the
 * controls, and fill() then loads a stored template into state_ and the controls alike. frame()
 * groups those same controls into sections, and paperSection() picks them by paper type, hence the
 * draw() after a type change. save() checks the merged template, stores it and then closes the
 * page.
 */
#include "pages/print/ActivityLableSetting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/S.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyNumberPicker.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/Test2.h"

namespace {

// Ties a text field to the MyPaper value it edits through a member pointer, so loops can read or
// write any length without naming it.
struct Length {
    QString key;  // the field's name, the template's JSON key
    QString word;
    double MyPaper::*member;
    int maxLength = 3;
};

// One list drives the making, filling and reading of the length fields, so a length added here is
// created, loaded and saved without further code; it still has to be named in paperSection() or
// lableSection() to be seen.
const QList<Length>& lengthFields()
{
    static const QList<Length> list{
        {QStringLiteral("paper_width"), QStringLiteral("عرض"), &MyPaper::paper_width},
        {QStringLiteral("paper_height"), QStringLiteral("ارتفاع"), &MyPaper::paper_height, 5},
        {QStringLiteral("paper_top"), QStringLiteral("بالا"), &MyPaper::paper_top},
        {QStringLiteral("paper_right"), QStringLiteral("راست"), &MyPaper::paper_right},
        {QStringLiteral("paper_bottom"), QStringLiteral("پایین"), &MyPaper::paper_bottom},
        {QStringLiteral("paper_left"), QStringLiteral("چپ"), &MyPaper::paper_left},
        {QStringLiteral("lable_width"), QStringLiteral("عرض"), &MyPaper::lable_width},
        {QStringLiteral("lable_height"), QStringLiteral("ارتفاع"), &MyPaper::lable_height},
        {QStringLiteral("lable_top"), QStringLiteral("بالا"), &MyPaper::lable_top},
        {QStringLiteral("lable_right"), QStringLiteral("راست"), &MyPaper::lable_right},
        {QStringLiteral("lable_bottom"), QStringLiteral("پایین"), &MyPaper::lable_bottom},
        {QStringLiteral("lable_left"), QStringLiteral("چپ"), &MyPaper::lable_left},
    };
    return list;
}

struct Flag {
    QString caption;
    bool MyPaper::*member;
};

// The order matters: flags_ is built by walking this list, and fill() matches box i with entry i
// here.
const QList<Flag>& flagBoxes()
{
    static const QList<Flag> list{
        {QStringLiteral("نمایش اسم کالا"), &MyPaper::show_name},
        {QStringLiteral("نمایش بارکد"), &MyPaper::barcode},
        {QStringLiteral("نمایش متن بارکد"), &MyPaper::barcode_string},
        {QStringLiteral("نمایش قیمت"), &MyPaper::price},
        {QStringLiteral("نمایش تاریخ و ساعت"), &MyPaper::date},
        {QStringLiteral("نمایش حاشیه"), &MyPaper::border},
    };
    return list;
}

// The first text is the caption shown, the second the value kept in paper_type. paperSection()
// compares against the second, so a value changed here has to change there too, and templates
// already stored still hold the old one.
const QList<std::pair<QString, QString>>& paperTypes()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("A4"), QStringLiteral("A4")},
        {QStringLiteral("A5"), QStringLiteral("A5")},
        {QStringLiteral("A6"), QStringLiteral("A6")},
        {QStringLiteral("پرینتر ۸ سانتی"), QStringLiteral("8cm")},
        {QStringLiteral("پرینتر ۵ سانتی"), QStringLiteral("5cm")},
        {QStringLiteral("عرض ۴ سانت"), QStringLiteral("4cm")},
        {QStringLiteral("سایر"), QStringLiteral("-1")},
    };
    return list;
}

// The empty editor: nothing shown, so the user ticks what the label prints.
MyPaper initialState()
{
    MyPaper paper;
    paper.paper_type = QStringLiteral("8cm");
    for (const Flag& flag : flagBoxes())
        paper.*flag.member = false;
    return paper;
}

// A label with just the date ticked passes; one with a fixed title and the border but no other
// tick is refused by save().
bool printsSomething(const MyPaper& paper)
{
    // The fixed title and the border alone make no label.
    return paper.show_name || paper.barcode || paper.barcode_string || paper.date || paper.price;
}

MyText* small(const QString& text)
{
    return new MyText(text, {.size = 11});
}

} // namespace

ActivityLableSetting::ActivityLableSetting(qint64 settingId, QWidget* parent)
    : Activity(parent)
    , settingId_(settingId)
    , state_(initialState())
    , form_(body())
{
    title_ = form_.add(QStringLiteral("name"), QStringLiteral("عنوان قالب چاپ"),
                       {.autoFocus = false, .max_lenght = int(MyPaper::maxText)});
    // The fields are registered under the template's JSON key, by which fill(), paper() and
    // lengths() find them again.
    for (const Length& length : lengthFields())
        form_.add(length.key, length.word + QStringLiteral("(mm)"),
                  {.autoFocus = false,
                   .isPrice = true,
                   .key = length.key,
                   .max_lenght = length.maxLength,
                   .showCalculator = false});
    fixTitle_ = form_.add(QStringLiteral("fix_title"), QStringLiteral("عنوان ثابت"),
                          {.autoFocus = false, .max_lenght = int(MyPaper::maxText)});

    // Kept controls are made once and placed again by each frame(), so a choice survives a redraw,
    // even for orientation_ while the paper type leaves it out.
    type_ = keep(new QComboBox);
    type_->setObjectName(QStringLiteral("paperSize"));
    type_->setToolTip(QStringLiteral("سایز کاغذ"));
    for (const auto& [caption, type] : paperTypes())
        type_->addItem(caption, type);
    orientation_ = keep(new MySegmented({{QStringLiteral("افقی"), 1}, {QStringLiteral("عمودی"), 2}}, 2, [this](int value) {
        state_.paper_oriation = value;
        draw();
    }));
    for (const Flag& flag : flagBoxes())
        flags_ << keep(new MyCheckBox(false, [this, member = flag.member](bool on) { state_.*member = on; },
                                      {.title = flag.caption}));
    repeat_ = keep(new MyNumberPicker(1, 100, 1, [this](int copies) { state_.repeat = copies; },
                                      {.isHorizontal = true, .typeable = true}));

    // Loading waits until the controls exist, since fill() sets each of them.
    if (settingId_ > 0) {
        const MyPaperRead stored = MyPaper::read(settingId_);
        if (stored.paper)
            fill(*stored.paper);
        // Shown once the page stands on the stack; saving writes the values as the page shows them.
        if (!stored.note.isEmpty())
            QTimer::singleShot(0, this, [note = stored.note] { MyPopup::message(S::attention(), {.desc = note}); });
    }
    // Selected before the signal is connected: a stored type that paperTypes() lacks makes
    // findData() return -1 and clears the selection, and a connected handler would then replace
    // that type with an empty string. This way state_ keeps it until the user picks another.
    type_->setCurrentIndex(type_->findData(state_.paper_type));
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        state_.paper_type = type_->currentData().toString();
        draw();
    });
    refresh();
}

// Takes over the whole template first, so values that have no control on this page survive an
// edit, then brings the controls to the same values.
void ActivityLableSetting::fill(const MyPaper& stored)
{
    state_ = stored;
    title_->setText(stored.name);
    fixTitle_->setText(stored.fix_title);
    QList<std::pair<QString, double>> numbers;
    for (const Length& length : lengthFields())
        numbers.append({length.key, stored.*length.member});
    form_.fillNumbers(numbers);
    orientation_->setValue(int(stored.paper_oriation));
    for (qsizetype i = 0; i < flags_.size(); ++i)
        flags_.at(i)->setValue(stored.*flagBoxes().at(i).member);
    repeat_->setValue(int(stored.repeat));
}

// Starts from state_ and overlays what the text fields hold now, hidden ones included. The id
// comes from settingId_ and not from the loaded template, so saving aims at the row the page was
// opened for.
MyPaper ActivityLableSetting::paper() const
{
    MyPaper paper = state_;
    paper.id = settingId_;
    paper.name = title_->text();
    paper.fix_title = fixTitle_->text();
    for (const Length& length : lengthFields())
        paper.*length.member = Test2::getDouble(*form_.named(length.key));
    return paper;
}

QWidget* ActivityLableSetting::frame()
{
    return MyScaffold::getAddEditUi([this] { save(); }, {title_, paperSection(), lableSection(), displaySection()}, this,
                                    QStringLiteral("ساخت قالب چاپ"));
}

QWidget* ActivityLableSetting::box(const QString& caption, const QList<QWidget*>& controls)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(new MyText(caption, {.bold = true}));
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* control : controls)
        row->addWidget(control);
    // Joining the column makes the row's controls children of the new box, which moves a kept
    // control out of the section of the previous drawing.
    column->addLayout(row);
    return box;
}

// The keys must come from lengthFields(), for which the constructor has added fields; the result
// follows the order given.
QList<QWidget*> ActivityLableSetting::lengths(const QStringList& keys) const
{
    QList<QWidget*> fields;
    for (const QString& key : keys)
        fields << form_.named(key);
    return fields;
}

// With "A4" the size row holds the type and the orientation, with "8cm" just the type. With "-1"
// it holds type, width and height, and a two-line hint below says that height 0 means unlimited.
QWidget* ActivityLableSetting::paperSection()
{
    QList<QWidget*> size{type_};
    const QString& type = state_.paper_type;
    if (type == u"-1")
        size << lengths({QStringLiteral("paper_width"), QStringLiteral("paper_height")});
    if (type == u"A4" || type == u"A5" || type == u"A6")
        size << orientation_;
    QList<QWidget*> parts{box(QStringLiteral("اندازه کاغذ:"), size)};
    if (type == u"-1")
        parts << small(QStringLiteral("* برای نامحدود کردن ")) << small(QStringLiteral("ارتفاع, آن را 0 قرار دهید."));
    parts << box(QStringLiteral("حاشیه کاغذ:"), lengths({QStringLiteral("paper_top"), QStringLiteral("paper_right"),
                                                        QStringLiteral("paper_bottom"), QStringLiteral("paper_left")}));
    return new MyExpandLayout(parts, QStringLiteral("تنظیمات کاغذ"));
}

QWidget* ActivityLableSetting::lableSection()
{
    return new MyExpandLayout(
        {box(QStringLiteral("اندازه لیبل:"), lengths({QStringLiteral("lable_width"), QStringLiteral("lable_height")})),
         box(QStringLiteral("حاشیه لیبل:"), lengths({QStringLiteral("lable_top"), QStringLiteral("lable_right"),
                                                     QStringLiteral("lable_bottom"), QStringLiteral("lable_left")}))},
        QStringLiteral("تنظیمات لیبل"));
}

QWidget* ActivityLableSetting::displaySection()
{
    QList<QWidget*> parts{fixTitle_};
    for (MyCheckBox* flag : flags_)
        parts << flag;
    parts << box(QStringLiteral("تعداد در صفحه: "), {repeat_});
    return new MyExpandLayout(parts, QStringLiteral("نمایش: "));
}

void ActivityLableSetting::save()
{
    const MyPaper made = paper();
    if (!printsSomething(made)) {
        MyPopup::message(S::error(),
                         {.desc = QStringLiteral("لیبل نمیتواند خالی باشد.\nحداقل یکی از موارد زیر را انتخاب کنید. اسم کالا، بارکد یا ...")});
        return;
    }
    // The bounds every reader holds a template to: what the user typed past them is refused
    // here rather than cut on another device.
    MyPaper bounded = made;
    // The check can alter what it is called on, so it runs on a copy, and the lines it returns
    // become the message. What is stored below is the template as typed.
    if (const QStringList outside = bounded.keepInBounds(); !outside.isEmpty()) {
        MyPopup::message(S::error(), {.desc = outside.join(u'\n')});
        return;
    }
    // An empty result counts as a failure; the page stays open so the input is not lost.
    if (MyPaper::store(made).isEmpty()) {
        MyPopup::message(S::error(), {.desc = S::error_try_again_later()});
        return;
    }
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
