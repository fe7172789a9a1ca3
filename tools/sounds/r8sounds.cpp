// Writes the interface sounds of the utility: 01.wav .. 04.wav and tune.wav (the background
// tune, encoded to 00.mp3 afterwards; see README). Pure synthesis, so the output is the same
// on every run: soft bell-like tones with short attacks and exponential decays.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

struct Note {
    double start;      // seconds
    double length;     // seconds until the note has faded
    double freq;       // Hz
    double gain;       // peak amplitude
    double decay;      // 1/s: how fast the note fades (0: held, with a soft release)
    double brightness; // weight of the upper partials
};

double midi(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<double> render(const std::vector<Note>& notes, double seconds, int rate)
{
    std::vector<double> out(std::size_t(seconds * rate), 0.0);
    for (const Note& n : notes) {
        const std::size_t first = std::size_t(n.start * rate);
        const std::size_t count = std::size_t(n.length * rate);
        const double attack = n.decay > 0 ? 0.004 : 0.35;
        const double release = n.decay > 0 ? 0.02 : 0.6;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = double(i) / rate;
            double env = std::min(1.0, t / attack);
            env *= n.decay > 0 ? std::exp(-n.decay * t) : 1.0;
            env *= std::min(1.0, (n.length - t) / release);
            const double w = 2 * pi * n.freq * t;
            const double partials = std::sin(w) +
                                    n.brightness * 0.5 * std::sin(2 * w) * std::exp(-3 * t) +
                                    n.brightness * 0.25 * std::sin(3 * w) * std::exp(-6 * t);
            out[first + i] += n.gain * env * partials;
        }
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<double>& samples, int rate)
{
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (double s : samples) {
        const auto v = std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        u16(std::uint16_t(v));
    }
    return bool(f);
}

// The start-up chime: a rising major arpeggio that rings out.
std::vector<Note> startup()
{
    std::vector<Note> n;
    const int chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        n.push_back({0.09 * i, 1.1 - 0.09 * i, midi(chord[i]), 0.22, 3.5, 0.8});
    return n;
}

// Page switch: two quick soft notes, a fourth apart.
std::vector<Note> pageSwitch()
{
    return {{0.0, 0.16, midi(79), 0.25, 18, 0.5}, {0.06, 0.16, midi(84), 0.25, 18, 0.5}};
}

// The logo: one clear bell with a fifth above it.
std::vector<Note> logo()
{
    return {{0.0, 0.7, midi(81), 0.35, 5, 1.0}, {0.0, 0.7, midi(88), 0.12, 7, 0.5}};
}

// Button click: a very short, high tick.
std::vector<Note> click()
{
    return {{0.0, 0.045, 2200, 0.35, 90, 0.3}, {0.0, 0.045, 1100, 0.15, 70, 0.0}};
}

// The background tune: a quiet pad over Am - F - C - G with a slow bell melody; it starts
// and ends softly so that it loops without a click.
std::vector<Note> tune()
{
    std::vector<Note> n;
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 55, 64}, {55, 59, 62}};
    const double bar = 2.4;
    for (int c = 0; c < 4; ++c) {
        for (int note : chords[c])
            n.push_back({c * bar, bar + 0.3, midi(note), 0.07, 0, 0.2});
        n.push_back({c * bar, bar + 0.3, midi(chords[c][0] - 12), 0.08, 0, 0.0});
    }
    const int melody[] = {76, 72, 74, 72, 69, 72, 71, 67};
    for (int i = 0; i < 8; ++i)
        n.push_back({0.3 + i * bar / 2, 1.4, midi(melody[i]), 0.09, 2.2, 0.7});
    return n;
}

void fadeEnds(std::vector<double>& s, int rate, double seconds)
{
    const std::size_t k = std::min(s.size() / 2, std::size_t(seconds * rate));
    for (std::size_t i = 0; i < k; ++i) {
        const double g = double(i) / double(k);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    constexpr int rate = 22050;
    struct Sound {
        const char* file;
        std::vector<Note> notes;
        double seconds;
        double fade;
    };
    const Sound sounds[] = {{"01.wav", startup(), 1.4, 0.004},
                            {"02.wav", pageSwitch(), 0.24, 0.004},
                            {"03.wav", logo(), 0.75, 0.004},
                            {"04.wav", click(), 0.05, 0.002},
                            {"tune.wav", tune(), 4 * 2.4, 0.4}};
    for (const Sound& s : sounds) {
        std::vector<double> samples = render(s.notes, s.seconds, rate);
        fadeEnds(samples, rate, s.fade);
        if (!writeWav(dir + "/" + s.file, samples, rate)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), s.file);
            return 1;
        }
    }
    return 0;
}
