// The game's sounds: what the game plays and when. The game posts a sound and forgets it; the
// platform mixes. Nothing here changes the game or draws from its random generator (the variety
// of footsteps and blows comes from a sequence of its own), so a game plays the same with sound,
// without it, or muted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/SoundList.h"
#include "audio/SoundArchive.h"

// The packed sound archive. The program links the one that supplies it: the bytes embedded at
// build time (marvolek_catalogue_data), or in the browser the archive file downloaded beside the
// program, which is empty until it has arrived.
struct SoundArchiveBytes {
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
};
SoundArchiveBytes SoundArchive();

// Loads the sounds of the archive and hands them to the platform. A start-up step, and in the
// browser again once the archive has arrived; an empty archive loads nothing.
void LoadSounds();
// What the archive's entries lack of the sound list or hold beyond it, one sentence each;
// LoadSounds says them on stderr (the browser's console), as it does a sound that fails to decode.
std::vector<std::string> SoundArchiveGaps(const std::vector<audio::ArchiveFile>& aFiles);

// An effect heard at pixel column aX of the field (-1: in the middle), at a gain of 0..1. The same
// sound posted twice at one moment plays once.
void PlaySound(SoundId aSound, int aX = -1, float aGain = 1);
// A banker's cry (`kYelp`, `kGasp`) in his own voice, by his number (1..20), heard from aX, at
// aGain of the cry's own level.
void PlayBankerVoice(SoundId aCry, int aBanker, int aX, float aGain = 1);
// The looping tune from now on; the old one fades out.
void PlayTune(SoundId aTune);
// The floor's tune: the floor tunes take turns floor by floor.
void PlayFloorTune();
// The titles' tune, rising under the last two thirds of `aJingle` (playing from now); the floor's
// tune fades out now, and the moves tick's knocks still to come are dropped: the floor is over.
void PlayTitleTuneAfter(SoundId aJingle);
// The moves tick, called every game tick with the moves left, heard in the middle: from ten moves
// left, a wood block on every move, a step higher for every move fewer, doubled in the last three
// moves, heard once at none left. While the player waits on a count it knocks a few times more
// (kMovesTickWaitingKnocks), softer each time, on the lines of the last moves' tune every
// `MovesTickBeats` beats, each posted only shortly before it is due, then falls silent until the
// next move. From the first tick to the
// floor's end the tune is the one for the last moves.
void PlayMovesTick(int aMovesLeft);
// The knocks while the player waits, and the gain of the first of them (each next one softer).
inline constexpr int kMovesTickWaitingKnocks = 3;
inline constexpr float kMovesTickAgainGain = 0.7f, kMovesTickFading = 0.8f;
// How many beats of the last moves' tune lie between the knocks while the player waits: two (a
// half bar) from ten moves left, one from five.
constexpr int MovesTickBeats(int aMovesLeft) { return aMovesLeft > 5 ? 2 : 1; }

// Who shows a frame: Ruvo (0) or banker 1..20.
inline constexpr int clSoundRuvo = 0;
// The sounds of the frame a character shows in this tick: footsteps on the walk frames where a
// foot lands, the kills' swings and blows, the defeats' reactions and endings, a banker's yelp as
// he grabs his head. Each frame sounds once, in the tick that first shows it. Bankers' footsteps
// are heard only near Ruvo (aRuvoX, aRuvoY), fainter with the distance.
void PostFrameSounds(int aWho, int32_t aAction, int aTact, int aX, int aY, int aRuvoX, int aRuvoY);
// Forgets the frames heard (a new floor, or a game started again).
void ResetFrameSounds();
