// Starts and stops background music by resource name, so screens need not
// keep music ids: it remembers which names it started, plays a name that is
// already playing only once, and stops every playing instance of a name.
// The application makes one over its resource manager, which keeps owning
// the music itself; the manager owns only its list of entries.
#pragma once
#include "vornBasic.h"

#include <string>
#include <vector>

class vornResMgr;

class vornMusicMgr : public vornBasic
{
public:
    explicit vornMusicMgr(vornResMgr* resources);
    // Forgets the entries; the music is neither stopped nor freed.
    ~vornMusicMgr() override = default;

    // Drops the entries whose music is no longer playing.
    void Purge();
    // Plays the named music unless it is already playing. fade is the
    // core's: milliseconds per 1 % volume step, 0 for no fade-in. A name
    // that is fading out after Stop is faded back in rather than left to
    // fall silent.
    void Play(const char* name, bool loop, float fade);
    // Stops every entry of the name (fade 0 or below: at once) and answers
    // the number of entries there were after the purge.
    int Stop(const char* name, float fade);

private:
    struct Entry
    {
        int music;
        std::string name;
        bool stopping; // fading out after Stop; still playing until silent
    };

    vornResMgr* m_resources;
    std::vector<Entry> m_entries;
};

// The application's music manager; lives to the end of the process.
extern vornMusicMgr* g_musicManager;
