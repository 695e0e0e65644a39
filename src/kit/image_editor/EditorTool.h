#pragma once

#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "kit/image_editor/EditorHistory.h"

class EditorCanvas;
class MyBtn;
class QColor;
class QToolButton;
class QWidget;

// One tool of the image editor. The editor opens it on the current step; the tool shows
// its work on the canvas and its controls in its panel, and on "تأیید" hands the new
// step back (on a worker thread where the work is heavy).
class EditorTool : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back{};   // leaves the tool without a change
        std::function<void()> apply{};  // keeps the tool's work
    };

    EditorTool(EditorCanvas* canvas, const Actions& actions);

    virtual QString title() const = 0;
    // The tool's controls; made once, owned by whoever places it.
    QWidget* panel();
    // Starts work on the step: shows it and takes over the canvas's pointer. layer: the
    // layer to change, or -1.
    virtual void begin(const EditorStep& step, int layer) = 0;
    // The new step; one with a null picture when nothing changed.
    virtual QFuture<EditorStep> apply() = 0;

    // A bar button of the editor: white text on the dark bar.
    static MyBtn* barButton(const QString& caption, std::function<void()> action, const QString& key = {});

    // A choice among several, as a rounded chip; the checked one is filled.
    static QToolButton* chip(const QString& caption, const QString& key);
    // A captioned slider; changed runs with each new value.
    static QWidget* sliderRow(const QString& caption, int min, int max, int value, std::function<void(int)> changed,
                              const QString& key = {});

protected:
    virtual QWidget* makePanel() = 0;
    // The caption "رنگ" over a row of colour swatches.
    static QWidget* colourRow(std::function<void(const QColor&)> chosen);
    // The controls over a row of [back] [buttons…] … [تأیید].
    QWidget* framed(QWidget* controls, const QString& back, const QList<MyBtn*>& buttons = {});
    QWidget* framed(QWidget* controls) { return framed(controls, QStringLiteral("بازگشت")); }

    EditorCanvas* canvas_;
    Actions actions_;

private:
    QWidget* panel_ = nullptr;
};
