#pragma once

#include <functional>

#include "data/money/Cheque.h"

struct RecordMenuArgs;

// The row menu of one cheque, judged on the cheque as stored: the receipt, the form and the
// removal under "edit_cheque"; args.onRemoved once it was removed.
class ChequeMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // The cheque's form; a passed cheque is final: a message says so and nothing opens.
    // `first` runs just before the form opens.
    static void openEditor(const Cheque_i& record, const std::function<void()>& first = {});
};
