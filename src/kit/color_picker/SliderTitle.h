#pragma once

#include <QWidget>

class MyText;

// The caption row above a slider: the title at the start, the value's text at the end.
class SliderTitle : public QWidget {
    Q_OBJECT
public:
    SliderTitle(const QString& title, const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text);

private:
    MyText* text_;
};
