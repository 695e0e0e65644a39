#pragma once

#include "data/SaveResult.h"
#include "data/product/Service.h"

// What the service form and the service menu write, under the service rights: a new
// service under add_service, a change or a removal under edit_service, whose own-rows
// level is judged on the service's own row.
class ServiceSave {
public:
    // The form's columns: a new service for ID 0, else over the stored one.
    static SaveResult save(const Service_i& service);
    // Whether the user may not remove the record.
    static bool removalDenied(qint64 id);
    // Soft removal; documents keep their lines of the service.
    static SaveResult remove(qint64 id);
};
