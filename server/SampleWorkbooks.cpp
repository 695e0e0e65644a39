#include "SampleWorkbooks.h"

#include <xlsxwriter.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace refserver {

namespace {

using Cell = std::variant<std::string, double>;
using Rows = std::vector<std::vector<Cell>>;

// Name, opening debt, phone, address, postal code, notes, birthday, national id, economic code.
const Rows kPersons{
    {"علی رضایی", 250000.0, "09121234567", "تهران، خیابان آزادی، پلاک ۱۲", "1234567890", "مشتری عمده", "1370/05/12",
     "0012345678", ""},
    {"فروشگاه نور", 0.0, "02166554433", "اصفهان، خیابان چهارباغ", "", "", "", "", "411111111111"},
};

// Name, code, barcode, unit, sub-unit, sub-units in a unit, buy prices (unit, sub-unit), sell
// prices (first and second of the unit, of the sub-unit), opening stock (unit, sub-unit),
// expiry date, notes, invoice note, tax, least stock, days of warning before expiry.
const Rows kProducts{
    {"مداد مشکی", "P-100", "6260000000017", "عدد", "", 0.0, 4000.0, 0.0, 6000.0, 5500.0, 0.0, 0.0, 120.0, 0.0, "", "", "", 0.0,
     10.0, 0.0},
    {"دفتر ۱۰۰ برگ", "N-200", "", "بسته", "عدد", 10.0, 300000.0, 32000.0, 400000.0, 380000.0, 42000.0, 40000.0, 5.0, 3.0,
     "1405/12/29", "جلد سخت", "قابل مرجوع تا یک هفته", 9.0, 2.0, 30.0},
};

// The workbook's bytes as libxlsxwriter writes it (to a file of its own, read back).
std::optional<std::string> write(const Rows& rows)
{
    std::string path = (std::filesystem::temp_directory_path() / "fendrel-sample-XXXXXX").string();
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0)
        return std::nullopt;
    ::close(descriptor);
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook != nullptr ? workbook_add_worksheet(workbook, "Sheet1") : nullptr;
    bool written = sheet != nullptr;
    for (size_t r = 0; written && r < rows.size(); ++r) {
        for (size_t c = 0; written && c < rows[r].size(); ++c) {
            const auto row = static_cast<lxw_row_t>(r);
            const auto column = static_cast<lxw_col_t>(c);
            const Cell& cell = rows[r][c];
            written = (std::holds_alternative<double>(cell)
                           ? worksheet_write_number(sheet, row, column, std::get<double>(cell), nullptr)
                           : worksheet_write_string(sheet, row, column, std::get<std::string>(cell).c_str(), nullptr))
                == LXW_NO_ERROR;
        }
    }
    written = workbook != nullptr && workbook_close(workbook) == LXW_NO_ERROR && written;
    std::optional<std::string> bytes;
    if (written) {
        std::ifstream file(path, std::ios::binary);
        bytes.emplace(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

} // namespace

ActionReply SampleWorkbooks::fetch(const std::string& name)
{
    // Written once, on the first request.
    static const std::map<std::string, std::optional<std::string>> workbooks{
        {"person.xlsx", write(kPersons)},
        {"product.xlsx", write(kProducts)},
    };
    const auto found = workbooks.find(name);
    if (found == workbooks.end())
        return ActionReply::error(404);
    if (!found->second)
        return ActionReply::error(500);
    return {.body = *found->second, .contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
}

} // namespace refserver
