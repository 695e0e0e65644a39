#pragma once

#include <QHash>
#include <QString>

#include "kit/Activity.h"
#include "pages/staff/StaffRights.h"

class MyEditText;
struct HttpReply;

// Adds a staff member to the account on the maker's server (id 0), or edits or removes
// one: the details with which they log in and their 65 rights. Nothing is kept on the
// device; the server answers each save and removal.
class ActivityAddOrEditMarketer : public Activity {
    Q_OBJECT
public:
    // The window is wider than this: the rights stand in a table of three columns.
    static constexpr int narrowWidth = 700;

    explicit ActivityAddOrEditMarketer(qint64 id, QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    // The layout of the last drawing: the table (true) or the three sections.
    bool wide() const { return wide_; }
    int level(const QString& key) const { return levels_.value(key); }
    // Sets a right as its control does, and draws the page again.
    void setLevel(const QString& key, int level);

    MyEditText* nameField() const { return name_; }
    MyEditText* phoneField() const { return phone_; }
    MyEditText* infoField() const { return info_; }
    MyEditText* userNameField() const { return userName_; }
    MyEditText* passwordField() const { return pass_; }

    void save();
    // Asks twice, then removes the staff member on the server.
    void remove();

protected:
    void load() override;
    QWidget* frame() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onLoaded(const HttpReply& reply);
    // The first failed check's message; empty when the form may be sent.
    QString check() const;
    void onSaved(const HttpReply& reply);
    void removeNow();
    void onRemoved(const HttpReply& reply);
    void close();

    QWidget* details();
    QWidget* rightLine(const StaffRights::Right& right);
    QWidget* section(StaffRights::Section section, bool withWarning = false);
    QWidget* table();

    qint64 id_;
    bool edit_;
    bool loaded_;
    bool wide_ = false;
    QHash<QString, int> levels_;
    MyEditText* name_;
    MyEditText* phone_;
    MyEditText* info_;
    MyEditText* userName_;
    MyEditText* pass_;
};
