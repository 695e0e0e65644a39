#pragma once

#include <QLabel>
#include <QString>

// The account's profile picture in a circle, or a person glyph while there is none.
// It only shows the file: picking and cropping come with the image view.
class AccountPicture : public QLabel {
    Q_OBJECT
public:
    AccountPicture(const QString& path, int size, QWidget* parent = nullptr);

    // Reads the file again (the picture cache keeps it by path until dropped).
    void reload();
    bool hasPicture() const { return hasPicture_; }

private:
    QString path_;
    int size_;
    bool hasPicture_ = false;
};
