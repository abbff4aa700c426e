/*
 * Renders sounds into a mono buffer of doubles and writes them out as PCM WAV files. A Track owns
 * the sample buffer: add() renders a note additively from its voice's partials, noise(), drop()
 * and coinShower() lay in noise bursts, pitch glides and random coin strikes, and every one of
 * them mixes through put(), which wraps into a looping track or drops samples outside a one-shot
 * track. Once everything is added, finish() scales the mix to the given peak and fades a one-shot
 * tail. writeWave() then quantises the result to 8 or 16 bits, and pitch() turns note names into
 * hertz.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small xorshift generator; the seed is scrambled first so that neighbouring seeds, such as the
// tambourine's 1700 + i, start far apart.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    std::uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // The top 24 bits divided by 2^24 give a value in [0, 1).
    double uniform() { return (next() >> 8) / double(1u << 24); }
    double bipolar() { return uniform() * 2.0 - 1.0; }
};

// One sine component of a voice: its frequency as a multiple of the note's, its relative loudness,
// and its decay.
struct Partial {
    double ratio;
    double amp;
    double decay;  // time constant in seconds; 0 means held for the note's length
};

// Struck voices use inharmonic ratios, such as 4.16 and 5.43 for the bell or 2.76 for the coin,
// and decaying partials; the sustained voices use whole-number ratios held at full level.
std::vector<Partial> partials(Voice v)
{
    switch (v) {
    case Voice::Bell:
        return {{1.0, 1.0, 0.45}, {2.0, 0.45, 0.3}, {3.0, 0.28, 0.18}, {4.16, 0.14, 0.12}, {5.43, 0.08, 0.08}};
    case Voice::Chime:
        return {{1.0, 1.0, 0.3}, {2.0, 0.25, 0.18}, {3.01, 0.12, 0.1}, {4.2, 0.05, 0.06}};
    case Voice::Pluck:
        return {{1.0, 1.0, 0.32}, {2.0, 0.5, 0.2}, {3.0, 0.3, 0.13}, {4.0, 0.18, 0.09}, {5.0, 0.1, 0.06}};
    case Voice::Accordion:
        return {{1.0, 1.0, 0}, {2.0, 0.55, 0}, {3.0, 0.38, 0}, {4.0, 0.22, 0}, {5.0, 0.16, 0}, {6.0, 0.08, 0}};
    case Voice::Brass:
        return {{1.0, 1.0, 0}, {2.0, 0.7, 0}, {3.0, 0.5, 0}, {4.0, 0.35, 0}, {5.0, 0.25, 0}, {6.0, 0.16, 0}, {7.0, 0.1, 0}, {8.0, 0.06, 0}};
    case Voice::Buzz:
        return {{1.0, 1.0, 0}, {2.0, 0.5, 0}, {3.0, 0.45, 0}, {4.0, 0.3, 0}, {5.0, 0.28, 0}, {6.0, 0.2, 0},
                {7.0, 0.18, 0}, {8.0, 0.13, 0}, {9.0, 0.12, 0}, {11.0, 0.08, 0}, {13.0, 0.06, 0}};
    case Voice::Coin:
        return {{1.0, 1.0, 0.09}, {2.76, 0.5, 0.06}, {5.4, 0.25, 0.04}, {8.93, 0.12, 0.03}};
    }
    return {};
}

}  // namespace

// The buffer length is the track length rounded to samples: 0.24 s at 11025 Hz is 2646 samples.
Track::Track(double seconds, int rate, bool looping)
    : rate_(rate), looping_(looping), samples_(std::size_t(std::lround(seconds * rate)), 0.0)
{
}

void Track::put(long index, double value)
{
    const long n = long(samples_.size());
    if (looping_) {
        // A looping track wraps what rings past its end round to its start: the loop point is seamless.
        index %= n;
        if (index < 0)
            index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[std::size_t(index)] += value;
}

namespace {

// Sine by table: the synthesiser spends nearly all its time here, and the table is plenty exact.
class SineTable {
public:
    SineTable()
    {
        // The table has kSize + 1 entries so that table_[i + 1] exists when i is kSize − 1.
        for (int i = 0; i <= kSize; ++i)
            table_[i] = std::sin(kTwoPi * i / kSize);
    }
    double operator()(double cycles) const
    {
        // The argument is in cycles, not radians; only its fractional part is used, and the result
        // is interpolated linearly between two table entries.
        const double pos = (cycles - std::floor(cycles)) * kSize;
        const int i = int(pos);
        return table_[i] + (table_[i + 1] - table_[i]) * (pos - i);
    }

private:
    static constexpr int kSize = 8192;
    double table_[kSize + 1];
};

const SineTable sine;

}  // namespace

void Track::add(const Note& n)
{
    // Partials above 45% of the rate are skipped to avoid aliasing: at 11025 Hz the limit is about
    // 4961 Hz, so a C7 bell keeps its 4186 Hz second partial and loses its third at 6279 Hz.
    const double nyquist = rate_ * 0.45;
    const bool sustained = n.voice == Voice::Accordion || n.voice == Voice::Brass || n.voice == Voice::Buzz;
    const double attack = n.voice == Voice::Brass ? 0.03 : (n.voice == Voice::Accordion ? 0.02 : (n.voice == Voice::Buzz ? 0.01 : 0.002));
    const double release = sustained ? 0.06 : 0.0;
    const std::vector<Partial> ps = partials(n.voice);
    double longestDecay = 0;
    // Dividing by the sum of the partial amplitudes keeps a note's peak near its gain, whatever
    // the voice.
    double norm = 0;
    for (const Partial& p : ps) {
        longestDecay = std::max(longestDecay, p.decay);
        norm += p.amp;
    }
    // Struck voices ring on after their nominal length until they have died away.
    const double ring = sustained ? n.length + release : std::max(n.length, 0.05) + 5 * longestDecay;
    const long first = std::lround(n.start * rate_);
    const long count = std::lround(ring * rate_);

    struct Osc {
        double amp, fall, step, phase, phase2, ratio;
    };
    std::vector<Osc> oscs;
    for (const Partial& p : ps) {
        const double f = n.freq * p.ratio;
        if (f > nyquist)
            continue;
        // The per-sample factor exp(−1/(decay × rate)) makes the amplitude fall by a factor of e
        // every `decay` seconds; a decay of 0 gives a factor of 1, so the partial is held.
        oscs.push_back({p.amp, p.decay > 0 ? std::exp(-1.0 / (p.decay * rate_)) : 1.0, f / rate_, 0.0, 0.0, p.ratio});
    }
    // The sag decays with a 0.15 s time constant, which takes the envelope from 1.0 down toward
    // 0.8.
    const double sagFall = std::exp(-1.0 / (0.15 * rate_));
    double sag = 1.0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / rate_;
        double env = t < attack ? t / attack : 1.0;
        if (sustained) {
            if (t > n.length)
                env *= std::max(0.0, 1.0 - (t - n.length) / release);
            // A gentle sag after the attack, like breath or bellows.
            env *= 0.8 + 0.2 * sag;
            sag *= sagFall;
        } else if (t > ring * 0.9) {
            // Struck notes fade linearly over the last 10% of their ring, so they end at zero
            // instead of being cut off.
            env *= std::max(0.0, (ring - t) / (ring * 0.1));
        }
        double vibrato = 0;
        if (n.voice == Voice::Accordion)
            vibrato = 0.004 * sine(5.5 * t);
        else if (n.voice == Voice::Brass)
            vibrato = 0.003 * sine(5.0 * t) * std::min(1.0, t / 0.2);
        double v = 0;
        for (Osc& o : oscs) {
            double a = o.amp;
            if (n.voice == Voice::Brass && o.ratio > 1)
                a *= std::min(1.0, 0.3 + t / 0.08);  // the horn brightens as it opens
            v += a * sine(o.phase);
            o.phase += o.step * (1.0 + vibrato);
            if (n.voice == Voice::Accordion) {
                v += 0.6 * a * sine(o.phase2);  // the second, slightly sharp reed
                o.phase2 += o.step * 1.0035 * (1.0 + vibrato);
            }
            // Held partials have fall = 1, so only struck partials shrink here.
            o.amp *= o.fall;
        }
        put(first + i, n.gain * env * v / norm);
    }
}

void Track::addAll(const std::vector<Note>& notes)
{
    for (const Note& n : notes)
        add(n);
}

void Track::noise(double start, double length, double gain, double brightness, std::uint32_t seed)
{
    Rng rng(seed);
    const long first = std::lround(start * rate_);
    const long count = std::lround(length * rate_);
    double low = 0;
    // One-pole low-pass: brightness 1 passes everything, near 0 leaves a dull thump.
    const double a = std::clamp(brightness, 0.01, 1.0);
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / count;
        low += a * (rng.bipolar() - low);
        // The level rises over about 1 ms, then falls as (1 − t)³ to zero at the end of the burst.
        const double env = std::min(1.0, i / (0.001 * rate_ + 1)) * std::pow(1.0 - t, 3.0);
        put(first + i, gain * env * low);
    }
}

void Track::drop(double start, double length, double f0, double f1, double gain, double decay)
{
    const long first = std::lround(start * rate_);
    const long count = std::lround(length * rate_);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / rate_;
        // The frequency starts at f0 and glides toward f1 with a time constant of 30% of the
        // length; the phase is summed sample by sample so the glide stays smooth.
        const double f = f1 + (f0 - f1) * std::exp(-t / (length * 0.3));
        phase += kTwoPi * f / rate_;
        // A 2 ms attack, an exponential decay, and a linear ramp that reaches zero at the last
        // sample.
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * (1.0 - double(i) / count);
        put(first + i, gain * env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
}

void Track::coinShower(double from, double to, double perSecond, double gain, std::uint32_t seed)
{
    Rng rng(seed);
    // The coin count truncates: 0.3 s at 12 per second gives 3 coins.
    const int count = int((to - from) * perSecond);
    for (int i = 0; i < count; ++i) {
        const double when = from + (to - from) * rng.uniform();
        // Coins pitched from 1600 to 3000 Hz, each with a random gain between 50% and 100% of
        // `gain`; at 11025 Hz the nyquist test drops their higher partials.
        const double f = 1600 + 1400 * rng.uniform();
        add({when, 0.05, f, Voice::Coin, gain * (0.5 + 0.5 * rng.uniform())});
    }
}

std::vector<double> Track::finish(double peak)
{
    // Starting above zero avoids dividing by zero when the track is silent.
    double maxAbs = 1e-9;
    for (double v : samples_)
        maxAbs = std::max(maxAbs, std::abs(v));
    std::vector<double> out(samples_.size());
    const double scale = peak / maxAbs;
    const long n = long(samples_.size());
    // A one-shot track fades over its last 12 ms, but never over more than a quarter of its
    // samples (132 samples at 11025 Hz); a looping track has no fade, because wrapping already
    // joins its ends.
    const long fade = looping_ ? 0 : std::min(n / 4, long(0.012 * rate_));
    for (long i = 0; i < n; ++i) {
        double v = samples_[std::size_t(i)] * scale;
        if (i >= n - fade)
            v *= double(n - 1 - i) / fade;
        out[std::size_t(i)] = v;
    }
    return out;
}

double pitch(const std::string& name)
{
    // Semitone offsets from C, indexed from A; for example A4 gives 12 × 5 + 9 = 69, which is 440
    // Hz, and C6 gives 84, about 1046.5 Hz.
    static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note " + name);
    int semis = offsets[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semis;
        ++i;
    } else if (name[i] == 'b') {
        --semis;
        ++i;
    }
    // The octave follows the letter and the optional # or b; a name without digits there makes
    // std::stoi throw.
    const int octave = std::stoi(name.substr(i));
    const int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

void put16(std::FILE* f, std::uint16_t v)
{
    // WAV fields are little-endian: low byte first.
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE* f, std::uint32_t v)
{
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWave(const std::string& path, const std::vector<double>& samples, int rate, int bits)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::uint32_t bytesPerSample = std::uint32_t(bits / 8);
    const std::uint32_t dataBytes = std::uint32_t(samples.size()) * bytesPerSample;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts the 36 header bytes after this field, plus the data, plus a pad byte
    // when the data length is odd.
    put32(f, 36 + dataBytes + (dataBytes & 1));
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, std::uint32_t(rate));
    // For mono audio, the byte rate is the sample rate times the bytes per sample, and the block
    // align written next is the bytes per sample.
    put32(f, std::uint32_t(rate) * bytesPerSample);
    put16(f, static_cast<std::uint16_t>(bytesPerSample));
    put16(f, static_cast<std::uint16_t>(bits));
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    Rng dither(17);
    for (double v : samples) {
        v = std::clamp(v, -1.0, 1.0);
        if (bits == 8) {
            // Triangular dither keeps quiet tails from turning into grit at 8 bits.
            const double d = (dither.uniform() - dither.uniform());
            // 8-bit WAV is unsigned with silence at 128: v = 1 gives 255 and v = −1 gives 1.
            const int q = std::clamp(int(std::lround(128.0 + 127.0 * v + d)), 0, 255);
            const unsigned char b = static_cast<unsigned char>(q);
            std::fwrite(&b, 1, 1, f);
        } else {
            // 16-bit samples are signed and are stored through put16 as their two's-complement
            // bits.
            const int q = std::clamp(int(std::lround(32767.0 * v)), -32768, 32767);
            put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
        }
    }
    // RIFF chunks must have even length, so odd data gets one zero byte.
    if (dataBytes & 1) {
        const unsigned char pad = 0;
        std::fwrite(&pad, 1, 1, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace synth
