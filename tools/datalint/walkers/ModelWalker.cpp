// Models: every ".vbm" file that the game's model reader takes is a "vbm",
// and asks for the picture each of its materials names.
#include "LintData.h"
#include "LintWalker.h"
#include "vbmModel.h"

namespace
{
class ModelWalker : public LintWalker
{
  public:
    std::vector<LintKind> kinds() const override
    {
        return {{"vbm", true, "a model the game's reader takes"}};
    }

    void walk(LintData& data) override
    {
        for (const auto& [name, path] : data.files())
        {
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".vbm") != 0)
                continue;
            vbmModel model;
            if (!model.ReadFile(name.c_str()))
                continue;
            data.define("vbm", name);
            for (int i = 0; i < model.materials.Count(); ++i)
                data.refer("image", model.materials.At(i).name,
                           name + ": material " + model.materials.At(i).name);
        }
    }
};
} // namespace

DATALINT_WALKER(ModelWalker);
