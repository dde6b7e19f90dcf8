/*
 * Synthesises each effect sample by sample. A function sizes a Signal in seconds, fills it from
 * tones, decays and filtered noise, and hands it to finish for the Clip. Oscillators, decays and
 * filters carry state from one step to the next, so each is stepped once per sample, in order. The
 * seeds are constants, so the random parts repeat exactly from call to call.
 */
#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "content/random.h"
#include "content/synth.h"

namespace content {

namespace {

// Both are in seconds, with start counted from the beginning of the clip.
struct Blast {
    float start, length;
};

// A referee's pea whistle: a high tone warbled by the rattling pea, with breath.
Clip whistle(std::initializer_list<Blast> blasts, float total, std::uint64_t seed) {
    Random random(seed);
    Noise noise(static_cast<std::uint32_t>(seed));
    Signal mix(samplesIn(total));
    Biquad breathBand = Biquad::bandPass(3100, 2.5f);
    for (Blast blast : blasts) {
        float phase = 0, rattle = random.uniform();
        float rattleHz = random.uniform(26, 32);
        // The subtraction is unsigned, so a blast must start within the clip; one that runs past
        // the end is cut short.
        std::size_t first = samplesIn(blast.start), count = std::min(samplesIn(blast.length), mix.size() - first);
        Decay rise(0.03f);
        float warble = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i % 16 == 0) {  // the pea rattles at some 30 Hz: steer it every 16 samples
                // One update stands for 16 samples of phase, hence the factor. The noise lets the
                // rate wander by up to 4 Hz either way.
                rattle += 16 * (rattleHz + 4 * noise.next()) / sampleRate;
                warble = sine(rattle);
            }
            // The pitch starts low and glides up toward 2950 Hz as rise dies away, while the
            // warble swings it by up to 110 Hz either way.
            float hz = 2950 + 110 * warble - 260 * rise.step();
            phase += hz / sampleRate;
            float fundamental = sine(phase);  // plus a second harmonic: cos 2a = 1 - 2 sin² a
            float tone = (0.78f + 0.22f * warble) * (fundamental + 0.12f * (1 - 2 * fundamental * fundamental));
            // This assigns rather than adds, so blasts that overlapped would overwrite each other
            // instead of mixing.
            mix[first + i] = tone + 0.35f * breathBand.step(noise.next());
        }
        // Without these ramps the tone would start and stop abruptly, which is heard as a click.
        fadeEdges(mix, first, count, 0.02f, 0.05f);
    }
    return finish(std::move(mix), 0.7f);
}

}  // namespace

Clip whistleStartClip() { return whistle({{0.0f, 0.75f}}, 0.9f, 0x5741525401); }

Clip whistleEndClip() { return whistle({{0.0f, 0.22f}, {0.34f, 0.22f}, {0.68f, 1.0f}}, 1.8f, 0x454E4402); }

Clip hitClip() {
    Noise noise(0x48495403);
    Signal s(samplesIn(0.18f));
    Biquad crack = Biquad::highPass(2500, 0.7f);
    FallingTone thud(230, 90, 0.02f);
    Decay body(0.035f), ring(0.008f), snap(0.002f);
    float knock = 0;
    // Three layers share the loop: a falling thud for weight, a short 1150 Hz knock, and a still
    // shorter burst of high-passed noise for the crack.
    for (float& v : s) {
        knock += 1150.0f / sampleRate;
        v = body.step() * thud.step() + 0.45f * ring.step() * sine(knock) +
            0.6f * snap.step() * crack.step(noise.next());
    }
    return finish(std::move(s), 0.85f);
}

Clip postClip() {
    Noise noise(0x504F5304);
    // Inharmonic partials of a struck metal tube, the higher ones dying sooner.
    constexpr std::array<float, 5> hz{587, 1413, 2291, 3407, 4820};
    constexpr std::array<float, 5> level{1.0f, 0.6f, 0.45f, 0.3f, 0.2f};
    constexpr std::array<float, 5> life{0.45f, 0.28f, 0.18f, 0.11f, 0.07f};
    Signal s(samplesIn(1.0f));
    // The three tables are parallel, one entry per partial. Each partial is added over the whole
    // clip in turn, which relies on the signal starting silent.
    for (std::size_t k = 0; k < hz.size(); ++k) {
        Partial partial(hz[k], life[k], level[k]);
        for (float& v : s) v += partial.step();
    }
    Biquad click = Biquad::bandPass(3000, 0.8f);
    Decay strike(0.004f);
    // The click's decay is so short that 50 ms covers it, so the filter need not run for the whole
    // second.
    for (std::size_t i = 0; i < samplesIn(0.05f); ++i) s[i] += 0.8f * strike.step() * click.step(noise.next());
    return finish(std::move(s), 0.8f);
}

