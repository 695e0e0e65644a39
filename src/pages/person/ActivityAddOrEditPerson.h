#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "data/person/Person.h"
#include "pages/record/RecordEditor.h"

class MyDateView;
class MyEditText;
struct PersonGroup_i;

// The entry page of one person: 0 adds a person, who may start with an opening credit or
// debt (a receipt or payment against the business); any other identifier edits that
// person. A new person's identifier goes to onAdded once it is saved, before the page closes.
class ActivityAddOrEditPerson : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditPerson(qint64 id, std::function<void(qint64 newId)> onAdded = {},
                                     QWidget* parent = nullptr);

    // The stored group text: each identifier followed by "#", put in front of the text
    // built so far, so the last chosen comes first.
    static QString groupText(const QList<qint64>& ids);
    // The groups a stored text names that are among `live`, in its order, each once.
    static QList<qint64> readGroups(const QString& text, const QList<PersonGroup_i>& live);

    const QList<qint64>& selectedGroups() const { return groups_; }
    void save() override;

protected:
    bool denied() const override;
    QWidget* frame() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* groupField();
    // The selection page on the person groups, the current ones ticked.
    void pickGroups();
    // The opening amount's field is named after the side the person is on.
    void setCreditor(bool creditor);
    void pickLocation();
    // A duplicate's question; "ذخیره کن" clears the flag and saves again.
    void askDuplicate(const QString& text, bool& askAgain);
    Person_i record() const;

    std::function<void(qint64)> onAdded_;
    MyEditText* name_;
    MyEditText* phone_;
    MyEditText* address_;
    MyEditText* location_;
    MyEditText* info_;
    MyEditText* postalCode_;
    MyEditText* codeMelli_;
    MyEditText* codeEghtesadi_;
    MyEditText* link_;
    MyDateView* birthday_;
    QList<qint64> groups_;
    bool creditor_ = false;
    bool askName_ = true;
    bool askPhone_ = true;
    bool shown_ = false;  // the page has shown once
};
