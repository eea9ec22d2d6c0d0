// The sound generator's designs: one function per sound of the catalogue.
#pragma once

#include <string>

#include "assets/SoundList.h"
#include "assets/sound/Synth.h"
#include "audio/Wav.h"

namespace sounds {

// The samples of a sound effect (mono, 48 kHz, ending in silence), not yet mastered.
synth::Signal MakeEffect(SoundId id);
// Scales a sound to its group's loudness as heard in play (assets/SoundLevels.h), keeping its peak
// under full scale; returns how many LU it fell short of the target (0 when it met it). A tune is
// only scaled, by its integrated loudness.
double Master(SoundId id, synth::Signal& s);
// The loudness of a sound's samples as heard in play, for the sounds page: an effect's loudest
// 400 ms at its in-game gain beside its target, a tune's integrated loudness at the music's gain.
std::string LoudnessInPlay(SoundId id, const audio::WavView& wav);
// One loop of a tune; its last sample joins its first without a step.
synth::Signal MakeTune(SoundId id);

}  // namespace sounds
