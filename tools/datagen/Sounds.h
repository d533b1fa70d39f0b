// The game's sounds, one function per family, synthesised in the style of
// Style.h: bubbly, soft-edged, tuned to D major.
#pragma once
#include "AudioFiles.h"
#include "DataTree.h"
#include "ResourceScript.h"
#include "Synth.h"

// The script part holding the music and sound items.
constexpr const char* kAudioPart = "script/audio.vrc";
constexpr const char* kAudioHeading = "Music and sounds";

// The first set of interface sounds: "options.ogg" (a window opens),
// "dialog.ogg" (a dialog appears), "bubbles2.ogg" (the bubble-wave screen
// change) and "statistic.wav" (a results panel opens).
void synthUiSounds(DataTree& tree);
// The scene's sounds: "bubbles.ogg" (a bubble vent releases a burst).
void synthSceneSounds(DataTree& tree);
// The main-menu music "menu", a seamless loop.
void synthMusic(DataTree& tree, ResourceScript& script);
// The story music "about" of the credits and the comics.
void synthStoryMusic(DataTree& tree, ResourceScript& script);
// Bubbles drifting through a stereo loop: `count` blips between lowHz and
// highHz at random places, wrapping round the loop's end.
void sprinkleBubbles(Samples& left, Samples& right, Random& random, int count, double lowHz, double highHz,
                     float gain);
// A stereo loop in an under-water room that wraps round its end, levelled to
// the music's loudness.
Sound musicLoop(Samples& left, Samples& right, double roomSize, double damping, double wet);
// The oyster's "ls_splash.ogg" (it opens on the main menu) and the loading
// screen's music "loading", a seamless loop.
void synthMenuSounds(DataTree& tree, ResourceScript& script);

// A mono sound at the style's rate, levelled to the effects' loudness.
Sound monoSound(Samples s);
// Adds an under-water room to a mono sound (Reverb's size and damping).
void monoRoom(Samples& s, double size, double damping, double wet);

// Adds a streamed Ogg Vorbis file; refuses one too short for the game's
// stream buffers.
void addStreamedOgg(DataTree& tree, const std::string& path, const Sound& sound, float quality);

// The match-3 board's streams "crab_walk.ogg" (the crab piece walks),
// "molnia.ogg" (the storm's lightning) and "09.ogg" (a bomb's blast), and
// its sounds "sndChain" (a lock breaks), "sndKamni" (a stone cracks),
// "sndCoins" (coins come out), "sndGold" (gold is cleared) and "sndMove" (a
// piece is removed).
void synthBoardSounds(DataTree& tree, ResourceScript& script);

// The crab's scratch "crab_scratch.ogg" and its three voices
// "crab_voice_1.ogg" (a key reaches it), "crab_voice_2.ogg" (it opens a
// chest) and "crab_voice_3.ogg" (its chatter).
void synthCrabSounds(DataTree& tree);
// The heroine's "4.ogg" (she darts in to fetch a pearl), "3.ogg" (she
// picks it up) and "5.ogg" (she carries it off).
void synthHeroineSounds(DataTree& tree);
// The prizes' "0.ogg" (a hidden pearl is released), "7.ogg" (a chest or a
// key appears, an item is found) and "6.ogg" (a chest opens).
void synthPrizeSounds(DataTree& tree);
// The sounds of playing the board: "08.ogg" (the clock's time bonus),
// "nomove.ogg" (no move left), "nomove2.ogg" (a piece repainted), "2.ogg"
// (a tutorial tip appears) and the sound "sndWarning" (a chain refused).
void synthChainSounds(DataTree& tree, ResourceScript& script);
