#include "content/crowd.h"

#include <array>
#include <vector>

#include "content/random.h"
#include "content/synth.h"

namespace content {

namespace {

// The first three formants of a sung vowel, in Hz.
struct Vowel {
    float f1, f2, f3;
};

constexpr Vowel ah{800, 1200, 2500}, oh{500, 850, 2400}, eh{550, 1770, 2500}, oo{330, 870, 2250};

// Shapes a buzzing source into a vowel by its formant resonances.
void voice(Signal& source, Vowel v) {
    Biquad a = Biquad::bandPass(v.f1, 5), b = Biquad::bandPass(v.f2, 6), c = Biquad::bandPass(v.f3, 8);
    for (float& s : source) s = a.step(s) + 0.6f * b.step(s) + 0.25f * c.step(s);
}

// Many singers on one note, slightly out of tune and time with each other,
// a third of them an octave lower: the raw buzz, before `voice` shapes it. The
// note replaces what `s` held (a buffer reused from note to note costs no fresh memory).
void sing(Signal& s, float midi, float length, int count, Random& random) {
    constexpr std::size_t block = 32;  // vibrato moves slowly: update the pitch every block
    float hz = 440.0f * std::pow(2.0f, (midi - 69) / 12);
    s.assign(samplesIn(length), 0.0f);
    const float rampStep = 1.0f / samplesIn(0.02f);
    for (int k = 0; k < count; ++k) {
        Saw saw{random.uniform()};
        float pitch = hz * (1 + 0.015f * random.bipolar()) * (k % 3 == 0 ? 0.5f : 1.0f);
        float lfo = random.uniform(), lfoStep = random.uniform(4.5f, 6) * block / sampleRate, ramp = 0;
        for (std::size_t i = samplesIn(random.uniform(0, 0.03f)); i < s.size(); i += block) {
            lfo += lfoStep;
            // A triangle wave is vibrato enough, and cheaper than a sine.
            float wobble = 4 * std::abs(lfo - floorFast(lfo) - 0.5f) - 1;
            float voiceHz = pitch * (1 + 0.006f * wobble);
            std::size_t end = std::min(s.size(), i + block);
            if (ramp < 1) {  // each voice fades in by itself: its onset would click otherwise
                for (std::size_t j = i; j < end; ++j) {
                    ramp = std::min(1.0f, ramp + rampStep);
                    s[j] += ramp * saw.step(voiceHz);
                }
            } else {
                for (std::size_t j = i; j < end; ++j) s[j] += saw.step(voiceHz);
            }
        }
    }
    fadeEdges(s, 0, s.size(), 0.04f, 0.09f);
}

// Adds noise whose loudness wanders, like a crowd of many talkers.
void addMurmur(Signal& into, float hz, float q, float wander, float gain, Random& random) {
    constexpr std::size_t block = 64;  // the loudness is steered this many samples at a time
    Noise noise(static_cast<std::uint32_t>(random.next()));
    Biquad band = Biquad::bandPass(hz, q);
    float drift = 0, level = gain;
    for (std::size_t i = 0; i < into.size(); i += block) {
        drift += 0.06f * (noise.next() - drift);  // about 7 Hz of wandering
        float target = gain * std::max(0.0f, 1 + 4 * wander * drift), step = (target - level) / block;
        for (std::size_t j = i; j < std::min(into.size(), i + block); ++j, level += step)
            into[j] += level * band.step(noise.next());
    }
}

// Hands clapping together, a few milliseconds apart.
Signal clap(Random& random) {
    Signal s(samplesIn(0.12f));
    Noise noise(static_cast<std::uint32_t>(random.next()));
    for (int hand = 0; hand < 8; ++hand) {
        Decay fade(0.011f);
        for (std::size_t i = samplesIn(random.uniform(0, 0.02f)); i < s.size(); ++i) s[i] += fade.step() * noise.next();
    }
    Biquad::bandPass(1500, 0.9f).run(s);
    return s;
}

Signal drum() {
    Signal s(samplesIn(0.4f));
    FallingTone tone(85, 45, 0.03f);
    Decay fade(0.16f);
    for (float& v : s) v = fade.step() * tone.step();
    return s;
}

struct Note {
    float beat, beats, midi;
    Vowel vowel;
};

struct Chant {
    float bpm, beats;
    std::vector<Note> notes;
    std::vector<float> claps, drums;  // in beats
};

const Chant& chantScore(int chant) {
    static const std::array<Chant, chantCount> scores{{
        // A sung tune over drum and backbeat claps.
        {120,
         8,
         {{0, 1, 64, oh},
          {1, 1, 67, eh},
          {2, 0.5f, 67, oh},
          {2.5f, 0.5f, 69, eh},
          {3, 1, 67, oh},
          {4, 1, 64, eh},
          {5, 1, 62, oh},
          {6, 1.6f, 64, eh}},
         {1, 3, 5, 7},
         {0, 2, 4, 6}},
        // Three quick claps, then everyone shouts.
        {132, 8, {{3, 0.6f, 69, eh}, {7, 0.9f, 71, eh}}, {0, 0.5f, 1, 2, 4, 4.5f, 5, 6}, {0, 1, 4, 5}},
        // A slow two-note call on every drum beat.
        {96,
         6,
         {{0, 0.9f, 60, oo}, {1, 0.9f, 67, ah}, {2, 0.9f, 60, oo}, {3, 0.9f, 67, ah}, {4, 1.5f, 60, oo}},
         {},
         {0, 1, 2, 3, 4}},
    }};
    return scores[chant >= 0 && chant < chantCount ? chant : 0];
}

}  // namespace

Clip cheerClip() {
    Random random(0x43484501);
    const float length = 3.0f;
    Signal s(samplesIn(length));
    addMurmur(s, 500, 0.7f, 0.5f, 1.0f, random);
    addMurmur(s, 1800, 0.9f, 0.5f, 0.6f, random);
    // Single voices whooping: summed first, so one vowel filter serves them all.
    Signal whoops(s.size()), whoop;
    for (int k = 0; k < 7; ++k) {
        float midi = random.uniform(55, 66), hold = random.uniform(0.8f, 1.8f);
        sing(whoop, midi, hold, 1, random);
        mixInto(whoops, whoop, random.uniform(0, 0.9f), 0.25f);
    }
    voice(whoops, ah);
    mixInto(s, whoops, 0);
    fadeEdges(s, 0, s.size(), 0.5f, 1.6f);
    return finish(std::move(s), 0.8f);
}

Clip chantClip(int chant) {
    const Chant& score = chantScore(chant);
    Random random(0x4348414E00 + static_cast<std::uint64_t>(chant));
    float beat = 60 / score.bpm;
    Signal s(samplesIn(score.beats * beat + 0.4f));
    addMurmur(s, 600, 0.7f, 0.4f, 0.35f, random);
    Signal sung;
    for (const Note& n : score.notes) {
        sing(sung, n.midi, n.beats * beat * 0.92f, 4, random);
        voice(sung, n.vowel);
        mixInto(s, sung, n.beat * beat);
    }
    for (float c : score.claps) mixInto(s, clap(random), c * beat, 1.2f);
    Signal boom = drum();
    for (float d : score.drums) mixInto(s, boom, d * beat, 1.5f);
    return finish(std::move(s), 0.8f);
}

}  // namespace content
