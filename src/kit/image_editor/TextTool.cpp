/*
 * Edits the text layer held in layer_: the panel's controls each write one property of its label
 * and redraw. prepare() gives the layer its starting look and puts the controls back to match,
 * while present() goes the other way and fills the controls from the layer. Font sizes are kept in
 * picture pixels but shown as canvas sizes, so canvas_->scale() stands between the slider and the
 * font.
 */
#include "kit/image_editor/TextTool.h"

#include <QHBoxLayout>
#include <QSlider>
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
        layer_.label.text = text;
        redraw();
    });
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    QWidget* sizeRow = sliderRow(QStringLiteral("اندازه فونت"), 8, 120, startSize, [this](int size) { setSize(size); });
    size_ = sizeRow->findChild<QSlider*>();
    column->addWidget(sizeRow);
    column->addWidget(colourRow([this](const QColor& colour) {
        layer_.label.colour = colour;
        redraw();
    }));
    return framed(controls, QStringLiteral("بازگشت"),
                  {barButton(QStringLiteral("تراز متن"), [this] { nextAlignment(); }, QStringLiteral("textAlign")),
                   barButton(QStringLiteral("حالت پسزمینه"),
                             [this] {
                                 layer_.label.background = !layer_.label.background;
                                 redraw();
                             },
                             QStringLiteral("textBackground"))});
}

void TextTool::prepare()
{
    layer_.kind = EditorLayer::Kind::Text;
    // The family the user's settings name, drawn with the shipped face that stands in for it.
    layer_.label.font.setFamilies({fontFamily, QString::fromLatin1(AppFonts::family())});
    layer_.label.align = Qt::AlignHCenter;
    // The controls exist only once makePanel() has run, hence the null checks. Clearing a filled
    // field also empties the layer's text through textChanged.
    if (field_ != nullptr)
        field_->clear();
    if (size_ != nullptr) {
        const QSignalBlocker quiet(size_);
        size_->setValue(startSize);
    }
    // The slider was set with its signals blocked, so the font gets its size from this call.
    setSize(startSize);
}

void TextTool::present()
{
    if (field_ != nullptr)
        field_->setText(layer_.label.text);
    if (size_ != nullptr) {
        // Showing a layer must not change it: an unblocked slider could send its rounded value
        // back as a new font size.
        const QSignalBlocker quiet(size_);
        size_->setValue(qRound(layer_.label.font.pixelSize() * canvas_->scale()));
    }
}

// At scale 0.5 a size of 24 is stored as 24 / 0.5 = 48 picture pixels, and present() turns it back
// with 48 * 0.5 = 24. The lower bound of 1 is there because QFont refuses a pixel size of 0.
void TextTool::setSize(int size)
{
    // The size is as the user sees it on the canvas, whatever the picture's own size.
    layer_.label.font.setPixelSize(qMax(1, qRound(size / canvas_->scale())));
    redraw();
}

void TextTool::nextAlignment()
{
    Qt::Alignment& align = layer_.label.align;
    // Goes from centre to right, to left and back to centre; any other value also returns to
    // centre.
    align = align == Qt::AlignHCenter ? Qt::AlignRight : align == Qt::AlignRight ? Qt::AlignLeft : Qt::AlignHCenter;
    redraw();
}
