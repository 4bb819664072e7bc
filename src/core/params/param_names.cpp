/*
 * Extracts identifier names from a header's text: the body of its first typedef enum is cut out
 * and its comments removed. Each run of letters, digits and underscores is then taken as one name,
 * in order, so a name's position is its identifier. The list replaces the stored one only when its
 * count and last name match; any failure leaves it empty.
 */
#include "core/params/param_names.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// The text between the braces of the first "typedef enum", or npos.
bool enum_body(const std::string& text, std::string* body) {
    const std::size_t te = text.find("typedef enum");
    if (te == std::string::npos) return false;
    const std::size_t open = text.find('{', te);
    if (open == std::string::npos) return false;
    // The body ends at the first closing brace after the opening one, so a nested brace would cut
    // it short.
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) return false;
    *body = text.substr(open + 1, close - open - 1);
    return true;
}

std::string strip_comments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
            out += ' ';
        } else if (s.compare(i, 2, "//") == 0) {
            const std::size_t end = s.find('\n', i);
            i = end == std::string::npos ? s.size() : end;
        } else {
            out += s[i++];
        }
    }
    return out;
}

bool is_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

bool param_names_parse(ParamNames& n, const std::string& text) {
    n.names.clear();
    std::string body;
    if (!enum_body(text, &body)) return false;
    body = strip_comments(body);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < body.size();) {
        if (!is_name_char(body[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < body.size() && is_name_char(body[j]))
            ++j;
        // A value written after '=' would count as a name of its own.
        names.emplace_back(body, i, j - i);
        i = j;
    }
    if (names.size() != PARAM_NAME_COUNT || names.back() != "ID_M0_END") return false;
    n.names = std::move(names);
    return true;
}

bool param_names_load(ParamNames& n, const char* path) {
    n.names.clear();
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets failbit together with eofbit, so only a failure without end of file,
    // such as a file that could not be opened, counts as an error.
    if (!in && !in.eof()) {
        std::fputs("Error reading file\n", stderr);
        return false;
    }
    return param_names_parse(n, text);
}

const char* name_of_param(const ParamNames& n, unsigned id) {
    return id < n.names.size() ? n.names[id].c_str() : "ID_UNDEF";
}
