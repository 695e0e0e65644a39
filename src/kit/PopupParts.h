#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class MyBtn;
class MyText;
class PopupBox;
class QVBoxLayout;
class QWidget;

// The pieces MyPopup's dialogs are built of: white text and buttons on the dark box.
namespace PopupParts {
MyText* whiteText(const QString& text, qreal size, bool bold = false);
MyBtn* dialogButton(const QString& caption, std::function<void()> action);
void closeBox(const QPointer<PopupBox>& box);
// A column without margins or spacing; layout is set to its layout.
QWidget* column(QVBoxLayout*& layout);
} // namespace PopupParts
