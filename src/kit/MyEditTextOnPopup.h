#pragma once

#include <QString>
#include <QWidget>

class MyText;

// A read-only line that shows a value and edits it in a small dialog (the invoice
// number). The owner reads the value, or listens to valueChanged.
class MyEditTextOnPopup : public QWidget {
    Q_OBJECT
public:
    MyEditTextOnPopup(const QString& value, const QString& prefix, QWidget* parent = nullptr);

    QString value() const { return value_; }
    void setValue(const QString& value);
    // Opens the dialog with the current value selected, so typing replaces it.
    void openEditor();

Q_SIGNALS:
    void valueChanged(const QString& value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redraw();

    QString value_;
    QString prefix_;
    MyText* line_ = nullptr;
};
