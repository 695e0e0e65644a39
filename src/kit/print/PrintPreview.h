#pragma once

#include <QByteArray>
#include <QScrollArea>

#include <memory>

class PrintRaster;
class QVBoxLayout;

// The pages of a PDF document one under the other, as wide as the view lets them be (never
// above their natural size), in a scroll area of their own. A page is drawn only when it
// first comes into view, and again only when its size changes.
class PrintPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    // The document to show in place of the last; empty bytes show no page.
    void setPdf(const QByteArray& pdf);
    int pageCount() const;
    // The pages drawn so far (tests see that unseen pages cost nothing).
    int drawnPages() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePages();

    std::shared_ptr<const PrintRaster> raster_;
    QWidget* sheet_;
    QVBoxLayout* column_;
};
