/*
 * Shows the RGB part of a colour as six hex digits and reads typed codes back. Return sends the
 * text through textOnSubmitted, which reports the colour read or, failing that, the current one.
 * The field takes on its normal form again once the owner calls setColor.
 */
#include "kit/color_picker/HexPicker.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"

namespace {
constexpr int kMaxLength = 8;
constexpr int kCodeLength = 6;
} // namespace

HexPicker::HexPicker(const QColor& color, std::function<void(const QColor&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , onChanged_(std::move(onChanged))
    , editor_(new QLineEdit(this))
{
    const QColor white = MyColors::text_always_white();
    QColor hint = white;
    hint.setAlphaF(0.5);
    editor_->setObjectName(QStringLiteral("colorCode"));
    editor_->setFrame(false);
    editor_->setMaxLength(kMaxLength);
    editor_->setPlaceholderText(QStringLiteral("کد رنگ"));
    // The end of the line on the Persian page, beside the "#": Latin digits alone would
    // put a trailing alignment on the other side.
    editor_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    editor_->setFont(DisplayPrefs::font(18, 500));
    QPalette colors = editor_->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, white);
    colors.setColor(QPalette::PlaceholderText, hint);
    editor_->setPalette(colors);
    connect(editor_, &QLineEdit::returnPressed, this, [this] { textOnSubmitted(editor_->text()); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(editor_, 1);
    row->addWidget(new MyText(QStringLiteral("#"), {.color = white, .size = 24}));
    setColor(color);
}

void HexPicker::setColor(const QColor& color)
{
    // Kept as the fallback for text that can't be read. Setting the text below doesn't emit
    // returnPressed, so showing a colour never reports one.
    color_ = color;
    editor_->setText(colorToString(color).toUpper());
}

QColor HexPicker::textOnChenged(const QString& text) const
{
    const QString code = textSubString(text);
    if (code.isEmpty())
        return color_;
    // Six digits read as an opaque colour; anything unreadable comes back transparent.
    const QColor read = MyColors::colorFromHex(code);
    return read.alpha() == 0 ? color_ : read;
}

void HexPicker::textOnSubmitted(const QString& text)
{
    // Reports for unusable text too: the owner then receives color_ again, and its setColor call
    // replaces what was typed.
    if (onChanged_)
        onChanged_(textOnChenged(text));
}

QString HexPicker::colorToString(const QColor& color)
{
    // Each channel is padded to two digits, so 5 becomes "05" and the code is six long whatever
    // the colour; alpha is left out.
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

QString HexPicker::textSubString(const QString& text)
{
    // The last six characters count: "80FF0000" gives "FF0000", and a leading "#" before six
    // digits falls away too. Fewer than six give an empty string, which textOnChenged answers with
    // the current colour.
    return text.size() < kCodeLength ? QString() : text.right(kCodeLength);
}
