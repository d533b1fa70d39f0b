// A walker reads one data format of the game's tree and tells the lint the
// names that format defines and the names it refers to. Each walker is one
// file under tools/datalint/walkers/ that ends with DATALINT_WALKER(Class);
// the lint runs every registered walker, so a new format is a new file.
// Walkers are made and owned by the lint for one run.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LintData;

// A kind of name: a resource item type ("SPRITE"), a file format ("image"),
// or what a later format defines (a scene block, a level).
struct LintKind
{
    std::string name;
    // File names are found without regard to case and with '/' for '\'.
    bool fileNames = false;
    std::string meaning; // for messages and the README
};

class LintWalker
{
  public:
    virtual ~LintWalker() = default;
    // The kinds this walker defines names of.
    virtual std::vector<LintKind> kinds() const = 0;
    // Reads the data: data.define() for every name found, data.refer() for
    // every name this format asks another part of the data for. The names
    // the code looks up (data.lookedUp) are where a walker starts when its
    // format is only ever reached from the code (the resource script).
    virtual void walk(LintData& data) = 0;
};

using LintWalkerMaker = std::function<std::unique_ptr<LintWalker>()>;

// Every walker registered, in the order of their names.
std::vector<std::unique_ptr<LintWalker>> makeLintWalkers();

struct LintWalkerRegistration
{
    LintWalkerRegistration(const char* name, LintWalkerMaker make);
};

#define DATALINT_WALKER(Class)                                                                               \
    static const LintWalkerRegistration Class##Registration(#Class, [] { return std::make_unique<Class>(); })