Clip goalHornClip() {
    constexpr std::array<float, 3> chord{220.0f, 277.2f, 329.6f};
    constexpr std::array<Blast, 2> blasts{{{0.0f, 0.35f}, {0.45f, 1.0f}}};
    Signal tone(samplesIn(1.55f));
    Biquad mellow = Biquad::lowPass(1800, 0.8f);
    std::array<Saw, 4> reeds;  // the chord, and its root doubled a hair sharp
    // The tone is rendered without a break, so reeds, vibrato and filter run on through the gap
    // and the second blast does not restart them.
    for (std::size_t i = 0; i < tone.size(); ++i) {
        float vibrato = 1 + 0.004f * sine(5.5f * secondsAt(i));
        // The sharp fourth reed sits near 220.9 Hz against the 220 Hz root, so the two beat
        // slowly, a little under once a second.
        float v = reeds[0].step(chord[0] * vibrato) + reeds[1].step(chord[1] * vibrato) +
                  reeds[2].step(chord[2] * vibrato) + reeds[3].step(chord[0] * 1.004f * vibrato);
        tone[i] = mellow.step(v);
    }
    // The horn sounds only during its blasts.
    Signal s(tone.size());
    // The count is not clamped here, so every blast must end within the clip: the last ends at
    // 1.45 s of 1.55 s.
    for (Blast b : blasts) {
        std::size_t first = samplesIn(b.start), count = samplesIn(b.length);
        std::copy_n(tone.begin() + first, count, s.begin() + first);
        fadeEdges(s, first, count, 0.04f, 0.12f);
    }
    return finish(std::move(s), 0.8f);
}

Clip coinsClip() {
    Random random(0x434F4905);
    Signal s(samplesIn(0.7f));
    // A few coins, each a small bell: three inharmonic partials.
    for (float onset : {0.0f, 0.07f, 0.15f, 0.21f, 0.3f, 0.37f}) {
        // Each coin starts up to 20 ms late, so the rhythm is uneven. It then rings to the end of
        // the clip, added over the coins before it.
        std::size_t first = samplesIn(onset + random.uniform(0, 0.02f));
        float hz = random.uniform(2200, 3400), level = random.uniform(0.6f, 1.0f);
        Partial low(hz, 0.12f, level), mid(2.76f * hz, 0.07f, 0.5f * level), high(5.4f * hz, 0.04f, 0.25f * level);
        for (std::size_t i = first; i < s.size(); ++i) s[i] += low.step() + mid.step() + high.step();
    }
    return finish(std::move(s), 0.75f);
}

Clip tapClip() {
    Signal s(samplesIn(0.08f));
    FallingTone tone(1500, 900, 0.01f);
    Decay fade(0.015f);
    for (float& v : s) v = fade.step() * tone.step();
    return finish(std::move(s), 0.6f);
}

Clip tickClip() {
    Signal s(samplesIn(0.06f));
    Decay fade(0.008f);
    float phase = 0;
    for (float& v : s) {
        phase += 2200.0f / sampleRate;
        v = fade.step() * sine(phase);
    }
    return finish(std::move(s), 0.5f);
}

// A disc's rim against the wooden border: a dull, low knock without the ball's crack.
Clip wallKnockClip() {
    Noise noise(0x4B4E4B05);
    Signal s(samplesIn(0.12f));
    Biquad soft = Biquad::lowPass(900, 0.7f);
    FallingTone thud(160, 80, 0.02f);
    Decay body(0.025f), grain(0.004f);
    for (float& v : s) v = body.step() * thud.step() + 0.25f * grain.step() * soft.step(noise.next());
    return finish(std::move(s), 0.7f);
}

// Two discs meeting: a short, brighter clack.
Clip unitClackClip() {
    Noise noise(0x434C4B06);
    Signal s(samplesIn(0.09f));
    Biquad body = Biquad::bandPass(1800, 1.2f);
    Decay fade(0.012f), ring(0.02f);
    float tone = 0;
    for (float& v : s) {
        // The phase counts whole cycles, so each sample adds 740 / sampleRate of a turn.
        tone += 740.0f / sampleRate;
        v = fade.step() * body.step(noise.next()) + 0.35f * ring.step() * sine(tone);
    }
    return finish(std::move(s), 0.7f);
}

Clip noMoneyClip() {
    constexpr std::array<Blast, 2> notes{{{0.0f, 0.18f}, {0.22f, 0.28f}}};
    constexpr std::array<float, 2> hz{311.1f, 233.1f};
    Signal s(samplesIn(0.55f));
    float phase = 0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        std::size_t first = samplesIn(notes[k].start), count = samplesIn(notes[k].length);
        for (std::size_t i = first; i < first + count; ++i) {
            phase += hz[k] / sampleRate;
            // Keeping only the sign of the sine makes a square wave, whose odd harmonics give the
            // buzz.
            s[i] = sine(phase) > 0 ? 1.0f : -1.0f;
        }
        fadeEdges(s, first, count, 0.01f, 0.04f);
    }
    // Filtering comes after the fades and covers the whole signal, so it also rounds off whatever
    // corners the notes have left.
    Biquad::lowPass(1400, 0.7f).run(s);  // soften the buzz
    return finish(std::move(s), 0.6f);
}

}  // namespace content
