/*
 * Turns short text phrases into timed notes and mixes them into a sample buffer. ParseNotes cuts
 * the text into tokens, reads each one's pitches and length, and keeps a running beat so that
 * tokens follow one another. Times stay in beats until RenderNotes, given a tempo, converts them
 * to frames and renders each note with the voice. Unreadable text is logged and skipped, so a
 * phrase with a typo still gives its other notes.
 */
#include "engine/audio/synth_sequence.h"

#include "engine/core/float_chars.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

namespace engine::synth {

float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Gives -1 for anything unreadable; a valid name can't collide with it, since the lowest, Cb0, is
// 11. F#5 gives (5 + 1) * 12 + 6 = 78.
int NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    static constexpr int STEPS[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = STEPS[letter - 'A'];
    size_t pos = 1;
    if (name[pos] == '#') { ++semitone; ++pos; }
    else if (name[pos] == 'b') { --semitone; ++pos; }
    int octave = 0;
    const char* first = name.data() + pos;
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, octave);
    // Rejects a missing octave ("C#") as well as trailing characters ("C4x").
    if (err != std::errc() || end != last || octave < 0 || octave > 9) return -1;
    return (octave + 1) * 12 + semitone;
}

namespace {

// Splits "C4+E4:2" into its note part and its beats; false when the beats are unreadable.
bool SplitToken(std::string_view token, std::string_view& notes, float& beats) {
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos) return false;
    notes = token.substr(0, colon);
    const std::string_view len = token.substr(colon + 1);
    auto [end, err] = engine::FromChars(len.data(), len.data() + len.size(), beats);
    // A zero, negative or non-finite length would stall, reverse or poison the running beat in
    // ParseNotes.
    return err == std::errc() && end == len.data() + len.size() && std::isfinite(beats) && beats > 0.0f;
}

template <typename F>
void ForEachToken(std::string_view text, F&& f) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) f(text.substr(i, j - i));
        i = j;
    }
}

}  // namespace

std::vector<Note> ParseNotes(std::string_view text, float startBeat, float velocity) {
    std::vector<Note> notes;
    float beat = startBeat;
    ForEachToken(text, [&](std::string_view token) {
        std::string_view names;
        float beats = 0.0f;
        if (!SplitToken(token, names, beats)) {
            spdlog::warn("synth: unreadable note token '{}'", std::string(token));
            // The beat does not advance here, so later notes start earlier by the lost length.
            return;
        }
        if (names != "R") {
            size_t start = 0;
            // With <= an empty name after a last '+' is still visited and logged; start then
            // becomes size + 1 and ends the loop.
            while (start <= names.size()) {
                size_t plus = names.find('+', start);
                if (plus == std::string_view::npos) plus = names.size();
                const std::string_view name = names.substr(start, plus - start);
                const int midi = NoteNumber(name);
                if (midi < 0) spdlog::warn("synth: unreadable note name '{}'", std::string(name));
                else notes.push_back({beat, beats, midi, velocity});
                start = plus + 1;
            }
        }
        // Rests and unreadable names take up their time too, so what follows stays in place.
        beat += beats;
    });
    return notes;
}

float SequenceBeats(std::string_view text) {
    float total = 0.0f;
    ForEachToken(text, [&](std::string_view token) {
        std::string_view names;
        float beats = 0.0f;
        if (SplitToken(token, names, beats)) total += beats;
    });
    return total;
}

size_t BeatFrames(float beats, float bpm) {
    // Written as a negation so that a NaN tempo also gives 0.
    if (!(bpm > 0.0f)) return 0;
    return Frames(static_cast<double>(beats) * 60.0 / bpm);
}

void RenderNotes(Buffer& dst, const Voice& voice, const std::vector<Note>& notes, float bpm,
                 bool wrap, size_t offset) {
    const float beatSeconds = bpm > 0.0f ? 60.0f / bpm : 0.0f;
    // Music repeats itself: a note of the same pitch and length renders to the same samples,
    // so each is made once.
    std::map<std::pair<int, float>, Buffer> made;
    for (const Note& note : notes) {
        // Voice and tempo are fixed within a call, so the key can omit them; velocity is applied
        // while mixing, so notes differing only in loudness share a buffer.
        auto [it, isNew] = made.try_emplace({note.midi, note.beats});
        if (isNew) it->second = RenderTone(voice, MidiToHz(static_cast<float>(note.midi)), note.beats * beatSeconds);
        const Buffer& tone = it->second;
        const size_t at = offset + BeatFrames(note.beat, bpm);
        if (wrap) MixIntoWrapped(dst, tone, at, note.velocity);
        else MixInto(dst, tone, at, note.velocity);
    }
}

}  // namespace engine::synth
