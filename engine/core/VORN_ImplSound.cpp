// Sound: the layer's start and stop, sound effects by id, music by id and the
// one-shot stream slots, on one OpenAL device. Without an audio device the
// tables still hand out ids, but nothing reaches OpenAL and every query
// answers "not playing". Volumes are kept per item before the master volume,
// so a master volume of 0 mutes without losing them.
#include "VORN_Impl.h"

#include "SoundAL.h"
#include "SoundFile.h"
#include "VORN_SOUND2_Impl.h"

namespace
{
constexpr size_t kEffectSlots = 256; // ids 1 to 255; entry 0 is never used
constexpr size_t kMusicSlots = 32;   // ids 1 to 31
// One-shot streams have no ids, so entry 0 is used here too and up to 32 can exist at once.
constexpr size_t kStreamSlots = 32;

// Gives null for an id below 1, an id past the end, an empty slot and a table that is not set up,
// so the methods that take an id need only test the pointer. The table keeps ownership.
template <typename T> T* slotAt(std::vector<std::unique_ptr<T>>& table, int id)
{
    if (id < 1 || static_cast<size_t>(id) >= table.size())
        return nullptr;
    return table[static_cast<size_t>(id)].get();
}

// The lowest free id from 1, or 0 when the table is full or absent.
template <typename T> int freeId(const std::vector<std::unique_ptr<T>>& table)
{
    // With ids 1, 2 and 4 taken this gives 3. A freed id is handed out again, so an id kept after
    // its free can come to name a newer item.
    for (size_t id = 1; id < table.size(); ++id)
        if (!table[id])
            return static_cast<int>(id);
    return 0;
}
} // namespace

bool VORN_Impl::InitSound()
{
    // A non-empty effects table is the sign that sound is running; DoneSound tests the same thing.
    if (!effects.empty())
        return true; // already running
    soundDevice = std::make_unique<SoundDevice>();
    effects.resize(kEffectSlots);
    music.resize(kMusicSlots);
    // Runs parallel to music: the same id indexes both, so they must keep the same size.
    musicLevels.assign(kMusicSlots, 1.0f);
    streams.resize(kStreamSlots);
    soundMasterVolume = 1.0f;
    musicMasterVolume = 1.0f;
    return true;
}

// Effects and streams are destroyed before the device is reset, so none of them outlives it. A
// second call finds effects empty and returns.
void VORN_Impl::DoneSound()
{
    if (effects.empty())
        return;
    FreeAllSounds();
    effects.clear();
    FreeAllMusic();
    music.clear();
    musicLevels.clear();
    streams.clear();
    soundDevice.reset();
}

void VORN_Impl::UpdateSound(float dt)
{
    for (auto& effect : effects)
        if (effect)
            effect->Update(dt);
    for (auto& stream : music)
        if (stream)
            stream->Update();
    for (auto& stream : streams)
    {
        if (!stream)
            continue;
        stream->Update();
        // Only the pointer is emptied and the vector keeps its size, so the loop stays valid and
        // PlayStreamOnce can reuse the slot.
        if (!stream->IsPlaying())
            stream.reset(); // a one-shot stream ends its own life
    }
}

void VORN_Impl::PauseAllAudio(bool pause)
{
    for (auto& effect : effects)
    {
        if (!effect)
            continue;
        if (pause && effect->IsPlaying())
            effect->Pause();
        else if (!pause)
            effect->Resume();
    }
    // The tables are listed by address because vectors of unique_ptr cannot be copied.
    for (auto* table : {&music, &streams})
        for (auto& stream : *table)
        {
            if (!stream)
                continue;
            if (pause && stream->IsPlaying())
                stream->Pause();
            else if (!pause)
                stream->Resume();
        }
}

// --- effects ----------------------------------------------------------------

int VORN_Impl::LoadSound(const char* name)
{
    int id = freeId(effects);
    if (!id)
        return 0;
    bool live = soundDevice && soundDevice->Live();
    SoundFile file;
    if (live)
        file = SoundFile::Load(*this, name);
    // An entry is made even when nothing was read, so the id stays valid without a device. The
    // file object is local and ends with this call.
    effects[static_cast<size_t>(id)] = std::make_unique<SoundEffect>(live, file.Data(), file.Size());
    // Must follow the line above, since SetSoundVolume looks the effect up by id. It also applies
    // the current master volume to the new effect.
    SetSoundVolume(id, 1.0f);
    return id;
}

void VORN_Impl::FreeSound(int id)
{
    // The lookup keeps the index in range and makes freeing an unknown or already freed id do
    // nothing.
    if (slotAt(effects, id))
        effects[static_cast<size_t>(id)].reset();
}

void VORN_Impl::FreeAllSounds()
{
    for (size_t id = 1; id < effects.size(); ++id)
        FreeSound(static_cast<int>(id));
}

void VORN_Impl::PlaySound(int id, bool loop)
{
    if (SoundEffect* effect = slotAt(effects, id))
        effect->Play(loop);
}

void VORN_Impl::PlaySoundOverlapped(int id)
{
    if (SoundEffect* effect = slotAt(effects, id))
        effect->PlayOverlapped();
}

void VORN_Impl::StopSound(int id)
{
    if (SoundEffect* effect = slotAt(effects, id))
        effect->Stop();
}

void VORN_Impl::PauseSound(int id)
{
    if (SoundEffect* effect = slotAt(effects, id))
        effect->Pause();
}

