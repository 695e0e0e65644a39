#pragma once

#include <QByteArray>
#include <QScrollArea>

#include <memory>

class PrintRaster;
class QVBoxLayout;

// The pages of a PDF document one under the other, as wide as the view lets them be (never
// above their natural size), in a scroll area of their own. A page is drawn only when it
// first comes into view, and again only when its size changes. A long document may show
// its page 1 alone first, while the whole is still being written.
class PrintPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    // The document to show in place of the last; empty bytes show no page.
    void setPdf(const QByteArray& pdf);
    // Page 1 alone (a PDF of that page) until setPdf brings the whole document.
    void setFirstPage(const QByteArray& pdf);
    // The pages of the whole document; none while only page 1 is shown.
    int pageCount() const;
    // The pages drawn so far (tests see that unseen pages cost nothing).
    int drawnPages() const;

Q_SIGNALS:
    // Pages were put in place of the last: page 1 alone or the whole document.
    void shown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPages(const QByteArray& pdf, bool whole);
    void placePages();

    std::shared_ptr<const PrintRaster> raster_;
    QWidget* sheet_;
    QVBoxLayout* column_;
    bool whole_ = false;
};
