// Particle files: ".psfv" curve particle files, read by the game's own
// curve particle system, ask for their mask picture and their emitter's
// path (a picture, or a spline path file); ".psi" point particle files
// name nothing and are defined when they hold a whole record.
#include "LintData.h"
#include "LintWalker.h"
#include "ParticleFileLayout.h"
#include "vornCurveParticleSystem.h"

#include <cstring>

namespace
{
bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

class ParticleWalker : public LintWalker
{
  public:
    std::vector<LintKind> kinds() const override
    {
        return {{"psfv", true, "a curve particle file"}, {"psi", true, "a point particle file"}};
    }

    void walk(LintData& data) override
    {
        std::vector<uint8_t> bytes;
        for (const auto& [name, path] : data.files())
        {
            if (!data.read(name, bytes))
                continue;
            if (endsWith(name, ".psi") && bytes.size() >= particlefile::psi::kRecordSize)
                data.define("psi", name);
            if (bytes.size() < sizeof particlefile::psfv::kMagic ||
                std::memcmp(bytes.data(), particlefile::psfv::kMagic, sizeof particlefile::psfv::kMagic) != 0)
                continue;
            data.define("psfv", name);
            const vornCurveParticleSystem system(name.c_str(), nullptr);
            if (system.maskName[0])
                data.refer("image", system.maskName, name + ": mask");
            if (system.motion == EMITTER_IMAGEPATH)
                data.refer("image", system.pathName, name + ": image path");
            else if (system.motion == EMITTER_SPLINEPATH)
                data.refer("file", system.pathName, name + ": spline path");
        }
    }
};
} // namespace

DATALINT_WALKER(ParticleWalker);
