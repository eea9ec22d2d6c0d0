// The sound generator's designs: one function per sound of the catalogue.
#pragma once

#include <string>

#include "assets/SoundList.h"
#include "assets/sound/Instruments.h"
#include "assets/sound/Synth.h"
#include "audio/Wav.h"

namespace sounds {

// The samples of a sound effect (mono, 48 kHz, ending in silence), not yet mastered.
synth::Signal MakeEffect(SoundId id);
// One loop of a tune in real instruments (stereo); its last sample joins its first.
instruments::Stereo MakeTune(SoundId id);
// The jingles, fanfares, the start sting and the moves ticks: real instruments (rendered in
// stereo), ending in silence.
instruments::Stereo MakeCue(SoundId id);
inline bool IsCue(SoundId id) {
  return id == SoundId::kMovesTick || (id >= SoundId::kFanfare2 && id <= SoundId::kStartSting);
}
// Scales a sound to its group's loudness as heard in play (assets/SoundLevels.h), keeping its true
// (oversampled) peak under -1.5 dBTP, and under the sound's own peak ceiling if it has one (it then
// gives up loudness); returns how many LU it fell short of the target (0 when it
// met it, or gave it up to its ceiling). A tune is levelled by its integrated loudness. `channels`
// is 2 for interleaved stereo.
double Master(SoundId id, synth::Signal& s, int channels = 1);
// The loudness of a sound's samples as heard in play, for the sounds page: an effect's loudest
// 400 ms at its in-game gain beside its target, a tune's integrated loudness at the music's gain.
std::string LoudnessInPlay(SoundId id, const audio::WavView& wav);

}  // namespace sounds
