#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// The document-information panel under every view page (Tables::createDocInformation):
// the record's identifier (a double tap copies it) and fiscal year, who added and who
// last edited it and when, whether it reached the server, and for a removed record a
// button that restores it, offered to users who may edit it. Read from the row at each
// drawing: when built, after a restore, and whenever the record's table changes.
class DocInformation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 400;

    DocInformation(const QString& table, qint64 id, QWidget* parent = nullptr);

    void redraw();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawMissing();
    void askRestore();

    QString table_;
    qint64 id_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* identifier_ = nullptr;
};
