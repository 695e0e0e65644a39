#pragma once

#include "data/Tables.h"

// What a record-image control holds when its page saves.
struct ImagePick {
    QString path{};         // the picture shown; empty when none
    bool changed{}; // a picture was newly cropped by the user
};

// When the picture of one name was last fetched.
struct ImgTime_i {
    QString NAME{};
    qint64 UPDATED{};
};

// Table `img`: when each record image was last fetched; local. Also the record
// image files themselves, one per record in the account's image folder.
class Img : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("img");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString UPDATED = QStringLiteral("updated");
    static inline const QString preImageName = QStringLiteral("img_");
    static inline const QString VARCHAR_TYPE = QStringLiteral("VARCHAR(30)");
    // A picture from the server is longer; shorter bodies are its error texts.
    static constexpr qsizetype minPictureBytes = 400;

    // The table described once: columns, types and the members of ImgTime_i they fill.
    static const ColumnList<ImgTime_i>& columns();
    QList<Colume> first_columes() const override;

    // Where the image control leaves a freshly cropped picture until its record is saved.
    static QString cropPath();
    // The image file of a record: prefix (`preImageName`) and identifier.
    static QString imagePath(const QString& prefix, qint64 id);
    // Moves a newly cropped picture to the record's image file, replacing any older
    // one, and drops both paths from the picture cache. A pick that is unchanged,
    // or has no crop file behind it, leaves the record's image as it was.
    static void saveImage(const ImagePick& pick, const QString& prefix, qint64 id);

    // Writes a picture fetched from the server to its file, replacing it, and drops the
    // file from the picture cache. Bytes that are not a picture (an error page) are not
    // written: false.
    static bool writePicture(const QString& path, const QByteArray& bytes);

    static void setUpdateTime(const QString& name, qint64 time);
    // 0 when the name has no row.
    static qint64 getUpdateTime(const QString& name);
    // update_time_milli of the record a picture name stands for (product_12); 0 when there
    // is no such synchronised record.
    static qint64 recordUpdateTime(const QString& name);
};
