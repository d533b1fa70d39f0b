// The names the code looks up, as the source tree declares them: one plain
// text file per area under data/lookups/, one name a line,
//   KIND NAME
//   KIND PATTERN FIRST..LAST
// where a PATTERN holds one number written as %d, %i or %0Nd (N a digit)
// and stands for every number of the range ("TEXT BestLevelTime_%02d 1..80").
// Blank lines and lines starting with # are comments. Read once per lint run.
#pragma once
#include "LintData.h"

#include <filesystem>
#include <string>
#include <vector>

class LookupDeclarations
{
  public:
    // Reads every *.txt file of the folder, in name order.
    static LookupDeclarations readFolder(const std::filesystem::path& folder);
    // Reads one file's text; where names it in messages.
    void readText(const std::string& text, const std::string& where);

    const std::vector<LintLookup>& lookups() const { return m_lookups; }
    // Lines that declare nothing the lint can check.
    const std::vector<std::string>& problems() const { return m_problems; }

    // A pattern's number, formatted as the code's printf would; false when
    // the pattern is not one number in the accepted forms.
    static bool expand(const std::string& pattern, int number, std::string& out);

  private:
    std::vector<LintLookup> m_lookups;
    std::vector<std::string> m_problems;
};
