#pragma once

#include "data/utils/Img.h"
#include "kit/Activity.h"

class FormFields;
class MyEditText;
class MyImageView;
struct HttpReply;

// Makes a new account on the maker's server and logs it in (sign-up), or changes the
// store name, password, mobile number and picture of the logged-in account (editing).
// Nothing is stored on the device before the server accepts.
class ActivityAddOrEditAccount : public Activity {
    Q_OBJECT
public:
    explicit ActivityAddOrEditAccount(bool edit, QWidget* parent = nullptr);

    // The form's fields and picture; nullptr until the form shows (editing: once the
    // account is read).
    MyEditText* storeNameField() const { return storeName_; }
    MyEditText* userNameField() const { return userName_; }
    MyEditText* passwordField() const { return password_; }
    MyEditText* repeatField() const { return repeat_; }  // nullptr when editing
    MyEditText* mobileField() const { return mobile_; }
    MyImageView* pictureView() const { return picture_; }

    void loadFromServer();
    void signup();
    void save();
    // `base64string` with the bytes of a newly cropped picture whose crop file is there.
    static void addImageToParam(FormFields& fields, const ImagePick& picture);

protected:
    // Staff accounts have no account of their own to change.
    bool denied() const override;
    // Editing: the account as the server knows it, once.
    void load() override;
    QWidget* frame() override;

private:
    // What the form starts with: empty for sign-up, the account as read for editing.
    struct Values {
        QString storeName;
        QString userName;
        QString password;
        QString mobile;
    };

    // The fields and the picture, filled with the values the form starts with.
    void makeFields();
    QWidget* form();
    void onSignedUp(const HttpReply& reply);
    void onSaved(const HttpReply& reply);

    const bool edit_;
    bool loaded_;
    bool loading_ = false;
    bool tryAgain_ = false;
    bool mobileValid_ = false;
    Values values_;
    MyImageView* picture_ = nullptr;
    MyEditText* storeName_ = nullptr;
    MyEditText* userName_ = nullptr;
    MyEditText* password_ = nullptr;
    MyEditText* repeat_ = nullptr;
    MyEditText* mobile_ = nullptr;
};
