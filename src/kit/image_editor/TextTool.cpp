#include "kit/image_editor/TextTool.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/AppFonts.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/image_editor/EditorCanvas.h"

QWidget* TextTool::makePanel()
{
    field_ = new MyEditText({}, {.autoFocus = false,
                                 .labelText = QStringLiteral("متن را وارد کنید"),
                                 .textColor = MyColors::text_always_white()});
    field_->setAccessibleName(QStringLiteral("متن را وارد کنید"));
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        label_.text = text;
        redraw();
    });
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    column->addWidget(sliderRow(QStringLiteral("اندازه فونت"), 8, 120, startSize, [this](int size) { setSize(size); }));
    column->addWidget(colourRow([this](const QColor& colour) {
        label_.colour = colour;
        redraw();
    }));
    return framed(controls, QStringLiteral("بازگشت"),
                  {barButton(QStringLiteral("تراز متن"), [this] { nextAlignment(); }, QStringLiteral("textAlign")),
                   barButton(QStringLiteral("حالت پسزمینه"),
                             [this] {
                                 label_.background = !label_.background;
                                 redraw();
                             },
                             QStringLiteral("textBackground"))});
}

void TextTool::prepare(EditorLabel& label)
{
    // The family the user's settings name, drawn with the shipped face that stands in for it.
    label.font.setFamilies({fontFamily, QString::fromLatin1(AppFonts::family())});
    label.align = Qt::AlignHCenter;
    label.text = field_ != nullptr ? field_->text() : QString();
    size_ = startSize;
    setSize(startSize);
}

void TextTool::setSize(int size)
{
    size_ = size;
    // The size is as the user sees it on the canvas, whatever the picture's own size.
    label_.font.setPixelSize(qMax(1, qRound(size / canvas_->scale())));
    redraw();
}

void TextTool::nextAlignment()
{
    label_.align = label_.align == Qt::AlignHCenter ? Qt::AlignRight
                 : label_.align == Qt::AlignRight   ? Qt::AlignLeft
                                                    : Qt::AlignHCenter;
    redraw();
}
