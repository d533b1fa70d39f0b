// The sounds of playing the match-3 board: the clock's time bonus, the
// "no move" call and the little magic of each repaint, the tutorial tip's
// chime and the soft refusal of a chain too short. Gentle and under water,
// tuned to D major like every sound of the game.
#include "Sounds.h"
#include "Style.h"

#include <cmath>

namespace
{
constexpr uint64_t kRepaintSeed = 521;
constexpr uint64_t kNoMoveSeed = 522;
constexpr uint64_t kWarningSeed = 523;

// The small under-water room every sound here plays in.
constexpr double kRoomSize = 0.5;
constexpr double kRoomDamping = 0.5;

// Time won: two ticks of a clock, then bells run up the D major chord to a
// bright top note.
Sound timeBonus()
{
    Samples s(synth::samplesFor(1.2));
    for (int i = 0; i < 2; ++i)
        synth::mixInto(s, synth::kalimba(synth::midiHz(93), 0.35), synth::samplesFor(0.02 + 0.09 * i), 0.3f);
    const int run[] = {74, 78, 81, 86, 90};
    for (int i = 0; i < 5; ++i)
        synth::mixInto(s, synth::bell(synth::midiHz(run[i]), 0.8, 0.6), synth::samplesFor(0.2 + 0.055 * i),
                       0.4f);
    monoRoom(s, kRoomSize, kRoomDamping, 0.3);
    synth::fadeOut(s, 0.35);
    return monoSound(std::move(s));
}

// No move left: a bubble sinks and two low notes fall, a puzzled "oh-oh".
Sound noMove()
{
    Random random(kNoMoveSeed);
    Samples s(synth::samplesFor(1.3));
    synth::mixInto(s, synth::bubbleBlip(520, 0.25, -0.6), 0, 0.35f);
    synth::mixInto(s, synth::kalimba(synth::midiHz(69), 0.8), synth::samplesFor(0.12), 0.55f);
    synth::mixInto(s, synth::kalimba(synth::midiHz(64), 0.9), synth::samplesFor(0.42), 0.6f);
    Samples swirl = synth::noise(0.6, random);
    synth::bandSweep(swirl, 1400, 300, 1.0);
    for (size_t i = 0; i < swirl.size(); ++i)
        swirl[i] *= static_cast<float>(std::sin(3.14159265 * static_cast<double>(i) / swirl.size()));
    synth::mixInto(s, swirl, synth::samplesFor(0.3), 0.15f);
    monoRoom(s, kRoomSize, kRoomDamping, 0.4);
    synth::fadeOut(s, 0.4);
    return monoSound(std::move(s));
}

// A piece repainted: a quick shimmer of high blips over a soft bell.
Sound repaint()
{
    Random random(kRepaintSeed);
    Samples s(synth::samplesFor(0.5));
    synth::mixInto(s, synth::bell(synth::midiHz(98), 0.35, 0.5), 0, 0.3f);
    for (int i = 0; i < 8; ++i)
    {
        const double hz = random.range(1800, 3600);
        const double when = random.range(0.0, 0.18);
        const float gain = static_cast<float>(random.range(0.1, 0.2));
        synth::mixInto(s, synth::bubbleBlip(hz, 0.05, 0.8), synth::samplesFor(when), gain);
    }
    monoRoom(s, kRoomSize, kRoomDamping, 0.3);
    synth::fadeOut(s, 0.2);
    return monoSound(std::move(s));
}

// A tip appears: a rising bubble and a friendly two-note "look here".
Sound tipChime()
{
    Samples s(synth::samplesFor(0.9));
    synth::mixInto(s, synth::bubbleBlip(380, 0.12, 1.0), 0, 0.3f);
    synth::mixInto(s, synth::kalimba(synth::midiHz(81), 0.7), synth::samplesFor(0.06), 0.5f);
    synth::mixInto(s, synth::kalimba(synth::midiHz(86), 0.75), synth::samplesFor(0.2), 0.5f);
    monoRoom(s, kRoomSize, kRoomDamping, 0.35);
    synth::fadeOut(s, 0.3);
    return monoSound(std::move(s));
}

// A chain refused: a short, muffled double knock, low and not harsh.
Sound warning()
{
    Random random(kWarningSeed);
    Samples s(synth::samplesFor(0.4));
    for (int i = 0; i < 2; ++i)
    {
        Samples knock = synth::noise(0.05, random);
        synth::lowpass(knock, 500);
        for (size_t k = 0; k < knock.size(); ++k)
            knock[k] *= static_cast<float>(std::exp(-static_cast<double>(k) / (knock.size() * 0.25)));
        synth::mixInto(s, knock, synth::samplesFor(0.11 * i), 0.6f);
        synth::mixInto(s, synth::bass(synth::midiHz(i == 0 ? 45 : 42), 0.16), synth::samplesFor(0.11 * i),
                       0.5f);
    }
    monoRoom(s, kRoomSize, kRoomDamping, 0.2);
    synth::fadeOut(s, 0.12);
    return monoSound(std::move(s));
}
} // namespace

void synthChainSounds(DataTree& tree, ResourceScript& script)
{
    addStreamedOgg(tree, "sound/08.ogg", timeBonus(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/nomove.ogg", noMove(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/nomove2.ogg", repaint(), style::kOggQualityEffect);
    addStreamedOgg(tree, "sound/2.ogg", tipChime(), style::kOggQualityEffect);
    tree.add("sound/warning.wav", encodeWav(warning()));
    script.add(kAudioPart, kAudioHeading, ResourceItem::makeSound("sndWarning", "warning.wav"));
}
