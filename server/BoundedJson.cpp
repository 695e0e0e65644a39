#include "BoundedJson.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace refserver {

namespace {

// The columns of the app's widest table, and some.
constexpr size_t kRowColumns = 64;

// Builds the document, or each element of the top-level array in turn, as nlohmann's own
// reader would, and stops at the first bound passed.
class Builder final : public nlohmann::json_sax<Json> {
public:
    using Each = std::function<bool(Json&)>;

    Builder(BoundedJson::Bounds bounds, size_t most, const Each* each)
        : bounds_(bounds)
        , most_(most)
        , each_(each)
    {
    }

    BoundedJson::Outcome outcome() const { return outcome_; }
    Json& document() { return built_; }

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    // JSON text has no binary values.
    bool binary(binary_t&) override { return stop(BoundedJson::Outcome::Malformed); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool key(string_t& name) override
    {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return stop(BoundedJson::Outcome::Malformed);
    }

private:
    bool inTurn() const { return each_ != nullptr; }

    bool open(Json container)
    {
        if (++depth_ > bounds_.depth)
            return stop(BoundedJson::Outcome::TooDeep);
        // The array read in turn is never built.
        if (inTurn() && depth_ == 1)
            return container.is_array() || stop(BoundedJson::Outcome::Malformed);
        // An element read in turn is an upload's row: room for its columns at once, not grown
        // (which copies every value it holds so far) a few times a row.
        if (inTurn() && depth_ == 2 && container.is_object())
            container.get_ref<Json::object_t&>().reserve(std::min(bounds_.values, kRowColumns));
        return add(std::move(container), true);
    }

    bool close()
    {
        --depth_;
        if (inTurn() && depth_ == 0)
            return true;
        open_.pop_back();
        return open_.empty() ? ended() : true;
    }

    bool add(Json value, bool opens = false)
    {
        if (inTurn() && depth_ == 0)
            return stop(BoundedJson::Outcome::Malformed);
        if (++values_ > bounds_.values)
            return stop(BoundedJson::Outcome::TooLarge);
        Json* placed = &built_;
        if (open_.empty()) {
            built_ = std::move(value);
        } else if (open_.back()->is_array()) {
            open_.back()->push_back(std::move(value));
            placed = &open_.back()->back();
        } else {
            placed = &(*open_.back())[key_];
            *placed = std::move(value);
        }
        if (opens) {
            open_.push_back(placed);
            return true;
        }
        return open_.empty() ? ended() : true;
    }

    // A whole value at the top: the document, or the next element.
    bool ended()
    {
        if (!inTurn())
            return true;
        if (++count_ > most_)
            return stop(BoundedJson::Outcome::TooMany);
        values_ = 0;
        const bool goOn = (*each_)(built_);
        built_ = Json();
        return goOn || stop(BoundedJson::Outcome::Stopped);
    }

    bool stop(BoundedJson::Outcome outcome)
    {
        outcome_ = outcome;
        return false;
    }

    const BoundedJson::Bounds bounds_;
    const size_t most_;
    const Each* each_;
    BoundedJson::Outcome outcome_ = BoundedJson::Outcome::Read;
    Json built_;
    std::vector<Json*> open_;   // the containers being built, outermost first
    string_t key_;
    size_t depth_ = 0;
    size_t values_ = 0;
    size_t count_ = 0;
};

BoundedJson::Outcome run(std::string_view text, Builder& builder)
{
    const bool read = Json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.outcome() != BoundedJson::Outcome::Read)
        return builder.outcome();
    return read ? BoundedJson::Outcome::Read : BoundedJson::Outcome::Malformed;
}

} // namespace

BoundedJson::Outcome BoundedJson::parse(std::string_view text, Bounds bounds, Json& out)
{
    Builder builder(bounds, 1, nullptr);
    const Outcome outcome = run(text, builder);
    if (outcome == Outcome::Read)
        out = std::move(builder.document());
    return outcome;
}

BoundedJson::Outcome BoundedJson::eachElement(std::string_view text, Bounds bounds, size_t most,
                                              const std::function<bool(Json&)>& each)
{
    Builder builder(bounds, most, &each);
    return run(text, builder);
}

} // namespace refserver
