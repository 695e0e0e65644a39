/*
 * Holds what the image editor's tools share: a panel made on demand and builders for its buttons,
 * chips, sliders and colour swatches. A subclass supplies its controls through makePanel, usually
 * wrapped by framed, whose outer buttons call the back and apply actions given at construction.
 * The builders return widgets without a parent, so the layout or container they are put into has
 * to take them over.
 */
#include "kit/image_editor/EditorTool.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"

EditorTool::EditorTool(EditorCanvas* canvas, const Actions& actions)
    : canvas_(canvas)
    , actions_(actions)
{
}

QWidget* EditorTool::panel()
{
    // Made on first use and not in the constructor, where the virtual call could not reach the
    // subclass's makePanel. Later calls return the same widget, with its settings as they were
    // left.
    if (panel_ == nullptr)
        panel_ = makePanel();
    return panel_;
}

MyBtn* EditorTool::barButton(const QString& caption, std::function<void()> action, const QString& key)
{
    return new MyBtn(std::move(action), caption,
                     {.key = key, .text_color = MyColors::text_always_white(), .text_size = 13, .type = 6});
}

QWidget* EditorTool::framed(QWidget* controls, const QString& back, const QList<MyBtn*>& buttons)
{
    auto* panel = new QWidget;
    panel->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    if (controls != nullptr)
        column->addWidget(controls);
    auto* row = new QHBoxLayout;
    // The button calls through this tool, so the tool must live as long as its panel can be
    // clicked.
    row->addWidget(barButton(back, [this] { actions_.back(); }, QStringLiteral("toolBack")));
    for (MyBtn* button : buttons)
        row->addWidget(button);
    // The stretch takes the spare width, which keeps the apply button at the far end from back and
    // the tool's own buttons.
    row->addStretch(1);
    row->addWidget(barButton(QStringLiteral("تأیید"), [this] { actions_.apply(); }, QStringLiteral("toolApply")));
    column->addLayout(row);
    return panel;
}

QToolButton* EditorTool::chip(const QString& caption, const QString& key)
{
    auto* button = new QToolButton;
    button->setText(caption);
    button->setObjectName(key);
    // A click toggles the chip by itself and there is no exclusive group here, so whoever owns
    // several chips has to set their checked states.
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{color:white;background:transparent;border:1px solid #616161;"
                                         "border-radius:11px;padding:2px 8px;}"
                                         "QToolButton:checked{background:#3159e6;border-color:#3159e6;}"));
    return button;
}

QWidget* EditorTool::sliderRow(const QString& caption, int min, int max, int value, std::function<void(int)> changed,
                               const QString& key)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new MyText(caption, {.color = MyColors::text_always_white(), .height = 0, .size = 12});
    label->setFixedWidth(90);
    layout->addWidget(label);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(key.isEmpty() ? caption : key);
    slider->setAccessibleName(caption);
    // The range comes before the value: a new slider spans 0 to 99 and would clamp a value outside
    // that, such as 150 to 99.
    slider->setRange(min, max);
    slider->setValue(value);
    // Connected after setValue, so building the row does not run changed with the starting value;
    // later setValue calls from code do run it if the value differs.
    QObject::connect(slider, &QSlider::valueChanged, slider, std::move(changed));
    layout->addWidget(slider, 1);
    return row;
}

QWidget* EditorTool::colourRow(std::function<void(const QColor&)> chosen)
{
    static const QList<QColor> colours{Qt::white, Qt::black, QColor("#e53935"), QColor("#fb8c00"), QColor("#fdd835"),
                                       QColor("#43a047"), QColor("#1e88e5"), QColor("#8e24aa")};
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new MyText(QStringLiteral("رنگ"), {.color = MyColors::text_always_white(), .height = 0, .size = 12});
    label->setFixedWidth(90);
    layout->addWidget(label);
    for (const QColor& colour : colours) {
        auto* swatch = new QToolButton;
        swatch->setObjectName(QStringLiteral("colour_") + colour.name());
        swatch->setFixedSize(24, 24);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:2px solid #9e9e9e;border-radius:12px;}")
                                  .arg(colour.name()));
        // Each swatch keeps its own copy of the callback and colour, since both the parameter and
        // the loop variable are gone when it is clicked.
        QObject::connect(swatch, &QToolButton::clicked, swatch, [chosen, colour] { chosen(colour); });
        layout->addWidget(swatch);
    }
    layout->addStretch(1);
    return row;
}
