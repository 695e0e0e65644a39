#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "kit/image_editor/EditorLayer.h"

class EditorCanvas;
class EditorHistory;
class QPainter;
class QSlider;
class QToolButton;
class QWidget;

// The layers while no tool is open. A press on a layer selects it (the last placed is
// on top) and a drag moves it; under "چرخش و تغییر اندازه" a drag from anywhere but
// another layer turns and sizes it about its centre. The selected layer's bar removes
// ("حذف"), edits ("ویرایش") and fades it ("تغییر شفافیت"). Each change is one step of
// the history.
class LayerBar : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int layer)> edit{};  // opens the layer's tool on it
        std::function<void()> changed{};        // the history or the selection changed
    };

    LayerBar(EditorCanvas* canvas, EditorHistory& history, const Actions& actions, QObject* parent = nullptr);

    QWidget* panel();
    // Takes over the canvas's pointer (not from within one of its handlers).
    void attach();
    // Shows the layers of the current step; a selection past them is dropped.
    void refresh();
    int selected() const { return selected_; }
    // -1 selects none.
    void select(int layer);
    void remove();
    // From 10 to 100.
    void setOpacity(int percent);
    bool turning() const;

private:
    int layerAt(const QPointF& point) const;
    void press(const QPointF& point);
    void move(const QPointF& point);
    void release();
    void paintSelection(QPainter& painter) const;
    void commit(bool amend = false);
    void showLayers();

    EditorCanvas* canvas_;
    EditorHistory& history_;
    Actions actions_;
    QWidget* panel_ = nullptr;
    QToolButton* turn_ = nullptr;
    QWidget* fadeRow_ = nullptr;
    QSlider* fade_ = nullptr;
    int selected_ = -1;
    QList<EditorLayer> working_;           // the layers as the gesture leaves them
    std::optional<EditorLayer> grabbed_;   // the selected layer as the press found it
    QPointF pressed_;
    bool dragged_ = false;
    bool fading_ = false;  // a run of the fade slider makes one step
};
