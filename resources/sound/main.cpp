// Synthesises every sound of the game into <output dir>/sounds and lists them in sounds.qrc.
// Each sound has the number, sample format and length that the game's sound table gives it.
#include "synth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace synth;

namespace {

// Notes one after another, `step` seconds apart.
void run(Track& t, double start, double step, std::initializer_list<const char*> names, Voice v, double gain = 1.0,
         double length = 0.0)
{
    // Each note starts `step` seconds after the one before; its length is `step` unless a positive
    // `length` is given, so a length shorter than the step leaves gaps between notes, as the horn
    // calls do with a 0.11 s step and 0.1 s notes.
    double when = start;
    for (const char* name : names) {
        t.add({when, length > 0 ? length : step, pitch(name), v, gain});
        when += step;
    }
}

// Several notes at once.
void chord(Track& t, double start, double length, std::initializer_list<const char*> names, Voice v, double gain = 1.0)
{
    // All notes share one start and length, so they sound together as one chord.
    for (const char* name : names)
        t.add({start, length, pitch(name), v, gain});
}

// ------------------------------------------------------------------ the sounds

void startUp(Track& t)  // 101, also the smallest win
{
    // Bells at 0, 0.055 and 0.11 s, then C7 at 0.165 s; the bells ring on well past the 0.24 s
    // track, and the track drops whatever falls beyond its end.
    run(t, 0.0, 0.055, {"C6", "E6", "G6"}, Voice::Bell, 0.8);
    t.add({0.165, 0.05, pitch("C7"), Voice::Bell, 0.9});
}

void win102(Track& t)
{
    // A rising three-note figure, then a soft two-note chime chord at 0.3 s, where the run's last
    // note lands.
    run(t, 0.0, 0.1, {"E6", "G6", "C7"}, Voice::Bell);
    chord(t, 0.3, 0.2, {"C6", "E6"}, Voice::Chime, 0.5);
}

void win103(Track& t)  // also a won bet on black
{
    run(t, 0.0, 0.09, {"G5", "C6", "E6", "G6"}, Voice::Bell);
    chord(t, 0.36, 0.3, {"C6", "E6", "G6"}, Voice::Chime, 0.45);
    // The shower gets int(0.3 × 12) = 3 coins; seeding it with the sound's number keeps each
    // sound's coin pattern distinct and the same on every build.
    t.coinShower(0.3, 0.6, 12, 0.25, 103);
}

void win104(Track& t)
{
    // The same shape as win103, moved up to A major.
    run(t, 0.0, 0.09, {"A5", "C#6", "E6", "A6"}, Voice::Bell);
    chord(t, 0.36, 0.3, {"A5", "C#6", "E6"}, Voice::Chime, 0.45);
    t.coinShower(0.3, 0.6, 12, 0.25, 104);
}

void win106(Track& t)
{
    // Seven notes 0.08 s apart end at 0.48 s, and the held chord follows at 0.58 s.
    run(t, 0.0, 0.08, {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, Voice::Bell, 0.85);
    chord(t, 0.58, 0.6, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.55);
    // A slow plucked bass under the chord, one note every 0.3 s.
    run(t, 0.6, 0.3, {"C5", "G4", "C5"}, Voice::Pluck, 0.5);
    // int(0.95 × 18) = 17 coins, spread at random between 0.55 and 1.5 s.
    t.coinShower(0.55, 1.5, 18, 0.28, 106);
}

void jingle(Track& t, const char* a, const char* b, std::initializer_list<const char*> hold, std::initializer_list<const char*> bass,
            std::uint32_t seed)
{
    // "Ta-ta-taaa" then a ringing chord over a walking bass, coins spilling.
    t.add({0.0, 0.1, pitch(a), Voice::Bell, 0.9});
    // The repeated note comes 0.14 s after the first, and the long note 0.14 s after that.
    t.add({0.14, 0.1, pitch(a), Voice::Bell, 0.9});
    t.add({0.28, 0.3, pitch(b), Voice::Bell, 1.0});
    chord(t, 0.28, 0.3, hold, Voice::Chime, 0.4);
    // The bass walks in 0.28 s steps from 0.28 s, so its four notes fall at 0.28, 0.56, 0.84 and
    // 1.12 s, and the last one overlaps the ringing chord at 0.9 s.
    run(t, 0.28, 0.28, bass, Voice::Pluck, 0.55);
    chord(t, 0.9, 0.6, hold, Voice::Bell, 0.5);
    // int(1.2 × 22) = 26 coins.
    t.coinShower(0.5, 1.7, 22, 0.3, seed);
}

// win107 and win108 differ only in key (C and D) and in the coin seed.
void win107(Track& t) { jingle(t, "G5", "C6", {"E6", "G6", "C7"}, {"C4", "E4", "G4", "C5"}, 107); }
void win108(Track& t) { jingle(t, "A5", "D6", {"F#6", "A6", "D7"}, {"D4", "F#4", "A4", "D5"}, 108); }

void win109(Track& t)
{
    // A full scale up, one note every 0.075 s, that lands on C7 at 0.525 s.
    run(t, 0.0, 0.075, {"C6", "D6", "E6", "F6", "G6", "A6", "B6", "C7"}, Voice::Bell, 0.8);
    chord(t, 0.62, 0.8, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.6);
    run(t, 0.62, 0.25, {"C4", "G4", "C5", "G4"}, Voice::Pluck, 0.5);
    // A short falling chime figure over the end of the chord.
    run(t, 1.35, 0.07, {"G6", "E6", "C6"}, Voice::Chime, 0.4);
    t.coinShower(0.6, 2.0, 22, 0.3, 109);
}

void win110(Track& t)  // also take win
{
    // A little horn call, then the chord with bells on top.
    run(t, 0.0, 0.11, {"C5", "E5", "G5"}, Voice::Brass, 1.0, 0.1);
    // The top note comes at 0.33 s, right after the three-note call, and is held over the
    // sustained brass chord.
    t.add({0.33, 0.5, pitch("C6"), Voice::Brass, 1.0});
    chord(t, 0.33, 1.2, {"C5", "E5", "G5"}, Voice::Brass, 0.35);
    run(t, 0.45, 0.09, {"C6", "E6", "G6", "C7", "E7"}, Voice::Bell, 0.45);
    // A pitch glide from 110 Hz toward 65 Hz under the chord, giving a low thump.
    t.drop(0.33, 0.5, 110, 65, 0.5, 0.15);
    t.coinShower(0.6, 2.1, 20, 0.3, 110);
}

void win111(Track& t)  // also a won bet on clubs or diamonds
{
    run(t, 0.0, 0.12, {"E6", "G6", "E6", "C6", "D6", "G6"}, Voice::Bell, 0.85);
    t.add({0.72, 0.4, pitch("C7"), Voice::Bell, 1.0});
    chord(t, 0.72, 0.8, {"C6", "E6", "G6"}, Voice::Chime, 0.45);
    // The plucked bass starts at time 0, in parallel with the melody, twice as slow, and two
    // plucked notes close it at 0.96 s.
    run(t, 0.0, 0.24, {"C4", "G4", "C4", "G4"}, Voice::Pluck, 0.5);
    chord(t, 0.96, 0.6, {"C4", "G4"}, Voice::Pluck, 0.5);
    t.coinShower(0.7, 2.6, 26, 0.32, 111);
}

void win112(Track& t)  // also a won bet on hearts
{
    run(t, 0.0, 0.08, {"E6", "G#6", "B6", "E7"}, Voice::Bell, 0.85);
    // The arpeggio and the chord are built on E major, matching the run before them.
    chord(t, 0.32, 0.8, {"E6", "G#6", "B6"}, Voice::Bell, 0.55);
    run(t, 0.32, 0.06, {"B6", "G#6", "E6", "B6", "E7"}, Voice::Chime, 0.35);
    t.coinShower(0.3, 1.3, 24, 0.3, 112);
}

// A short jolly phrase in C, used by the bigger wins.
std::vector<Note> pubPhrase(double at, double beat)
{
    // Times and lengths are in beats, so one table serves every tempo; the melody spans eight
    // beats.
    const struct { double when; double len; const char* note; } melody[] = {
        {0, 1, "G5"},   {1, 0.5, "E5"}, {1.5, 0.5, "G5"}, {2, 1, "C6"}, {3, 1, "B5"}, {4, 0.5, "A5"},
        {4.5, 0.5, "B5"}, {5, 1, "C6"}, {6, 0.5, "D6"}, {6.5, 0.5, "E6"}, {7, 1, "C6"},
    };
    std::vector<Note> out;
    // Each note is cut to 95% of its length so that repeated pitches are heard as separate notes.
    for (const auto& m : melody)
        out.push_back({at + m.when * beat, m.len * beat * 0.95, pitch(m.note), Voice::Accordion, 0.7});
    // One bass note on each beat, with a lighter off-beat note between them.
    const char* bass[] = {"C4", "G3", "F3", "C4", "A3", "G3", "C4", "G3"};
    for (int i = 0; i < 8; ++i) {
        out.push_back({at + i * beat, beat * 0.5, pitch(bass[i]), Voice::Pluck, 0.55});
        // The off-beat note is E4 for beats 0, 1, 4 and 5, and F4 for beats 2, 3, 6 and 7,
        // following i % 4 < 2.
        out.push_back({at + (i + 0.5) * beat, beat * 0.3, pitch(i % 4 < 2 ? "E4" : "F4"), Voice::Pluck, 0.3});
    }
    return out;
}

void win113(Track& t)
{
    run(t, 0.0, 0.08, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.8);
    // The phrase lasts 8 × 0.42 = 3.36 s, so from 0.4 s it ends at 3.76 s, just before the closing
    // chord at 3.8 s.
    t.addAll(pubPhrase(0.4, 0.42));
    chord(t, 3.8, 0.9, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.6);
    t.drop(3.8, 0.6, 110, 60, 0.35, 0.2);
    t.coinShower(0.3, 4.6, 14, 0.28, 113);
}

void win114(Track& t)
{
    run(t, 0.0, 0.07, {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, Voice::Bell, 0.8);
    // 8 × 0.4 = 3.2 s per phrase, so the first ends at 3.75 s, where the second begins, and that
    // one ends at 6.95 s, where the closing chords come in.
    t.addAll(pubPhrase(0.55, 0.4));
    t.addAll(pubPhrase(3.75, 0.4));
    run(t, 3.75, 0.2, {"C7", "G6", "E6", "G6"}, Voice::Chime, 0.3);
    chord(t, 6.95, 0.7, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.45);
    chord(t, 6.95, 0.6, {"C5", "E5", "G5"}, Voice::Brass, 0.35);
    t.drop(6.95, 0.6, 110, 55, 0.4, 0.2);
    t.coinShower(0.4, 7.5, 16, 0.3, 114);
}

void jackpot(Track& t)  // 115: the two largest win sizes
{
    // The alarm bell first, then the tune twice with horns, coins pouring throughout.
    for (int i = 0; i < 24; ++i)
        t.add({i * 0.06, 0.05, pitch(i % 2 ? "E6" : "C6"), Voice::Bell, 0.55});
    // 24 bells 0.06 s apart last until 1.38 s; the tune follows at 1.5 s, and at 8 × 0.38 = 3.04 s
    // per phrase the second starts at 4.54 s.
    t.addAll(pubPhrase(1.5, 0.38));
    t.addAll(pubPhrase(4.54, 0.38));
    chord(t, 4.54, 2.8, {"C5", "E5", "G5"}, Voice::Brass, 0.3);
    // The second phrase ends at 7.58 s, and the second alarm runs from 7.6 s to 8.98 s.
    for (int i = 0; i < 24; ++i)
        t.add({7.6 + i * 0.06, 0.05, pitch(i % 2 ? "G6" : "E6"), Voice::Bell, 0.5});
    run(t, 9.1, 0.1, {"C5", "E5", "G5", "C6"}, Voice::Brass, 0.6, 0.09);
    t.add({9.5, 1.2, pitch("E6"), Voice::Brass, 0.55});
    chord(t, 9.5, 3.2, {"C5", "E5", "G5", "C6"}, Voice::Brass, 0.35);
    // Eleven bells in 0.1 s steps climb and fall over the held brass chord, ending on E7 at 10.5
    // s.
    run(t, 9.5, 0.1, {"C6", "E6", "G6", "C7", "G6", "E6", "C6", "E6", "G6", "C7", "E7"}, Voice::Bell, 0.5);
    run(t, 10.8, 0.4, {"C4", "G3", "C4", "E4", "G4", "C5"}, Voice::Pluck, 0.5);
    chord(t, 12.8, 1.2, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.45);
    t.drop(12.8, 1.0, 100, 50, 0.4, 0.3);
    // int(13.6 × 22) = 299 coins over nearly the whole track.
    t.coinShower(0.2, 13.8, 22, 0.3, 115);
}

void reelStop(Track& t)  // 116
{
    // A dull thud with a wooden knock on top.
    t.drop(0.0, 0.26, 95, 52, 1.0, 0.07);
    // The knock is higher and shorter, at 240 to 180 Hz, and decays in 15 ms.
    t.drop(0.0, 0.08, 240, 180, 0.35, 0.015);
    // A 30 ms noise burst with low brightness adds the wooden click.
    t.noise(0.0, 0.03, 0.45, 0.25, 116);
}

void freeSpinTune(Track& t)  // 117: a jig in 6/8, four bars, looping
{
    // Four bars of six eighths make 24 eighths, so the tune fills the track exactly and the loop
    // point falls on a bar line; at 5.33 s one eighth is about 0.222 s.
    const double e = t.seconds() / 24.0;  // one eighth note
    const char* melody[24] = {"G5", "B5", "D6", "B5", "A5", "G5",   //
                              "E5", "G5", "C6", "G5", "E5", "C5",   //
                              "D5", "F#5", "A5", "D6", "C6", "A5",  //
                              "B5", "G5", "G5", "A5", "F#5", "D5"};
    for (int i = 0; i < 24; ++i) {
        // Lean on the first note of each group of three.
        const double accent = (i % 3 == 0) ? 0.8 : 0.6;
        // Each note is cut to 90% of an eighth so the jig stays crisp.
        t.add({i * e, e * 0.9, pitch(melody[i]), Voice::Accordion, accent});
    }
    const char* roots[4][2] = {{"G3", "D3"}, {"C3", "G3"}, {"D3", "A3"}, {"G3", "D3"}};
    const std::vector<std::vector<const char*>> chords = {{"G4", "B4", "D5"}, {"C4", "E4", "G4"}, {"D4", "F#4", "A4"}, {"G4", "B4", "D5"}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int half = 0; half < 2; ++half) {
            // Each half-bar of three eighths gets a root on its first eighth and chord tones on
            // its second and third; for example bar 2, half 1 starts at 15 eighths.
            const double at = (bar * 6 + half * 3) * e;
            t.add({at, e * 1.5, pitch(roots[bar][half]), Voice::Pluck, 0.75});
            for (const char* n : chords[bar]) {
                t.add({at + e, e * 0.5, pitch(n), Voice::Pluck, 0.22});
                t.add({at + 2 * e, e * 0.5, pitch(n), Voice::Pluck, 0.18});
            }
            t.drop(at, 0.12, 90, 55, 0.35, 0.04);  // a foot stamping on the floorboards
        }
    }
    // Each tambourine hit gets its own seed, 1700 + i, so no two hits sound alike.
    for (int i = 0; i < 24; ++i)
        t.noise(i * e, 0.04, i % 3 == 0 ? 0.12 : 0.07, 0.9, 1700 + i);  // tambourine
}

// Sounds 119 to 123 climb C, D, E, G, C, so successive chimes rise in pitch.
void scatterChime(Track& t, const char* note, const char* fifth)  // 119..123
{
    t.add({0.0, 0.1, pitch(note), Voice::Chime, 1.0});
    // A copy 0.3% sharp beats against the first; for C6 (about 1046.5 Hz) that is roughly 3 beats
    // per second.
    t.add({0.0, 0.1, pitch(note) * 1.003, Voice::Chime, 0.5});  // a shimmer of two bars beating
    t.add({0.06, 0.1, pitch(fifth), Voice::Bell, 0.35});
}

void click(Track& t)  // 124
{
    // A 4 ms noise tick, then two fast high glides that give the click its body.
    t.noise(0.0, 0.004, 0.8, 1.0, 124);
    t.drop(0.0, 0.02, 3200, 2600, 0.5, 0.003);
    t.drop(0.0, 0.04, 900, 600, 0.35, 0.006);
}

void noCredit(Track& t)  // 125, also a lost gamble
{
    // "Uh-oh": two low buzzes, the second lower.
    t.add({0.0, 0.2, 110, Voice::Buzz, 1.0});
    // The quieter copy, 1% sharp, beats at 1.1 Hz against the 110 Hz buzz; the pitches are written
    // in hertz, not as note names.
    t.add({0.0, 0.2, 110 * 1.01, Voice::Buzz, 0.5});
    t.add({0.26, 0.18, 92.5, Voice::Buzz, 1.0});
    t.add({0.26, 0.18, 92.5 * 1.01, Voice::Buzz, 0.5});
}

void fanfare(Track& t)  // 132: free spins started
{
    // Three short horn notes, each 0.11 s long on a 0.12 s step.
    run(t, 0.0, 0.12, {"G4", "C5", "E5"}, Voice::Brass, 1.0, 0.11);
    t.add({0.36, 0.32, pitch("G5"), Voice::Brass, 1.0});
    t.add({0.72, 0.11, pitch("E5"), Voice::Brass, 0.9});
    t.add({0.86, 1.4, pitch("G5"), Voice::Brass, 1.0});
    chord(t, 0.86, 1.6, {"C4", "E4", "G4", "C5"}, Voice::Brass, 0.3);
    // Eight timpani strokes 0.05 s apart, each quieter than the last, from gain 0.25 down to 0.25
    // × 0.3 = 0.075.
    for (int i = 0; i < 8; ++i)
        t.drop(0.86 + i * 0.05, 0.2, 75, 60, 0.25 * (1.0 - i / 10.0), 0.06);  // timpani roll
    // A final low drum stroke under the closing bell chord at 2.3 s.
    t.drop(2.3, 0.7, 80, 50, 0.45, 0.25);
    run(t, 1.0, 0.08, {"C6", "E6", "G6", "C7", "E7", "G6", "C7", "E7"}, Voice::Bell, 0.35);
    chord(t, 2.3, 0.7, {"C6", "E6", "G6", "C7"}, Voice::Bell, 0.4);
    t.coinShower(1.6, 2.8, 14, 0.2, 132);
}

// One row of the sound table: the number is the file name, the bits (8 or 16) and rate go to the
// WAV file, the seconds and looping flag size and shape the Track, and the function fills it.
struct Sound {
    int number;
    int bits;
    int rate;
    double seconds;
    bool looping;
    std::function<void(Track&)> make;
};

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output directory, is required; any other count exits with status
    // 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]);
    // The sounds subdirectory is created up front, so the WAV files and sounds.qrc can be written
    // beneath it.
    std::filesystem::create_directories(dir / "sounds");

    // The order of this table is the order of the entries in sounds.qrc.
    const std::vector<Sound> sounds = {
        {101, 8, 11025, 0.24, false, startUp},
        {102, 8, 11025, 0.55, false, win102},
        {103, 8, 11025, 0.71, false, win103},
        {104, 8, 11025, 0.71, false, win104},
        {106, 8, 11025, 1.76, false, win106},
        {107, 8, 11025, 1.95, false, win107},
        {108, 8, 11025, 1.95, false, win108},
        {109, 8, 11025, 2.36, false, win109},
        {110, 8, 11025, 2.41, false, win110},
        {111, 8, 11025, 2.93, false, win111},
        {112, 16, 11025, 1.62, false, win112},
        {113, 8, 11025, 4.92, false, win113},
        {114, 8, 11025, 7.71, false, win114},
        {115, 8, 44100, 14.50, false, jackpot},
        {116, 8, 44100, 0.28, false, reelStop},
        {117, 8, 44100, 5.33, true, freeSpinTune},
        {119, 16, 44100, 0.5, false, [](Track& t) { scatterChime(t, "C6", "G6"); }},
        {120, 16, 44100, 0.5, false, [](Track& t) { scatterChime(t, "D6", "A6"); }},
        {121, 16, 44100, 0.5, false, [](Track& t) { scatterChime(t, "E6", "B6"); }},
        {122, 16, 44100, 0.5, false, [](Track& t) { scatterChime(t, "G6", "D7"); }},
        {123, 16, 44100, 0.5, false, [](Track& t) { scatterChime(t, "C7", "G7"); }},
        {124, 16, 22050, 0.06, false, click},
        {125, 8, 11025, 0.51, false, noCredit},
        {132, 8, 11025, 3.02, false, fanfare},
    };

    // Paths in the qrc file are relative to the output directory, where the qrc file itself is
    // written.
    std::ofstream qrc(dir / "sounds.qrc");
    qrc << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const Sound& s : sounds) {
        Track track(s.seconds, s.rate, s.looping);
        // Each sound is rendered into a fresh track, so no two sounds share samples.
        s.make(track);
        const std::string name = "sounds/" + std::to_string(s.number) + ".wav";
        // finish() normalises and fades the mix before it is quantised; the first file that fails
        // to write stops the run with status 1.
        if (!writeWave((dir / name).string(), track.finish(), s.rate, s.bits)) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
        qrc << "    <file>" << name << "</file>\n";
    }
    qrc << "  </qresource>\n</RCC>\n";
    // The exit status is 0 only if every write to the qrc stream succeeded.
    return qrc.good() ? 0 : 1;
}
