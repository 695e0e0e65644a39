/*
 * Stands between Qt's file system model and the dialog's views and rewrites the text of two
 * columns. Once install has set it as the dialog's proxy, the views ask data for each cell. It
 * words the size and time cells through size and time, and hands other columns and roles on to the
 * source model unchanged.
 */
#include "kit/PersianFileModel.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include <array>

#include "core/CalendarDate.h"
#include "core/Common.h"
#include "data/Formater.h"

namespace {

// The file dialog's columns.
constexpr int kSizeColumn = 1;
constexpr int kTimeColumn = 3;

} // namespace

PersianFileModel::PersianFileModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

void PersianFileModel::install(QFileDialog* dialog)
{
    // The dialog is the model's parent, so it deletes the model with itself.
    dialog->setProxyModel(new PersianFileModel(dialog));
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        for (const int column : {kSizeColumn, kTimeColumn})
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QVariant PersianFileModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || (index.column() != kSizeColumn && index.column() != kTimeColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped before it is
    // asked anything.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kTimeColumn)
        return time(files->lastModified(source));
    // A folder shows no size.
    return files->isDir(source) ? QIdentityProxyModel::data(index, role) : QVariant(size(files->size(source)));
}

QString PersianFileModel::size(qint64 bytes)
{
    static const std::array<QString, 5> units{QStringLiteral("بایت"), QStringLiteral("کیلوبایت"), QStringLiteral("مگابایت"),
                                              QStringLiteral("گیگابایت"), QStringLiteral("ترابایت")};
    // 1536 bytes are divided once, giving 1.5 and the second unit. The loop also ends at the last
    // unit, so 5000 terabytes stay terabytes.
    double amount = double(bytes);
    size_t unit = 0;
    for (; amount >= 1024 && unit + 1 < units.size(); ++unit)
        amount /= 1024;
    return Formater::formater(amount, FormaterStyle{.places = unit == 0 ? 0 : 2, .persian = true}) + u' ' + units[unit];
}

QString PersianFileModel::time(const QDateTime& local)
{
    // A time without a Jalali date leaves the cell empty.
    const std::optional<CalendarDate> date = CalendarDate::fromLocal(local, CalendarDate::System::Jalali);
    if (!date)
        return {};
    // Hour and minute are padded to two digits: five past nine gives 09:05.
    return Common::enToFa(QStringLiteral("%1 %2 %3 %4:%5")
                              .arg(date->day())
                              .arg(date->monthName())
                              .arg(date->year())
                              .arg(date->hour(), 2, 10, QLatin1Char('0'))
                              .arg(date->minute(), 2, 10, QLatin1Char('0')));
}
