// Compiles "id<TAB>text" string tables into C++ and checks satellite twins.
// Usage: trv_strtable TABLE OUT.cpp NAMESPACE [OWNER_TABLE]
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using table = std::map<long, std::string>;

[[noreturn]] void fail(const std::string& file, int line, const std::string& why) {
    std::cerr << file << ":" << line << ": error: " << why << "\n";
    std::exit(1);
}

table read_table(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, 0, "cannot open");
    table t;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) fail(path, number, "no tab after the id");
        const std::string id_text = line.substr(0, tab);
        if (id_text.empty() || id_text.find_first_not_of("0123456789") != std::string::npos)
            fail(path, number, "id is not a number: " + id_text);
        const long id = std::stol(id_text);
        if (!t.emplace(id, line.substr(tab + 1)).second)
            fail(path, number, "id given twice: " + id_text);
    }
    return t;
}

std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex token("#[0-9][0-9]");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

void check_twin(const table& twin, const std::string& twin_path, const table& owner) {
    for (const auto& [id, text] : owner)
        if (!twin.count(id)) fail(twin_path, 0, "missing id " + std::to_string(id));
    for (const auto& [id, text] : twin) {
        const auto own = owner.find(id);
        if (own == owner.end()) fail(twin_path, 0, "id " + std::to_string(id) + " is not in the owner's table");
        if (placeholders(text) != placeholders(own->second))
            fail(twin_path, 0, "placeholders of id " + std::to_string(id) + " differ from the owner's");
    }
}

std::string raw_literal(const std::string& text) {
    std::string delim = "trv";
    while (text.find(")" + delim + "\"") != std::string::npos) delim += "x";
    return "R\"" + delim + "(" + text + ")" + delim + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: trv_strtable TABLE OUT.cpp NAMESPACE [OWNER_TABLE]\n";
        return 2;
    }
    const table t = read_table(argv[1]);
    if (argc == 5) check_twin(t, argv[1], read_table(argv[4]));

    std::ostringstream out;
    out << "// Generated from " << argv[1] << "; do not edit.\n"
        << "#include \"automation/string_table.h\"\n\n"
        << "namespace " << argv[3] << " {\nnamespace {\n"
        << "constexpr trv::string_entry entries[] = {\n";
    for (const auto& [id, text] : t) out << "    {" << id << ", " << raw_literal(text) << "},\n";
    if (t.empty()) out << "    {0, \"\"},\n";
    out << "};\n}  // namespace\n\n"
        << "extern const trv::string_table strings;\n"
        << "const trv::string_table strings{entries, " << t.size() << "};\n\n"
        << "}  // namespace " << argv[3] << "\n";

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    return file ? 0 : 1;
}
