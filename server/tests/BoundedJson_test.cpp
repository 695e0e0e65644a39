/*
 * Runs tables of texts through the bounded parser, both for a whole document and element by
 * element, and compares the outcome with the expected one. Where a text is read, the values must
 * equal what the plain parser makes of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoundedJson.h"

using refserver::BoundedJson;
using refserver::Json;
using Outcome = BoundedJson::Outcome;

// Both limits are inclusive: three nested arrays are read and four are not. The first text holds
// exactly 10 values: the outer object, the array and its 5 entries, the inner object, -3 and the
// large number. Keys are not counted.
TEST(BoundedJson, ADocumentWithinItsBoundsIsReadAsNlohmannReadsIt)
{
    const struct {
        std::string text;
        Outcome outcome;
    } cases[] = {
        {R"({"a":[1,2.50,"x",null,true],"b":{"c":-3},"a2":18446744073709551615})", Outcome::Read},
        {"[[[]]]", Outcome::Read},
        {"[[[[]]]]", Outcome::TooDeep},
        {std::string(100000, '[') + std::string(100000, ']'), Outcome::TooDeep},
        {"[1,2,3,4,5,6,7,8,9]", Outcome::Read},
        {"[1,2,3,4,5,6,7,8,9,10]", Outcome::TooLarge},   // the array and ten values
        {R"({"a":1,)", Outcome::Malformed},
        {"", Outcome::Malformed},
        {"[1] 2", Outcome::Malformed},
    };
    for (const auto& c : cases) {
        Json read;
        // The message is cut to 40 characters because one text is 200000 long.
        EXPECT_EQ(BoundedJson::parse(c.text, {.depth = 3, .values = 10}, read), c.outcome) << c.text.substr(0, 40);
        if (c.outcome == Outcome::Read)
            EXPECT_EQ(read, Json::parse(c.text)) << c.text;
    }
}

// Elements before the failing one have already been handed on, so a caller must expect partial
// work. With 4 values allowed, an object with three members fits (1 + 3) and one with four does
// not. With 5 elements allowed, the sixth gives TooMany after 5 calls.
TEST(BoundedJson, AnArrayReadInTurnHandsOnEachElementWithinItsBounds)
{
    const struct {
        std::string text;
        Outcome outcome;
        size_t handed;
    } cases[] = {
        {R"([{"a":1},{"b":[2]},3,"x"])", Outcome::Read, 4},
        {"[]", Outcome::Read, 0},
        {R"([{"a":1},{"b":[[2]]}])", Outcome::TooDeep, 1},   // the array counts
        {R"([{"a":1,"b":2,"c":3},{"a":1,"b":2,"c":3,"d":4}])", Outcome::TooLarge, 1},   // values of one element
        {"[1,2,3,4,5,6]", Outcome::TooMany, 5},
        {R"({"a":1})", Outcome::Malformed, 0},
        {"7", Outcome::Malformed, 0},
        {"[1,2", Outcome::Malformed, 2},
        {R"([1,"stop",3])", Outcome::Stopped, 2},
    };
    for (const auto& c : cases) {
        std::vector<Json> handed;
        // Returning false ends the reading with Stopped; the element that caused it has been
        // handed on and counts, hence 2 for the last row.
        const Outcome outcome = BoundedJson::eachElement(c.text, {.depth = 3, .values = 4}, 5, [&](Json& element) {
            handed.push_back(std::move(element));
            return handed.back() != "stop";
        });
        EXPECT_EQ(outcome, c.outcome) << c.text;
        EXPECT_EQ(handed.size(), c.handed) << c.text;
        if (c.outcome == Outcome::Read)
            EXPECT_EQ(Json(handed), Json::parse(c.text)) << c.text;
    }
}
