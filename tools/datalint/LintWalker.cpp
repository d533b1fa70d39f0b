/*
 * Keeps the walkers' makers by name as static registrations add them, and makes new walkers from
 * them on each call.
 */
#include "LintWalker.h"

#include <map>

namespace
{
std::map<std::string, LintWalkerMaker>& registry()
{
    // Local to the function, so it exists whichever source file registers first.
    static std::map<std::string, LintWalkerMaker> walkers;
    return walkers;
}
} // namespace

LintWalkerRegistration::LintWalkerRegistration(const char* name, LintWalkerMaker make)
{
    registry().emplace(name, std::move(make));
}

std::vector<std::unique_ptr<LintWalker>> makeLintWalkers()
{
    std::vector<std::unique_ptr<LintWalker>> out;
    for (const auto& [name, make] : registry())
        out.push_back(make());
    return out;
}
