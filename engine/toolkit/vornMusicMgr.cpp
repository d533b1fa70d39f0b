#include "vornMusicMgr.h"

#include "vornResMgr.h"

vornMusicMgr::vornMusicMgr(vornResMgr* resources) : m_resources(resources) {}

void vornMusicMgr::Purge()
{
    for (size_t i = 0; i < m_entries.size();)
    {
        if (m_vorn->IsMusicPlaying(m_entries[i].music))
            ++i;
        else
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void vornMusicMgr::Play(const char* name, bool loop, float fade)
{
    Purge();
    const std::string wanted = name ? name : "";
    Entry* fadingOut = nullptr;
    for (Entry& e : m_entries)
    {
        if (e.name != wanted)
            continue;
        if (!e.stopping)
            return; // already playing
        if (!fadingOut)
            fadingOut = &e;
    }
    // Asked again while it fades out (a screen left and came straight back):
    // the core turns the fade round from the level reached, so the music
    // comes back instead of falling silent.
    if (fadingOut)
    {
        fadingOut->stopping = false;
        m_vorn->PlayMusic(fadingOut->music, loop, fade);
        return;
    }
    int music = m_resources ? m_resources->GetMusic(wanted.c_str()) : 0;
    m_entries.push_back({music, wanted, false});
    m_vorn->PlayMusic(music, loop, fade);
}

int vornMusicMgr::Stop(const char* name, float fade)
{
    Purge();
    const std::string wanted = name ? name : "";
    for (Entry& e : m_entries)
    {
        if (e.name != wanted)
            continue;
        m_vorn->StopMusic(e.music, fade);
        if (fade > 0)
            e.stopping = true;
    }
    return static_cast<int>(m_entries.size());
}
