/*
 * Keeps the record pictures on disk and, in table `img`, a time for each picture name. A file is
 * filled either from the user's crop or from bytes the server sent; both ways write through
 * QSaveFile and then drop the path from QPixmapCache, so a cached older picture is not shown
 * again. Neither way touches the `img` table, so the time has to be stored by a separate call to
 * setUpdateTime(). QPixmapCache belongs to the application's main thread, which is where pictures
 * must be written.
 */
#include "data/utils/Img.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QPixmapCache>
#include <QSaveFile>

#include "data/ColumnList.h"
#include "data/G.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "core/Test.h"

const ColumnList<ImgTime_i>& Img::columns()
{
    using L = ColumnList<ImgTime_i>;
    static const L list(TABLE, {
        L::bind(NAME, VARCHAR_TYPE, &ImgTime_i::NAME),
        L::bind(UPDATED, INT_ZERO_TYPE, &ImgTime_i::UPDATED),
    });
    return list;
}

QList<Colume> Img::first_columes() const
{
    return columns().columes();
}

QString Img::cropPath()
{
    // An empty folder must give an empty path, which the writers test for; the bare file name
    // would land in the working directory.
    const QString dir = G::imgDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("crop.jpg");
}

QString Img::imagePath(const QString& prefix, qint64 id)
{
    const QString dir = G::imgDir();
    // Prefix `img_` and id 12 give `img_12.jpg`, joined to the folder without a separator, so the
    // folder has to end with one.
    return dir.isEmpty() ? QString() : dir + prefix + QString::number(id) + QStringLiteral(".jpg");
}

void Img::saveImage(const ImagePick& pick, const QString& prefix, qint64 id)
{
    if (pick.path.isEmpty() || !pick.changed)
        return;
    const QString crop = cropPath();
    const QString target = imagePath(prefix, id);
    if (crop.isEmpty() || !QFile::exists(crop))
        return;
    QFile source(crop);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning() << "cannot read the cropped picture" << crop << source.errorString();
        return;
    }
    // Written aside and renamed over the old picture, so a failed write keeps both
    // the old picture and the crop.
    QSaveFile file(target);
    // The old picture is replaced only in commit(); a failure before it leaves the target
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(source.readAll()) < 0 || !file.commit()) {
        qWarning() << "cannot store the record picture" << target << file.errorString();
        return;
    }
    // Closed first because Windows does not delete a file that is still open.
    source.close();
    QFile::remove(crop);
    QPixmapCache::remove(crop);
    QPixmapCache::remove(target);
}

bool Img::writePicture(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || QImage::fromData(bytes).isNull()) {
        qWarning() << "the server's picture is no picture; not kept" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning() << "cannot write the picture" << path << file.errorString();
        return false;
    }
    QPixmapCache::remove(path);
    return true;
}

void Img::setUpdateTime(const QString& name, qint64 time)
{
    // Selects the constant 1 so that an existing row is found whatever its `updated` holds.
    if (DB::value(QStringLiteral("SELECT 1 FROM img WHERE name = ? LIMIT 1"), {name}).isValid())
        DB::exec(QStringLiteral("UPDATE img SET updated = ? WHERE name = ?"), {time, name});
    else
        DB::exec(QStringLiteral("INSERT INTO img (name, updated) VALUES (?, ?)"), {name, time});
}

qint64 Img::getUpdateTime(const QString& name)
{
    return Test::tInt(DB::value(QStringLiteral("SELECT updated FROM img WHERE name = ? LIMIT 1"), {name}).toString());
}

qint64 Img::recordUpdateTime(const QString& name)
{
    QString table = name;
    // `sku_value_7` loses its digits to become `sku_value_`, then its last underscore, leaving
    // `sku_value`; underscores inside the table name survive.
    table.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; });
    const qsizetype last = table.lastIndexOf(u'_');
    if (last >= 0)
        table.remove(last, 1);
    // Only a synchronised table's name reaches the query text.
    if (!DBHelper::tabels().contains(table))
        return 0;
    bool readable = false;
    // For `product_12` the table name has 7 characters, so the number is read from position 8 and
    // gives 12.
    const qint64 id = name.mid(table.size() + 1).toLongLong(&readable);
    if (!readable || id == 0)
        return 0;
    // A table name cannot be bound as a parameter, so it is put into the text: `product` fills
    // both places, giving the key column `product_id`. The identifier is bound.
    const QVariant stamp = DB::value(QStringLiteral("SELECT update_time_milli FROM %1 WHERE %1_id = ? LIMIT 1").arg(table), {id});
    return Test::tInt(stamp.toString());
}
