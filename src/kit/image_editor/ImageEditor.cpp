/*
 * Ties the canvas, tools, layer bar and history together into one editor widget. Opening a tool
 * lends it the current step; its back action returns to that step, and its apply action pushes the
 * result first and then returns the same way. showPicture brings the canvas, bottom bar and
 * buttons in line with the history and selection, so it has to follow a change to either.
 * Confirming draws the layers into the picture and hands it over as PNG bytes.
 */
#include "kit/image_editor/ImageEditor.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Common.h"
#include "core/Continuation.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/image_editor/AdjustTool.h"
#include "kit/image_editor/BlurTool.h"
#include "kit/image_editor/CropTool.h"
#include "kit/image_editor/DrawTool.h"
#include "kit/image_editor/EditorCanvas.h"
#include "kit/image_editor/EmojiTool.h"
#include "kit/image_editor/FilterTool.h"
#include "kit/image_editor/ImageOps.h"
#include "kit/image_editor/LayerBar.h"
#include "kit/image_editor/LayerTool.h"
#include "kit/image_editor/TextTool.h"

namespace {

const QString applying = QStringLiteral("در حال اعمال تغییرات");

} // namespace

ImageEditor::ImageEditor(const ImageEditorOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
    , canvas_(new EditorCanvas)
    , layers_(new LayerBar(canvas_, history_,
                           {.edit = [this](int layer) { editLayer(layer); }, .changed = [this] { showPicture(); }}, this))
    , bottom_(new QStackedWidget)
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    setPalette(palette);
    canvas_->setPlaceholder(QStringLiteral("لطفاً صبر کنید..."));

    // All tools share these two callbacks; they act on whichever tool open_ points to.
    const EditorTool::Actions actions{.back = [this] { dropTool(); }, .apply = [this] { keepTool(); }};
    tools_ = {new DrawTool(canvas_, actions),   new TextTool(canvas_, actions),   new CropTool(canvas_, actions),
              new AdjustTool(canvas_, actions), new FilterTool(canvas_, actions), new BlurTool(canvas_, actions),
              new EmojiTool(canvas_, actions)};
    // The tools are created without a parent, so this is what makes the editor delete them.
    for (EditorTool* tool : tools_)
        tool->setParent(this);

    toolBar_ = toolBar();
    bottom_->addWidget(toolBar_);
    bottom_->addWidget(layers_->panel());
    // The bottom takes the height of the bar shown, so the picture gets the rest.
    connect(bottom_, &QStackedWidget::currentChanged, this, [this](int current) {
        // A stacked widget sizes itself for its largest page. Ignored takes the hidden pages out
        // of that, so a tall emoji panel does not stretch the others.
        for (int i = 0; i < bottom_->count(); ++i)
            bottom_->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                              i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        bottom_->updateGeometry();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar());
    column->addWidget(canvas_, 1);
    column->addWidget(bottom_);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // Escape leaves one level at a time: the open tool, then the selected layer, then the
        // editor itself.
        if (open_ != nullptr) {
            dropTool();
        } else if (layers_->selected() >= 0) {
            layers_->select(-1);
            showPicture();
        } else {
            leave();
        }
    });
}

QWidget* ImageEditor::topBar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(EditorTool::barButton(QStringLiteral("انصراف"), [this] { leave(); }, QStringLiteral("editorLeave")));
    // The positions matter, as showPicture uses them to enable buttons: 0 undo, 1 redo, 2 done, 3
    // remove. The order in the row is a different one.
    mainButtons_ = {EditorTool::barButton(QStringLiteral("بازگشت"), [this] { undo(); }, QStringLiteral("editorUndo")),
                    EditorTool::barButton(QStringLiteral("جلو"), [this] { redo(); }, QStringLiteral("editorRedo")),
                    EditorTool::barButton(QStringLiteral("تأیید"), [this] { confirm(); }, QStringLiteral("editorDone")),
                    EditorTool::barButton(QStringLiteral("حذف"), [this] { layers_->remove(); }, QStringLiteral("editorRemove"))};
    row->addWidget(mainButtons_.at(0));
    row->addWidget(mainButtons_.at(1));
    row->addStretch(1);
    row->addWidget(mainButtons_.at(3));
    row->addWidget(mainButtons_.at(2));
    return bar;
}

QWidget* ImageEditor::toolBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->addStretch(1);
    for (EditorTool* tool : tools_)
        row->addWidget(EditorTool::barButton(tool->title(), [this, tool] { openTool(tool); }, QStringLiteral("tool_") + tool->title()));
    row->addStretch(1);
    return bar;
}

void ImageEditor::load(const QImage& image)
{
    history_.reset(ImageOps::fitWithin(image, maxSide).convertToFormat(QImage::Format_ARGB32));
    // A selected index belongs to the layers of the previous picture, and the new history starts
    // with none.
    layers_->select(-1);
    layers_->attach();
    showPicture();
}

