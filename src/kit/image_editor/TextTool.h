/*
 * Adds to LayerTool what a text layer needs: a panel with its text field and size slider, a
 * starting look, and the filling of the controls from a layer.
 */
#pragma once

#include "kit/image_editor/LayerTool.h"

class MyEditText;
class QSlider;

// Writes a text on the picture in the application's font, centred, starting at size 24.
class TextTool : public LayerTool {
    Q_OBJECT
public:
    static constexpr int startSize = 24;
    static inline const QString fontFamily = QStringLiteral("IRANSansX");

    using LayerTool::LayerTool;

    QString title() const override { return QStringLiteral("متن"); }
    bool edits(EditorLayer::Kind kind) const override { return kind == EditorLayer::Kind::Text; }
    MyEditText* field() const { return field_; }

protected:
    QWidget* makePanel() override;
    void prepare() override;
    void present() override;

private:
    void setSize(int size);
    void nextAlignment();

    // Both pointers are null until makePanel() sets them.
    MyEditText* field_ = nullptr;
    QSlider* size_ = nullptr;
};
