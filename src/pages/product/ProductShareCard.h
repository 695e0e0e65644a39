#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The card a simple product is shared as: its picture, name and the lines the user chose,
// drawn off screen into an image file.
class ProductShareCard {
public:
    // The six choices in their order, each a device preference read as yes only when it is "true".
    static const QStringList& keys();
    static bool choice(const QString& key);
    // Stores a choice; the two prices exclude each other, so switching one on switches
    // the other off (both are then written).
    static void setChoice(const QString& key, bool on);

    // The card as the choices stand, at most 400 wide, right to left on white.
    static QWidget* card(qint64 productId);
    // Renders the card off screen once it has settled, writes it as a JPEG to "share.jpg"
    // in the account's image folder and hands the file on; `done` gets the path, empty
    // when it could not be written.
    static void render(qint64 productId, std::function<void(const QString& path)> done);

    static constexpr int kSettleMs = 200;
};
