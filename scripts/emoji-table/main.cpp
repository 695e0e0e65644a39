// Builds the emoji table of the picker from Unicode's emoji-test.txt: one line per emoji
// that a user picks, "group<TAB>emoji<TAB>name" followed by its five skin-tone variants
// (light to dark) when it has them. Groups: 0 faces and people, 1 animals, 2 food,
// 3 activities, 4 travel, 5 objects, 6 symbols, 7 flags.
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Entry {
    int group;
    std::string emoji;
    std::string name;
    // Indexed by position in toneNames. An empty string means that no line with that tone has been
    // met. main fills in only the first three members and leaves this one to its initializer.
    std::vector<std::string> tones = std::vector<std::string>(5);
};

// The position in this list is the tone number that splitTone returns and the order of the
// variants in the output, so the entries must stay in this order.
const std::vector<std::string> toneNames{"light skin tone", "medium-light skin tone", "medium skin tone",
                                         "medium-dark skin tone", "dark skin tone"};

// A title that is not listed gives -1, and main then skips every line up to the next group
// heading.
int groupOf(const std::string& title)
{
    static const std::map<std::string, int> groups{
        {"Smileys & Emotion", 0}, {"People & Body", 0}, {"Animals & Nature", 1}, {"Food & Drink", 2},
        {"Activities", 3},        {"Travel & Places", 4}, {"Objects", 5},        {"Symbols", 6},
        {"Flags", 7}};
    const auto found = groups.find(title);
    return found == groups.end() ? -1 : found->second;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // A text of nothing but spaces has to be caught here, because substr would throw on a start at
    // npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "waving hand: medium skin tone" -> ("waving hand", 2); "man: light skin tone, red hair"
// -> ("man: red hair", 0). Names with two different tones give -1.
std::pair<std::string, int> splitTone(const std::string& name)
{
    const auto colon = name.find(": ");
    if (colon == std::string::npos)
        return {name, -1};
    std::vector<std::string> rest;
    // Stays -1 when no part is a tone. A second, different tone ends the search with -2, which
    // makes main drop the line, while the same tone named twice counts as one.
    int tone = -1;
    // The added comma ends the last part like the others, so the loop needs no special case:
    // "light skin tone, red hair," splits into two parts.
    std::string parts = name.substr(colon + 2) + ",";
    for (std::size_t start = 0, comma; (comma = parts.find(',', start)) != std::string::npos; start = comma + 1) {
        const std::string part = trim(parts.substr(start, comma - start));
        int index = -1;
        for (std::size_t i = 0; i < toneNames.size(); ++i)
            if (part == toneNames[i])
                index = int(i);
        if (index < 0)
            rest.push_back(part);
        else if (tone >= 0 && tone != index)
            return {name, -2};
        else
            tone = index;
    }
    std::string base = name.substr(0, colon);
    // What is not a tone goes back in its old order, the first part after ": " and the others
    // after ", ", so that the result equals the name of the toneless emoji, by which main looks it
    // up.
    for (std::size_t i = 0; i < rest.size(); ++i)
        base += (i == 0 ? ": " : ", ") + rest[i];
    return {base, tone};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: emoji-table emoji-test.txt out.tsv\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Entry> entries;
    std::map<std::string, std::size_t> byName;
    int group = -1;
    for (std::string line; std::getline(in, line);) {
        // The prefix has to stand at the start of the line and is 9 characters long, so substr(9)
        // is the bare title. Subgroup headings do not match and fall to the comment test below.
        if (line.rfind("# group: ", 0) == 0) {
            group = groupOf(line.substr(9));
            continue;
        }
        if (group < 0 || line.empty() || line[0] == '#' || line.find("; fully-qualified") == std::string::npos)
            continue;
        // "# 👋🏻 E1.0 waving hand: light skin tone"
        const auto hash = line.find("# ");
        const auto version = line.find(" E", hash + 2);
        const auto nameStart = line.find(' ', version + 1);
        // Testing after the searches is fine: npos + 2 wraps to 1 and npos + 1 to 0, both valid
        // places to start a search.
        if (hash == std::string::npos || version == std::string::npos || nameStart == std::string::npos)
            continue;
        const std::string emoji = line.substr(hash + 2, version - hash - 2);
        const std::string name = line.substr(nameStart + 1);
        const auto [base, tone] = splitTone(name);
        if (tone == -2)
            continue;
        // A variant is attached to the entry of its base name, which must have come earlier in the
        // input. Without such an entry it is dropped.
        if (tone >= 0) {
            const auto found = byName.find(base);
            if (found != byName.end())
                entries[found->second].tones[std::size_t(tone)] = emoji;
            continue;
        }
        // The size before push_back is the index of the new entry. Indexes stay valid when the
        // vector grows, where pointers would not. If a name repeats, emplace keeps the first
        // index.
        byName.emplace(name, entries.size());
        entries.push_back({group, emoji, name});
    }
    std::ofstream out(argv[2], std::ios::binary);
    // Gathers each group in turn and keeps the input order within it. The bound has to grow with
    // the numbers in groupOf.
    for (int g = 0; g < 8; ++g)
        for (const Entry& entry : entries) {
            if (entry.group != g)
                continue;
            out << entry.group << '\t' << entry.emoji << '\t' << entry.name;
            // Variants are written only when all five are there, so a line has either 3 or 8
            // columns.
            bool complete = true;
            for (const std::string& tone : entry.tones)
                complete = complete && !tone.empty();
            if (complete)
                for (const std::string& tone : entry.tones)
                    out << '\t' << tone;
            out << '\n';
        }
    return out ? 0 : 1;
}
