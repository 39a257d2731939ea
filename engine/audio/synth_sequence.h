#pragma once
// Notes on a beat grid, written as short text, for the jingles and music loops:
//   "C5:0.5 E5:0.5 G5:1 R:1 C4+E4+G4:2"
// is name:beats in turn, "R" a rest, "+" a chord. Names are a letter, an optional # or b
// and an octave (C4 is middle C, A4 is 440 Hz).
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace engine::synth {

struct Note {
    float beat = 0.0f;      ///< start, in beats from the sequence's start
    float beats = 1.0f;     ///< held length in beats (the release rings on after it)
    int midi = 60;          ///< note number, 60 = C4
    float velocity = 1.0f;  ///< 0..1
};

/// Frequency of a note number (fractions allowed for glides): 69 is 440 Hz.
float MidiToHz(float midi);

/// Note number of a name such as "C4", "F#3" or "Bb5"; -1 when the name is unreadable.
int NoteNumber(std::string_view name);

/// The notes of `text` (format above), the first starting at `startBeat`. Unreadable tokens
/// are skipped with one log line each, and still take their beats, so the rest stays in time.
std::vector<Note> ParseNotes(std::string_view text, float startBeat = 0.0f, float velocity = 1.0f);

/// Beat length of `text`: where a following sequence would start.
float SequenceBeats(std::string_view text);

/// Renders each note with `voice` at `bpm` into `dst` from frame `offset`. With `wrap`,
/// `dst` keeps its size and tails past its end ring on at its start (seamless loops);
/// without it `dst` grows to hold every tail.
void RenderNotes(Buffer& dst, const Voice& voice, const std::vector<Note>& notes, float bpm,
                 bool wrap, size_t offset = 0);

/// Frames in `beats` beats at `bpm`.
size_t BeatFrames(float beats, float bpm);

}  // namespace engine::synth