void ImageEditor::showPicture()
{
    // The drawing tool has a panning mode, which must not outlast the tool.
    canvas_->setPanMode(false);
    canvas_->setImage(picture());
    layers_->refresh();
    bottom_->setCurrentWidget(layers_->selected() >= 0 ? layers_->panel() : toolBar_);
    mainButtons_.at(0)->setEnabled(history_.canUndo());
    mainButtons_.at(1)->setEnabled(history_.canRedo());
    mainButtons_.at(2)->setEnabled(true);
    // Removes the selected layer, as the layer bar's own button does.
    mainButtons_.at(3)->setEnabled(layers_->selected() >= 0);
}

void ImageEditor::openTool(EditorTool* tool, int layer)
{
    // One tool at a time, and none before a picture is loaded.
    if (tool == nullptr || open_ != nullptr || picture().isNull())
        return;
    open_ = tool;
    QWidget* panel = tool->panel();
    // panel returns the same widget each time, so it joins the stack only at the first opening.
    if (bottom_->indexOf(panel) < 0)
        bottom_->addWidget(panel);
    bottom_->setCurrentWidget(panel);
    // With these disabled, undo, redo and remove cannot change the history under the step the tool
    // starts from. showPicture sets them again once the tool is left.
    for (MyBtn* button : mainButtons_)
        button->setEnabled(false);
    // Comes after the panel is made, so that a tool can set its controls to match the step or
    // layer.
    tool->begin(history_.current(), layer);
}

void ImageEditor::editLayer(int layer)
{
    if (layer < 0 || layer >= layers().size())
        return;
    for (EditorTool* tool : tools_) {
        auto* layerTool = qobject_cast<LayerTool*>(tool);
        // The layer's kind picks the tool: the emoji tool accepts emoji and stickers alike, and
        // the first match wins.
        if (layerTool != nullptr && layerTool->edits(layers().at(layer).kind)) {
            openTool(tool, layer);
            return;
        }
    }
}

void ImageEditor::dropTool()
{
    if (open_ == nullptr)
        return;
    // Nothing needs rolling back, because the tool got its step as const and only keepTool pushes
    // its result.
    open_ = nullptr;
    layers_->attach();
    showPicture();
}

void ImageEditor::keepTool()
{
    if (open_ == nullptr)
        return;
    QFuture<EditorStep> work = open_->apply();
    // Read once and passed on: the work is finished by the time the continuation runs, so asking
    // again there would leave the wait message up.
    const bool heavy = !work.isFinished();
    if (heavy)
        Common::wait(this, applying, {.canselable = false});
    Continuation::whileAlive(work, this, [this, heavy](const EditorStep& step) {
        if (heavy)
            Common::dismissWait();
        // A null picture is the tool's sign that nothing changed, so no empty step lands in the
        // history.
        if (!step.picture.isNull())
            history_.push(step);
        // Runs after the push, so the canvas shows the new step and undo becomes available.
        dropTool();
    });
}

void ImageEditor::undo()
{
    history_.undo();
    // The selection is an index into the layers of the step just left; in this one it could point
    // to another layer or past the end.
    layers_->select(-1);
    showPicture();
}

void ImageEditor::redo()
{
    history_.redo();
    layers_->select(-1);
    showPicture();
}

void ImageEditor::confirm()
{
    if (open_ != nullptr || picture().isNull())
        return;
    // The layers are drawn here: text is laid out on the thread of the user interface.
    const QImage flat = EditorLayer::flatten(picture(), layers());
    Common::wait(this, applying, {.canselable = false});
    // Scaling and PNG encoding run on a worker thread, on a captured copy of the flattened image,
    // so the interface stays responsive meanwhile.
    Continuation::whileAlive(QtConcurrent::run([image = flat] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ImageOps::fitWithin(image, maxSide).save(&buffer, "PNG");
        return png;
    }), this, [this](const QByteArray& png) {
        Common::dismissWait();
        // The editor does not close itself here; what happens next is up to this optional
        // callback.
        if (options_.onDone)
            options_.onDone(png);
    });
}

void ImageEditor::leave()
{
    // The dialog can outlast the editor, and a QPointer turns null when its object is destroyed.
    QPointer<ImageEditor> self(this);
    MyPopup::dialogAlert(QStringLiteral("خروج از ویرایشگر تصویر؟"),
                         {.desc = QStringLiteral("آیا مطمئن هستید که میخواهید ویرایشگر تصویر را ببندید؟ تغییرات شما ذخیره نخواهد شد."),
                          .no = QStringLiteral("انصراف"),
                          .no_work = [] {},
                          .yes = QStringLiteral("تأیید"),
                          .yes_work =
                              [self] {
                                  // self is tested first, as options_ can be read only while the
                                  // editor exists.
                                  if (self && self->options_.onLeave)
                                      self->options_.onLeave();
                              }});
}
