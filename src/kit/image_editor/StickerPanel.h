#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

// The stickers to put on a picture: the program's own shop pictures (a shop, a sale, a
// purchase, an order…), in a wrapping grid; a tap hands the picture on.
class StickerPanel : public QWidget {
    Q_OBJECT
public:
    explicit StickerPanel(std::function<void(const QImage&)> onChosen, QWidget* parent = nullptr);

    // The stickers' names; each is a picture ":/images/<name>.png".
    static const QStringList& names();
    static QImage picture(const QString& name);
    // Picks the sticker as a tap would.
    void choose(const QString& name);

private:
    std::function<void(const QImage&)> onChosen_;
};
