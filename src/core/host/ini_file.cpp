/*
 * Reads and rewrites single keys of an INI file held as a list of lines. load reads at most
 * INI_FILE_MAX bytes and splits them at newlines. ini_read walks the lines for the first matching
 * key inside a matching section. ini_write edits or inserts one line, then joins all lines and
 * replaces the whole file.
 */
#include "core/host/ini_file.h"

#include "core/util/regular_file.h"

#include <string>
#include <strings.h>
#include <vector>

namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const std::size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

bool same(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// "[name]" gives true and the name.
bool section_of(const std::string& line, std::string* name) {
    const std::string t = trim(line);
    // Only a line that is a bracketed name after trimming counts: "[ app ]" gives "app", while
    // "[app] x" is no section.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    *name = trim(t.substr(1, t.size() - 2));
    return true;
}

// "key = value" gives true, the key and the value.
bool entry_of(const std::string& line, std::string* key, std::string* value) {
    const std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    // The first = splits the line, so "a=b=c" has key "a" and value "b=c"; then one pair of
    // surrounding quotes is taken off the value.
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = trim(t.substr(0, eq));
    *value = trim(t.substr(eq + 1));
    if (value->size() >= 2 && value->front() == '"' && value->back() == '"')
        *value = value->substr(1, value->size() - 2);
    // An entry with an empty key, such as "=x", is not taken.
    return !key->empty();
}

struct IniText {
    FileStatus status;
    bool cut; // longer than INI_FILE_MAX: the line the limit splits is dropped too
    std::vector<std::string> lines;
};

IniText load(const char* path) {
    IniText t{};
    std::string text(INI_FILE_MAX, '\0');
    std::size_t n = 0;
    t.status = file_read_capped(path, text.data(), text.size(), &n, &t.cut);
    // A cut read drops back to just after the last newline in the part read, so no half line is
    // parsed. With no newline at all, rfind gives npos, npos + 1 wraps to 0, and no lines are
    // left.
    if (t.cut) n = text.rfind('\n', n) + 1; // npos + 1: nothing
    for (std::size_t at = 0; at < n;) {
        std::size_t end = text.find('\n', at);
        // The last line is kept even without a final newline. A "\r" before a newline stays in the
        // line and is trimmed when parsed.
        if (end == std::string::npos || end > n) end = n;
        t.lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return t;
}

bool not_written(const char* path, const char* why, std::FILE* log) {
    std::fprintf(log, "[WARN] %s is %s: not written\n", path, why);
    return false;
}

} // namespace

bool ini_read(const char* path, const char* section, const char* key, char* buf, std::size_t cap,
              std::FILE* log) {
    if (cap > 0) buf[0] = '\0';
    const IniText t = load(path);
    if (t.status == FILE_NOT_REGULAR)
        std::fprintf(log, "[WARN] %s is not a regular file: the defaults are used\n", path);
    if (t.cut)
        std::fprintf(log, "[WARN] %s is larger than %zu bytes: the defaults are used past that\n",
                     path, INI_FILE_MAX);
    bool in_section = false;
    for (const std::string& line : t.lines) {
        std::string name, k, v;
        if (section_of(line, &name)) {
            // Every header sets in_section anew, so a section split into several blocks is
            // searched in all of them, and the first matching key wins.
            in_section = same(name, section);
        } else if (in_section && entry_of(line, &k, &v) && same(k, key)) {
            if (cap > 0) std::snprintf(buf, cap, "%s", v.c_str());
            return true;
        }
    }
    return false;
}

bool ini_write(const char* path, const char* section, const char* key, const char* value,
               std::FILE* log) {
    IniText t = load(path);
    if (t.status == FILE_NOT_REGULAR) return not_written(path, "not a regular file", log);
    if (t.cut) return not_written(path, "over the size limit", log);
    if (t.status == FILE_FAILED) return false; // unreadable: a rewrite would lose it
    std::vector<std::string>& lines = t.lines;
    const std::string entry = std::string(key) + "=" + value;
    bool in_section = false, done = false;
    std::size_t section_end = lines.size();
    bool section_found = false;
    // The scan stops at the first header after the first matching section, so only a key in that
    // block is replaced.
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, k, v;
        if (section_of(lines[i], &name)) {
            if (in_section) {
                section_end = i;
                break;
            }
            in_section = same(name, section);
            section_found = section_found || in_section;
        } else if (in_section && entry_of(lines[i], &k, &v) && same(k, key)) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done && section_found) {
        // Put the key after the section's last non-blank line.
        std::size_t at = section_end;
        // For example, with [app], A=1, a blank line, [x]: section_end is 3, at steps back to 2,
        // and the key goes right after A=1.
        while (at > 0 && trim(lines[at - 1]).empty())
            --at;
        lines.insert(lines.begin() + static_cast<long>(at), entry);
    } else if (!done) {
        // A missing section is added at the end with the key under it.
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    FileReplace r;
    const FileStatus begun = file_replace_begin(r, path);
    if (begun == FILE_NOT_REGULAR) return not_written(path, "not a regular file", log);
    if (begun != FILE_OK) return false;
    // The write status is handed to file_replace_end, and only FILE_OK from it counts as written.
    return file_replace_end(r, file_replace_write(r, text.data(), text.size())) == FILE_OK;
}
