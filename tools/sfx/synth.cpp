// Rendering recipes: per-note envelopes, pitch glides, band-limited oscillators, filters and the mix.
#include "tools/sfx/synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <system_error>

namespace sfx {

namespace {

// Renders a recipe to mono float samples and encodes them as 16-bit WAV. Render sizes the mix with
// Length, has RenderNote add each tone or pattern note into it, then removes the constant offset
// and scales the result to the wanted peak; that order matters, as removing the offset changes the
// peak. One Random runs through all voices, so the noise of a note depends on what was rendered
// before it. WriteWav encodes through EncodeWav and puts the file in place by a rename.
constexpr float PI = std::numbers::pi_v<float>;

// Small, fast and repeatable: the noise of a recipe is the same on every machine.
class Random {
public:
    // The added 1 gives seed 0 a state of 1; a zero state would stay zero under the shifts in
    // Next.
    explicit Random(unsigned seed) : state(seed * 2654435761u + 1u) {}
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state;
};

// Removes the step discontinuity of a naive oscillator around its jumps (PolyBLEP), so bright waves do
// not alias into whistles.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

// The zero-delay-feedback state variable filter: stable for every cutoff below half the sample rate.
struct LowPass {
    float s1 = 0, s2 = 0;
    float Process(float x, float cutoff, float resonance) {
        // The cap keeps tan away from half the sample rate, where it grows without limit.
        const float g = std::tan(PI * std::min(cutoff, SAMPLE_RATE * 0.45f) / SAMPLE_RATE);
        // Damping: 2 at resonance 0, down to 0.1 at 0.95. It stays above zero in the range recipes
        // allow.
        const float k = 2.0f - 2.0f * resonance;
        const float hp = (x - (k + g) * s1 - s2) / (1 + g * (g + k));
        const float bp = g * hp + s1;
        s1 = g * hp + bp;
        const float lp = g * bp + s2;
        s2 = g * bp + lp;
        return lp;
    }
};

// Runs a one-pole low-pass and subtracts its output from the input, leaving the highs.
struct HighPass {
    float s = 0;
    float Process(float x, float cutoff) {
        const float g = std::tan(PI * std::min(cutoff, SAMPLE_RATE * 0.45f) / SAMPLE_RATE);
        const float v = (x - s) * g / (1 + g);
        const float lp = v + s;
        s = lp + v;
        return x - lp;
    }
};

// Moves by equal ratios in equal times: from 400 to 100 Hz, the halfway point is 200. A target of
// 0 means no glide, and past the end the clamp holds the target.
float Glide(float from, float to, float fraction) {
    if (to <= 0 || from <= 0) return from;
    return from * std::pow(to / from, std::clamp(fraction, 0.0f, 1.0f));
}

// A stage of length 0 is skipped by its comparison, so nothing divides by zero. With punch 0.5 the
// sustain starts at 1.5 and falls to 1; halfway through the decay the level is 0.25.
float Envelope(const Voice& v, float sustain, float t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < sustain) return 1.0f + v.punch * (1.0f - t / sustain);
    t -= sustain;
    if (t < v.decay) {
        const float left = 1.0f - t / v.decay;
        return left * left;
    }
    return 0;
}

// One sounding of a voice: a tone or one note of its pattern, added into `mix` from sample `offset`.
void RenderNote(const Voice& v, float frequency, float sustain, long offset, Random& random, bool loop,
                std::vector<float>& mix) {
    const float duration = v.attack + sustain + v.decay;
    const long count = static_cast<long>(std::ceil(duration * SAMPLE_RATE));
    const float slideTime = v.slideTime > 0 ? v.slideTime : duration;
    // Drawn for every wave, not just noise, so adding a note of any kind changes the noise of
    // those after it.
    float phase = 0, noise = random.Next();
    int noiseSlot = 0;
    LowPass lowPass;
    HighPass highPass;
    const long size = static_cast<long>(mix.size());
    for (long i = 0; i < count; ++i) {
        long at = offset + i;
        // A loop folds the tail back onto its start; otherwise the tail is cut at the end of the
        // mix.
        if (loop) at %= size;
        if (at >= size) break;
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Only glide and arpeggio start over: with repeat 0.1, t = 0.25 gives local 0.05. Vibrato,
        // duty and envelope follow t.
        const float local = v.repeat > 0 ? std::fmod(t, v.repeat) : t;
        float f = Glide(frequency, v.slideTo, local / slideTime);
        if (v.arpeggio > 0 && local >= v.arpeggioTime) f *= v.arpeggio;
        if (v.vibratoDepth > 0) f *= 1.0f + v.vibratoDepth * std::sin(2 * PI * v.vibratoRate * t);
        // At most half a cycle per sample, so subtracting 1 once is enough to bring the phase back
        // into range.
        const float dt = std::min(f / SAMPLE_RATE, 0.5f);
        float sample = 0;
        switch (v.wave) {
            case Wave::SQUARE: {
                const float duty = std::clamp(v.duty + v.dutySweep * t, 0.05f, 0.95f);
                sample = phase < duty ? 1.0f : -1.0f;
                sample += PolyBlep(phase, dt);
                // Shifts the phase so that the falling edge at duty lands on 0, where PolyBlep
                // expects its jump.
                sample -= PolyBlep(std::fmod(phase + 1.0f - duty, 1.0f), dt);
                break;
            }
            case Wave::SAW:
                sample = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
                break;
            case Wave::SINE:
                sample = std::sin(2 * PI * phase);
                break;
            case Wave::TRIANGLE:
                // Runs from -1 at phase 0 to 1 at 0.5 and back; with no jump there is nothing for
                // PolyBlep to smooth.
                sample = 1.0f - 4.0f * std::fabs(phase - 0.5f);
                break;
            case Wave::NOISE: {
                // 32 fresh values per period: the frequency sets how bright or rumbling the noise is.
                const int slot = static_cast<int>(phase * 32);
                if (slot != noiseSlot) {
                    noiseSlot = slot;
                    noise = random.Next();
                }
                sample = noise;
                break;
            }
        }
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        // Filter movement spans the whole note, whatever slide_time and repeat say.
        const float fraction = t / duration;
        if (v.lowpass > 0) {
            const float cutoff = v.lowpassTo > 0 ? Glide(v.lowpass, v.lowpassTo, fraction) : v.lowpass;
            sample = lowPass.Process(sample, cutoff, v.resonance);
        }
        if (v.highpass > 0) {
            const float cutoff = v.highpassTo > 0 ? Glide(v.highpass, v.highpassTo, fraction) : v.highpass;
            sample = highPass.Process(sample, cutoff);
        }
        mix[at] += sample * v.volume * Envelope(v, sustain, t);
    }
}

// Square waves off a half duty and unbalanced noise leave a constant offset; a gentle high-pass at about
// 30 Hz takes it out. A loop is filtered twice round, so the filter's state at the seam is already settled.
void RemoveOffset(std::vector<float>& mix, bool loop) {
    constexpr float R = 0.996f;
    float previousIn = 0, previousOut = 0;
    // The first pass over a loop only settles the filter and leaves the samples alone; the second
    // writes.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
        for (float& s : mix) {
            const float out = s - previousIn + R * previousOut;
            previousIn = s;
            previousOut = out;
            if (pass == 1) s = out;
        }
    }
}

