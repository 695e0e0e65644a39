#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <variant>

#include "kit/Activity.h"

class ImageEditor;

// The page on which a picked picture is edited before it is kept. On "تأیید" the
// picture is shrunk to its largest side and stored: a logo, stamp or signature ("logo",
// "stamp", "sign") as PNG in the account settings, any other as the waiting record
// picture "crop.jpg". The result (the PNG bytes, or the path of "crop.jpg") goes to the
// callback and the page closes; leaving the editor closes it with nothing.
class MyCrop2 : public Activity {
    Q_OBJECT
public:
    using Result = std::variant<QByteArray, QString>;
    static constexpr double logoSide = 350;

    MyCrop2(const QString& name, const QByteArray& bytes, std::function<void(const Result&)> onResult,
            double maxSide = 1000, QWidget* parent = nullptr);

    ImageEditor* editor() const { return editor_; }

    // Drops "crop.jpg" from the picture cache and deletes it.
    static void clearCropFile();
    static bool isLogoStamp(const QString& name);
    // Shrinks to the largest side, never enlarging; sides rounded half away from zero.
    static QImage _resizeIfNeeded(const QImage& image, double maxSide);

protected:
    QWidget* frame() override;
    void showEvent(QShowEvent* event) override;

private:
    struct Stored {
        QByteArray png{};   // a logo, stamp or signature
        QString path{};     // "crop.jpg"
        QString problem{};  // why nothing was stored
    };

    // Decodes the picked bytes on a worker thread, then hands them to the editor.
    void openEditor();
    void _finishCrop(const QByteArray& png);
    static Stored store(const QByteArray& png, const QString& name, double maxSide, const QString& cropPath);
    static Stored _handleLogoStamp(const QImage& image);
    static Stored _handleRegularImage(const QImage& image, const QString& cropPath);
    void finished(const Stored& stored);
    void fail(const QString& problem);
    void close();

    QString name_;
    std::function<void(const Result&)> onResult_;
    double maxSide_;
    QByteArray bytes_;  // the picked bytes until the editor has them; null after
    ImageEditor* editor_;
};
