#pragma once

#include <QString>

#include <array>
#include <functional>

#include "kit/Activity.h"
#include "kit/ServerRead.h"

class MyEditText;
class MyText;

// The beginning and end of each kind of SMS panel text (sale, receipt, balance) around the
// middle the maker's server fixes, with the review state of the saved ones and a sample of
// the final text. The templates live only on the server: opening reads them (a failed
// first read ends on the try-again view), pulling the body down reads them again, saving
// sends all three for review.
class ActivitySmsPanelDraft : public Activity {
    Q_OBJECT
public:
    enum Kind { Sell = 0, Recive = 1, Debt = 2 };

    explicit ActivitySmsPanelDraft(QWidget* parent = nullptr);

    // The review state of a kind's template, with markup; first match wins.
    static QString getStringResult(bool saved, const QString& message, const QString& validity);

    void read(std::function<void()> done = {});
    void save();

    bool loaded() const { return server_.loaded(); }
    int maxLength() const { return maxLength_; }
    QString sample(Kind kind) const { return drafts_[kind].sample; }
    QString status(Kind kind) const { return drafts_[kind].status; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Draft {
        QString key;
        QString title;
        QString sampleLabel;
        QString defaultHeader;
        QString body;
        QString sample;
        QString status;
        MyEditText* header = nullptr;
        MyEditText* footer = nullptr;
        MyText* sampleText = nullptr;
    };

    void onRead(const QByteArray& body);
    void onSaved(const HttpReply& reply);
    // The six fields, made anew (with what they hold) when the longest text changes.
    void makeFields();
    void updateSample(Kind kind);
    QWidget* section(Kind kind);
    QWidget* checkBox(const QString& title, bool& flag);
    bool wide() const;

    ServerRead server_;
    bool offline_ = false;
    bool drawnWide_ = false;
    int maxLength_ = 35;
    int fieldsLength_ = 0;
    bool debtInSell_ = false;
    bool attachLink_ = false;
    bool debtInRecive_ = false;
    std::array<Draft, 3> drafts_;
};
