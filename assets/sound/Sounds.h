// The sound generator's designs: one function per sound of the catalogue.
#pragma once

#include "assets/SoundList.h"
#include "assets/sound/Instruments.h"
#include "assets/sound/Synth.h"

namespace sounds {

// The samples of a sound effect (mono, 48 kHz, peak below full scale, ending in silence).
synth::Signal MakeEffect(SoundId id);
// One loop of a tune in real instruments (stereo); its last sample joins its first.
instruments::Stereo MakeTune(SoundId id);
// The jingles, fanfares, the start sting and the moves ticks: real instruments (rendered in
// stereo), ending in silence.
instruments::Stereo MakeCue(SoundId id);
inline bool IsCue(SoundId id) {
  return (id >= SoundId::kMovesTick && id <= SoundId::kMovesTick0) ||
         (id >= SoundId::kFanfare2 && id <= SoundId::kStartSting);
}

}  // namespace sounds
