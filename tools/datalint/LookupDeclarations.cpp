/*
 * Turns declaration files into a flat list of lookups, each with the file and line it came from.
 * readFolder passes each file's text to readText, which splits the lines and expands patterns over
 * their ranges. A bad line becomes a problem and reading goes on, so one run can report several.
 */
#include "LookupDeclarations.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The range a pattern may stand for, so a slip of the keyboard cannot ask
// for millions of names.
constexpr int kMaxRangeCount = 10000;

// A split pattern: "fish_%02d.png" has before "fish_", after ".png", zeros set and width 2.
struct Pattern
{
    std::string before, after;
    bool zeros = false;
    int width = 0;
};

// One number: '%', an optional '0' with one width digit, then 'd' or 'i'.
bool parsePattern(const std::string& text, Pattern& out)
{
    // A second '%' is refused, so "%%" cannot stand for a percent sign.
    const size_t at = text.find('%');
    if (at == std::string::npos || text.find('%', at + 1) != std::string::npos)
        return false;
    size_t i = at + 1;
    if (i < text.size() && text[i] == '0')
    {
        out.zeros = true;
        ++i;
        // The zero must be followed by a width: "%0d" fails here, and "%010d" fails below, where a
        // letter is expected after the single digit.
        if (i >= text.size() || text[i] < '1' || text[i] > '9')
            return false;
        out.width = text[i++] - '0';
    }
    if (i >= text.size() || (text[i] != 'd' && text[i] != 'i'))
        return false;
    out.before = text.substr(0, at);
    out.after = text.substr(i + 1);
    return true;
}

bool parseRange(const std::string& text, int& first, int& last)
{
    const size_t dots = text.find("..");
    if (dots == std::string::npos)
        return false;
    try
    {
        // stoi stops quietly at the first character it cannot use, so the count must reach the
        // dots: "1x..5" uses one character of two and is refused. Empty or oversized numbers throw
        // and end as false.
        size_t used = 0;
        first = std::stoi(text.substr(0, dots), &used);
        if (used != dots)
            return false;
        const std::string rest = text.substr(dots + 2);
        last = std::stoi(rest, &used);
        // Both ends count, so 1..10000 is the longest range from 1 that passes: its difference is
        // 9999.
        return used == rest.size() && first <= last && last - first < kMaxRangeCount;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace

bool LookupDeclarations::expand(const std::string& pattern, int number, std::string& out)
{
    Pattern p;
    if (!parsePattern(pattern, p))
        return false;
    std::string digits = std::to_string(number < 0 ? -static_cast<long>(number) : number);
    // The minus sign takes one place of the width, as in printf: "%03d" gives "007" for 7 and
    // "-07" for -7, while 1234 stays whole.
    if (p.zeros && static_cast<int>(digits.size()) < p.width - (number < 0 ? 1 : 0))
        digits.insert(0, p.width - (number < 0 ? 1 : 0) - digits.size(), '0');
    out = p.before + (number < 0 ? "-" : "") + digits + p.after;
    return true;
}

void LookupDeclarations::readText(const std::string& text, const std::string& where)
{
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n)
    {
        const std::string at = where + ":" + std::to_string(n);
        std::istringstream fields(line);
        std::string kind, name, range, extra;
        // Fields that the line lacks stay empty, which is how the checks below tell the forms
        // apart. A '#' starts a comment only as the first character of the first field.
        fields >> kind >> name >> range >> extra;
        if (kind.empty() || kind[0] == '#')
            continue;
        if (name.empty() || !extra.empty())
        {
            m_problems.push_back(at + ": a declaration is KIND NAME, or KIND PATTERN FIRST..LAST");
            continue;
        }
        if (range.empty())
        {
            if (name.find('%') != std::string::npos)
                m_problems.push_back(at + ": the pattern \"" + name + "\" needs a range FIRST..LAST");
            else
                m_lookups.push_back({kind, name, at});
            continue;
        }
        int first = 0, last = 0;
        std::string probe;
        if (!parseRange(range, first, last))
            m_problems.push_back(at + ": \"" + range + "\" is not a range FIRST..LAST");
        else if (!expand(name, first, probe))
            m_problems.push_back(at + ": \"" + name + "\" needs one number as %d, %i or %0Nd");
        else
            for (int i = first; i <= last; ++i)
            {
                expand(name, i, probe);
                // The whole range shares one place: "LevelName_%02d 1..80" adds eighty lookups
                // that point to the same line.
                m_lookups.push_back({kind, probe, at});
            }
    }
}

LookupDeclarations LookupDeclarations::readFolder(const fs::path& folder)
{
    LookupDeclarations out;
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and is reported below.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    if (error || files.empty())
        out.m_problems.push_back(folder.string() + ": no declarations (*.txt) to read");
    // Directory order is unspecified; sorting keeps the order of the messages the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only the last part of the folder's path is kept, so a file in "data/lookups" is named as
        // "lookups/app.txt".
        out.readText(text, (folder.filename() / file.filename()).generic_string());
    }
    return out;
}
