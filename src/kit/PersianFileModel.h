#pragma once

#include <QIdentityProxyModel>

class QDateTime;
class QFileDialog;

// The file list of Qt's own file dialog in Persian: a file's size in Persian digits and
// words of size, and the time it changed as a Jalali date with its month's name. Qt writes
// both in the system's language whatever language the program speaks.
class PersianFileModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit PersianFileModel(QObject* parent = nullptr);

    // Lists the files of Qt's own dialog through this model, with room for the longer
    // Persian words; a platform dialog has no list of Qt's and is left alone.
    static void install(QFileDialog* dialog);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static QString size(qint64 bytes);
    static QString time(const QDateTime& local);
};