bool VORN_Impl::IsSoundPaused(int id)
{
    SoundEffect* effect = slotAt(effects, id);
    return effect && effect->IsPaused();
}

bool VORN_Impl::IsSoundPlaying(int id)
{
    SoundEffect* effect = slotAt(effects, id);
    return effect && effect->IsPlaying();
}

void VORN_Impl::SetSoundVolume(int id, float volume)
{
    SoundEffect* effect = slotAt(effects, id);
    if (!effect)
        return;
    effect->level = soundal::SafeVolume(volume);
    // With a master volume of 0.5 and a level of 0.8 the gain is 0.4, while GetSoundVolume still
    // answers 0.8.
    effect->SetGain(soundMasterVolume * effect->level);
}

float VORN_Impl::GetSoundVolume(int id)
{
    SoundEffect* effect = slotAt(effects, id);
    return effect ? effect->level : 0.0f;
}

void VORN_Impl::SetSoundMasterVolume(float volume)
{
    soundMasterVolume = soundal::SafeVolume(volume);
    // Each gain is worked out from the stored level, not from the previous gain, so repeated
    // changes do not add up: level 0.8 under master 0, then 1, is back at 0.8.
    for (auto& effect : effects)
        if (effect)
            effect->SetGain(soundMasterVolume * effect->level);
}

float VORN_Impl::GetSoundMasterVolume()
{
    return soundMasterVolume;
}

VORN_SOUND2* VORN_Impl::LoadSoundObject(const char* name)
{
    int id = LoadSound(name);
    if (!id)
        return nullptr;
    // The object is given just the id; the effect itself stays in the table, where FreeAllSounds
    // can free it first.
    return new VORN_SOUND2_Impl(id);
}

void VORN_Impl::FreeSoundObject(VORN_SOUND2* sound)
{
    // The cast gives null for a null pointer or another implementation, and both are ignored.
    auto* object = dynamic_cast<VORN_SOUND2_Impl*>(sound);
    if (!object)
        return;
    FreeSound(object->GetId());
    delete object; // its destructor is closed to callers, so the core deletes what it made
}

// --- music and one-shot streams ---------------------------------------------

void VORN_Impl::PlayStreamOnce(const char* name, float volume)
{
    if (!soundDevice || !soundDevice->Live())
        return;
    for (auto& slot : streams)
    {
        // Takes the first empty slot. When all are in use the loop ends without reading the file,
        // and the request is dropped.
        if (slot)
            continue;
        slot = std::make_unique<SoundStream>(true, SoundFile::Load(*this, name));
        // The caller's volume is used as given; the music master volume plays no part for these
        // streams.
        slot->SetVolume(volume);
        slot->Play(false, 0.0f);
        return;
    }
}

int VORN_Impl::LoadMusic(const char* name)
{
    int id = freeId(music);
    if (!id)
        return 0;
    // Read even without a device, so IsMusicLoaded tells of the file itself.
    bool live = soundDevice && soundDevice->Live();
    music[static_cast<size_t>(id)] = std::make_unique<SoundStream>(live, SoundFile::Load(*this, name));
    // Resets the level too, so a reused id does not inherit the volume of the music that held it
    // before.
    SetMusicVolume(id, 1.0f);
    return id;
}

void VORN_Impl::FreeMusic(int id)
{
    if (slotAt(music, id))
        music[static_cast<size_t>(id)].reset();
}

void VORN_Impl::FreeAllMusic()
{
    for (size_t id = 1; id < music.size(); ++id)
        FreeMusic(static_cast<int>(id));
}

void VORN_Impl::PlayMusic(int id, bool loop, float fade)
{
    if (SoundStream* stream = slotAt(music, id))
        stream->Play(loop, fade);
}

void VORN_Impl::StopMusic(int id, float fade)
{
    if (SoundStream* stream = slotAt(music, id))
        stream->Stop(fade);
}

void VORN_Impl::PauseMusic(int id)
{
    if (SoundStream* stream = slotAt(music, id))
        stream->Pause();
}

void VORN_Impl::SetMusicVolume(int id, float volume)
{
    SoundStream* stream = slotAt(music, id);
    if (!stream)
        return;
    // A reference, so the assignment below is stored in the table for later master volume changes.
    float& level = musicLevels[static_cast<size_t>(id)];
    level = soundal::SafeVolume(volume);
    stream->SetVolume(musicMasterVolume * level);
}

float VORN_Impl::GetMusicVolume(int id)
{
    // The level outlasts FreeMusic, so the slot is checked first and an empty one answers 0.
    return slotAt(music, id) ? musicLevels[static_cast<size_t>(id)] : 0.0f;
}

bool VORN_Impl::IsMusicPaused(int id)
{
    SoundStream* stream = slotAt(music, id);
    return stream && stream->IsPaused();
}

bool VORN_Impl::IsMusicPlaying(int id)
{
    SoundStream* stream = slotAt(music, id);
    return stream && stream->IsPlaying();
}

bool VORN_Impl::IsMusicLoaded(int id)
{
    SoundStream* stream = slotAt(music, id);
    return stream && stream->HasDecoder();
}

void VORN_Impl::SetMusicMasterVolume(float volume)
{
    musicMasterVolume = soundal::SafeVolume(volume);
    for (size_t id = 1; id < music.size(); ++id)
        if (music[id])
            music[id]->SetVolume(musicMasterVolume * musicLevels[id]);
}

float VORN_Impl::GetMusicMasterVolume()
{
    return musicMasterVolume;
}
