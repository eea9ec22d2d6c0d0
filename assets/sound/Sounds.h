// The sound generator's designs: one function per sound of the catalogue.
#pragma once

#include "assets/SoundList.h"
#include "assets/sound/Synth.h"

namespace sounds {

// The samples of a sound effect (mono, 48 kHz, peak below full scale, ending in silence).
synth::Signal MakeEffect(SoundId id);
// One loop of a tune; its last sample joins its first without a step.
synth::Signal MakeTune(SoundId id);

}  // namespace sounds
