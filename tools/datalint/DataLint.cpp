/*
 * Collects the kinds from the walkers before the data is opened, as LintData needs them to compare
 * names. The walkers then fill that data, and both lists of requests are checked against what was
 * defined. Problems of the declarations come first in the answer, and a missing game folder ends
 * the run before anything is walked.
 */
#include "DataLint.h"

#include "LintData.h"
#include "LookupDeclarations.h"

namespace
{
void check(const LintData& data, const LintLookup& l, const std::string& asker, std::vector<std::string>& out)
{
    if (!data.knowsKind(l.kind))
    {
        out.push_back(l.where + ": no walker knows the kind " + l.kind);
        return;
    }
    if (data.defines(l.kind, l.name))
        return;
    std::string line = l.where + ": " + asker + " " + l.kind + " \"" + l.name + "\", which the data lacks";
    // A name found under other kinds hints at a wrong kind rather than a missing file: the line
    // then ends "(it has SPRITE, TEXTURE of that name)".
    const std::vector<std::string> others = data.kindsOf(l.name);
    if (!others.empty())
    {
        line += " (it has";
        for (size_t i = 0; i < others.size(); ++i)
            line += (i ? ", " : " ") + others[i];
        line += " of that name)";
    }
    out.push_back(line);
}
} // namespace

std::vector<std::string> lintGameData(const std::filesystem::path& gameFolder,
                                      const std::filesystem::path& lookupsFolder)
{
    std::vector<std::unique_ptr<LintWalker>> walkers = makeLintWalkers();
    std::vector<LintKind> kinds;
    for (const auto& w : walkers)
        for (LintKind& k : w->kinds())
            kinds.push_back(std::move(k));
    const LookupDeclarations declared = LookupDeclarations::readFolder(lookupsFolder);
    std::vector<std::string> problems = declared.problems();
    if (!std::filesystem::is_directory(gameFolder))
    {
        problems.push_back(gameFolder.string() + ": no game folder");
        return problems;
    }
    // The lookups go in before the walk, because a walker may start from lookedUp().
    LintData data(gameFolder, std::move(kinds));
    for (const LintLookup& l : declared.lookups())
        data.lookUp(l);
    for (const auto& w : walkers)
        w->walk(data);
    // Checking waits until the last walker is done, since one may define what another refers to.
    for (const LintLookup& l : data.lookups())
        check(data, l, "the code looks up", problems);
    for (const LintLookup& l : data.references())
        check(data, l, "asks for", problems);
    return problems;
}
