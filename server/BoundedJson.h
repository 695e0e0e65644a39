#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "ActionReply.h"

namespace refserver {

// JSON from a client, read without trusting its shape. Nesting past `depth` or more than
// `values` values end the read, so that neither the memory it takes nor the writing of it
// (which recurses) grows without bound. A top-level array can be read an element at a time,
// each handed on as soon as it ends: the array is never held whole.
class BoundedJson {
public:
    struct Bounds {
        size_t depth = 0;    // containers within containers, the outermost counted
        size_t values = 0;   // of the document, or of each element of an array read in turn
    };
    enum class Outcome {
        Read,
        Malformed,     // not JSON, or (read in turn) not an array
        TooDeep,
        TooLarge,      // more values than the bounds allow
        TooMany,       // more elements than asked for
        Stopped,       // the receiver of the elements stopped
    };

    // The whole document into `out`.
    static Outcome parse(std::string_view text, Bounds bounds, Json& out);
    // The elements of the top-level array in turn, at most `most` of them; `each` may take the
    // element away, and returns false to stop. The array itself counts for the depth.
    static Outcome eachElement(std::string_view text, Bounds bounds, size_t most, const std::function<bool(Json&)>& each);
};

} // namespace refserver
