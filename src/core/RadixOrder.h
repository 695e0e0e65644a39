#pragma once

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace keyorder {

// Widest digit a pass sorts by: its counts stay within the first level of cache.
constexpr int kRadixDigitBits = 11;

// Sorts `words` stably by their bits from `low` up, `keyBits` of them, one digit per pass
// from the lowest (the bits below `low` ride along). Every pass's counts come from one read;
// a pass whose digit is the same in every word moves nothing and is skipped.
inline void radixSortWords(std::vector<quint64>& words, int low, int keyBits)
{
    const int passes = (keyBits + kRadixDigitBits - 1) / kRadixDigitBits;
    const int digit = (keyBits + passes - 1) / passes;
    const quint64 mask = (quint64(1) << digit) - 1;
    const size_t buckets = size_t(1) << digit;
    std::vector<quint32> counts(size_t(passes) * buckets);
    for (const quint64 word : words) {
        quint64 key = word >> low;
        for (int pass = 0; pass < passes; ++pass, key >>= digit)
            ++counts[size_t(pass) * buckets + (key & mask)];
    }
    std::vector<quint64> moved(words.size());
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = low + pass * digit;
        quint32* const starts = counts.data() + size_t(pass) * buckets;
        if (starts[(words.front() >> shift) & mask] == words.size())
            continue;
        quint32 sum = 0;
        for (size_t bucket = 0; bucket < buckets; ++bucket)
            sum += std::exchange(starts[bucket], sum);
        for (const quint64 word : words)
            moved[starts[(word >> shift) & mask]++] = word;
        words.swap(moved);
    }
}

} // namespace keyorder

// Sets `from` to the read places of `count` integer keys, `keyAt(place)`, in their order
// (ascending, or `descending`), equal keys in read order: the order a stable sort gives.
// Each key, less the least (or the greatest less it, descending), goes above its place in
// one 64-bit word, and the words are radix sorted by the key bits alone. False when the keys'
// span and the places do not fit one word together; the caller sorts by comparison then.
template <typename KeyAt>
bool radixOrder(std::vector<quint64>& from, qsizetype count, KeyAt keyAt, bool descending)
{
    using Key = std::decay_t<decltype(keyAt(0))>;
    static_assert(std::is_integral_v<Key> && !std::is_same_v<Key, bool>);
    if (count <= 0 || quint64(count) > std::numeric_limits<quint32>::max())
        return false;
    // Keys as unsigned words in the same order: a signed key's sign bit flipped.
    constexpr quint64 kSign = std::is_signed_v<Key> ? quint64(1) << (sizeof(Key) * 8 - 1) : 0;
    from.resize(size_t(count));
    quint64 least = std::numeric_limits<quint64>::max();
    quint64 greatest = 0;
    for (qsizetype at = 0; at < count; ++at) {
        const quint64 word = quint64(std::make_unsigned_t<Key>(keyAt(at))) ^ kSign;
        from[size_t(at)] = word;
        least = std::min(least, word);
        greatest = std::max(greatest, word);
    }
    const int placeBits = std::bit_width(quint64(count - 1));
    const int keyBits = std::bit_width(greatest - least);
    if (placeBits + keyBits > 64)
        return false;
    for (size_t at = 0; at < from.size(); ++at)
        from[at] = ((descending ? greatest - from[at] : from[at] - least) << placeBits) | at;
    if (keyBits > 0) {
        keyorder::radixSortWords(from, placeBits, keyBits);
        const quint64 places = (quint64(1) << placeBits) - 1;
        for (quint64& word : from)
            word &= places;
    }
    return true;
}