float VoiceEnd(const Voice& v) {
    float end = v.start + v.attack + v.sustain + v.decay;
    for (const Note& note : v.notes) {
        end = std::max(
            end, v.start + note.step * v.step + v.attack + v.sustain + (note.length - 1) * v.step + v.decay);
    }
    return end;
}

float Length(const Recipe& recipe) {
    if (recipe.length > 0) return recipe.length;
    float length = 0;
    for (const Voice& v : recipe.voices) {
        const bool pattern = !v.notes.empty();
        // A looping pattern is measured by its steps, not its fading tail, to stay in time: 16
        // steps of 0.125 s make 2 s from the voice's start.
        length = std::max(length, recipe.loop && pattern ? v.start + v.patternSteps * v.step : VoiceEnd(v));
    }
    return length;
}

}  // namespace

std::optional<std::vector<float>> Render(const Recipe& recipe, std::string* error) {
    const long size = static_cast<long>(std::lround(Length(recipe) * SAMPLE_RATE));
    if (size <= 0) {
        if (error) *error = "the recipe has no length";
        return std::nullopt;
    }
    std::vector<float> mix(static_cast<size_t>(size), 0.0f);
    Random random(recipe.seed);
    for (const Voice& v : recipe.voices) {
        if (v.notes.empty()) {
            RenderNote(v, v.frequency, v.sustain, std::lround(v.start * SAMPLE_RATE), random, recipe.loop,
                       mix);
            continue;
        }
        for (const Note& note : v.notes) {
            const float at = v.start + note.step * v.step;
            // A note of length 3 with sustain 0.1 and step 0.125 sustains for 0.35 s.
            RenderNote(v, note.frequency, v.sustain + (note.length - 1) * v.step,
                       std::lround(at * SAMPLE_RATE), random, recipe.loop, mix);
        }
    }
    RemoveOffset(mix, recipe.loop);
    const float peak = Measure(mix).peak;
    // Below one step of 16-bit PCM the file would be silence.
    if (peak < 1.0f / 32768.0f) {
        if (error) *error = "the recipe renders silence";
        return std::nullopt;
    }
    const float gain = recipe.peak / peak;
    for (float& s : mix)
        s *= gain;
    return mix;
}

Levels Measure(const std::vector<float>& samples) {
    Levels levels;
    // Summed in double so that small squares still count in a long clip.
    double sum = 0;
    for (float s : samples) {
        levels.peak = std::max(levels.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    if (!samples.empty()) levels.rms = static_cast<float>(std::sqrt(sum / samples.size()));
    return levels;
}

std::string EncodeWav(const std::vector<float>& samples, int rate) {
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // Counts everything after this field: 1000 samples are 2000 data bytes, giving 2036.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float s : samples) {
        // Scaling by 32767 on both sides keeps 1.0 within 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, std::string* error) {
    std::error_code ec;
    // A failure here is not reported by itself; opening the file below then fails and is.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = EncodeWav(samples);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test so that an error while flushing is caught too.
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The target name is touched only now, after the bytes were written in full.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        if (error) *error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace sfx
