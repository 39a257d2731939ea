#pragma once
// The recipe of each clip of the sound library. Every recipe is a pure function: the same
// call gives the same samples.
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_job.h"

namespace engine::sound_recipes {

enum class SwingStrength { Weak, Medium, Strong };

/// Filtered-noise whoosh; a stronger swing is louder, longer and brighter.
AudioClip Swing(SwingStrength strength);
/// Soft, round thock of the ball on turf.
AudioClip BallBounce();
/// Plop with a falling pitch and a little splash.
AudioClip WaterDrop();
/// Ball rattling round the cup, then dropping in.
AudioClip BallHole();
/// Bright rising fanfare.
AudioClip Win();
/// Gentle falling phrase.
AudioClip Lose();
/// Rising whistle, a pop and crackle.
AudioClip Fireworks1();
/// Short whistle, a double burst and a longer crackle.
AudioClip Fireworks2();
/// Short "ready, go" rise.
AudioClip StartGame();
/// Sparkly rising arpeggio.
AudioClip UnlockSuccess();
/// Two-note metallic ching.
AudioClip CashCoin();
/// Short soft tick.
AudioClip ButtonClick();

/// Cheerful loop in C major, 120 beats a minute, 24 s; loops without a seam.
AudioClip Music1();
/// Lighter loop in G major, 105 beats a minute, about 27 s; loops without a seam.
AudioClip Music2();
/// The same loops as jobs that pause between their parts, to be made a slice at a time.
ClipJob Music1Job();
ClipJob Music2Job();

}  // namespace engine::sound_recipes
