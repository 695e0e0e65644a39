#pragma once

#include <QFrame>
#include <QIcon>
#include <QStringList>
#include <optional>

struct MyHelpBoxOptions {
    QString text{};
    QIcon icon{};
    std::optional<QStringList> lines{};  // when given, text is not shown
};

// The green-tinted hint box above a form or list: one hint, or one line per entry.
class MyHelpBox : public QFrame {
    Q_OBJECT
public:

    explicit MyHelpBox(const MyHelpBoxOptions& options, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
