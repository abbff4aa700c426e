// A tiny additive synthesiser for the game's sound effects and its free-spin tune.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Voice {
    Bell,       // struck metal: a few partials, each dying away
    Chime,      // softer, purer bell for the scatter chimes
    Pluck,      // plucked string, used for bass and stabs
    Accordion,  // reedy, two slightly detuned reeds with a little vibrato
    Brass,      // bright horn that opens up after the attack
    Buzz,       // harsh low buzz
    Coin,       // small inharmonic ting
};

struct Note {
    double start;     // seconds
    double length;    // seconds the note is held (bells ring on past it)
    double freq;      // Hz
    Voice voice;
    double gain = 1.0;
};

class Track {
public:
    Track(double seconds, int rate, bool looping = false);

    int rate() const { return rate_; }
    double seconds() const { return double(samples_.size()) / rate_; }

    void add(const Note& n);
    void addAll(const std::vector<Note>& notes);
    // A short burst of filtered noise (for knocks, clicks and percussion).
    void noise(double start, double length, double gain, double brightness, std::uint32_t seed);
    // A sine whose pitch slides from f0 to f1, with a fast exponential decay (for thuds and drums).
    void drop(double start, double length, double f0, double f1, double gain, double decay);
    // Coins tumbling out of the machine between two times.
    void coinShower(double from, double to, double perSecond, double gain, std::uint32_t seed);

    // Scales to the given peak, fades the very end (unless looping), and returns the samples.
    std::vector<double> finish(double peak = 0.89);

private:
    void put(long index, double value);
    int rate_;
    bool looping_;
    std::vector<double> samples_;
};

// Equal-tempered pitch of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz).
double pitch(const std::string& name);

// Writes a mono PCM WAVE file of 8 (unsigned) or 16 (signed) bits.
bool writeWave(const std::string& path, const std::vector<double>& samples, int rate, int bits);

}  // namespace synth
