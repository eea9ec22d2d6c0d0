// Cartoon effects drawn with the characters: impact stars, smoke puffs, coins, banknotes,
// sparkles, swooshes, the teleport swirl, sweat drops and steam. All take device pixels and a
// scale for line widths (1 in the 88 x 88 frames).
#pragma once

#include <cairo.h>

#include <cstdint>

#include "assets/art/characters/Rig.h"

namespace rig {

// A spiky "pow" star: `points` spikes, outer radius r.
void PowStar(cairo_t* cr, double x, double y, double r, double rot, int points, double s = 1);
// A cloud of smoke made of a few round puffs, t from 0 (dense) to 1 (thin, about to vanish).
void Puff(cairo_t* cr, double x, double y, double r, double t, uint32_t seed, double s = 1);
// A gold coin, `turn` its spin (0 face on, 90 edge on).
void Coin(cairo_t* cr, double x, double y, double r, double turn, double s = 1);
// A banknote, `rot` its angle in degrees and `bend` its flutter (-1..1).
void Note(cairo_t* cr, double x, double y, double len, double rot, double bend, double s = 1);
// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double x, double y, double r, double s = 1, double alpha = 1);
// A motion arc round (cx, cy) from angle a0 to a1 (degrees), tapering to its start.
void Swoosh(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double w,
            double s = 1, double alpha = 0.9);
// Stars circling a dizzy head.
void DizzyStars(cairo_t* cr, double x, double y, double rx, double phase, double s = 1);
// A drop of sweat.
void Drop(cairo_t* cr, double x, double y, double r, double s = 1);
// Rising steam wisps over a cup.
void Steam(cairo_t* cr, double x, double y, double phase, double s = 1);
// The teleport swirl on the floor: radius r, phase of its spin, strength 0..1.
void Swirl(cairo_t* cr, double x, double y, double r, double phase, double strength, double s = 1);
// A short motion streak.
void Streak(cairo_t* cr, double x0, double y0, double x1, double y1, double w, double s = 1);

// A small deterministic hash for scattering effects.
inline double Hash01(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0x1000000);
}

}  // namespace rig
