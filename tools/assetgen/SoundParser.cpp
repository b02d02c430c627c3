/*
 * Turns the JSON tree of a sound file into SoundDef values, checking keys and ranges on the way so
 * that synthesis can use the numbers as they are. parseSounds walks the named sounds and reads the
 * duration and seed first, because parseLayer needs both for its defaults and limits. A problem
 * goes to fail on the node concerned, which ends the parse, so no partial list is returned.
 */
#include "SoundParser.h"

#include <memory>

#include "ArtParser.h"
#include "JsonNode.h"

namespace assetgen {
namespace {

constexpr double kMaxSeconds = 10;
constexpr double kMaxHz = 20000;

const char* const kVowels[] = {"a", "e", "i", "o", "u"};

// Relies on fail not returning, since no value is returned after it.
std::string readVowel(const JsonNode& n) {
    for (const char* v : kVowels)
        if (n.string() == v) return v;
    n.fail("vowel is one of a, e, i, o, u");
}

// A cut-off or a sweep: 800, or [800, 200] from start to end.
void readSweep(const JsonNode& n, double& from, double& to) {
    if (n.isArray()) {
        // The lower bound of 1 Hz keeps 0 free for its special meanings, a filter that is off or
        // white noise; a description gets those by leaving the key out.
        if (n.size() != 2) n.fail("expected a frequency or [from, to]");
        from = n.at(size_t{0}).number(1, kMaxHz);
        to = n.at(size_t{1}).number(1, kMaxHz);
    } else {
        from = to = n.number(1, kMaxHz);
    }
}

// `duration` limits where the layer may start and supplies its default length; `seed` is used when
// the layer names none of its own.
SoundLayer parseLayer(const JsonNode& n, double duration, uint32_t seed) {
    n.allowOnly({"wave", "freq", "sweep", "duty", "start", "length", "gain", "env", "lowpass", "highpass", "vibrato",
                 "tremolo", "vowel", "formantShift", "drive", "repeat", "seed", "note"});
    SoundLayer l;
    const std::string& wave = n.at("wave").string();
    if (wave == "sine") l.wave = SoundLayer::Wave::Sine;
    else if (wave == "square") l.wave = SoundLayer::Wave::Square;
    else if (wave == "saw") l.wave = SoundLayer::Wave::Saw;
    else if (wave == "triangle") l.wave = SoundLayer::Wave::Triangle;
    else if (wave == "noise") l.wave = SoundLayer::Wave::Noise;
    else n.at("wave").fail("wave is sine, square, saw, triangle or noise");
    if (auto f = n.find("freq")) {
        readSweep(*f, l.freq, l.freqEnd);
    } else if (l.wave == SoundLayer::Wave::Noise) {
        // A rate of 0 makes the synthesizer draw a new noise value for each sample. The other
        // waves have no meaningful default pitch, so they must state one.
        l.freq = l.freqEnd = 0;
    } else {
        n.fail("a " + wave + " layer needs \"freq\"");
    }
    std::string sweep = n.string("sweep", "exp");
    if (sweep == "linear") l.expSweep = false;
    else if (sweep != "exp") n.at("sweep").fail("sweep is \"exp\" or \"linear\"");
    // Kept off 0 and 1, where the square wave would be a constant level instead of a tone.
    l.duty = n.number("duty", 0.5, 0.01, 0.99);
    l.start = n.number("start", 0, 0, duration);
    // Resolves the -1 default of SoundLayer: a layer starting at 0.2 in a 0.5 s sound gets 0.3 s.
    // A longer length is accepted; synthesis cuts it at the end of the sound, while sweeps and
    // envelope still follow the stated length.
    l.length = n.number("length", duration - l.start, 0.001, kMaxSeconds);
    l.gain = n.number("gain", 1, 0, 4);
    if (auto e = n.find("env")) {
        e->allowOnly({"attack", "decay", "sustain", "release"});
        l.env.attack = e->number("attack", l.env.attack, 0, kMaxSeconds);
        l.env.decay = e->number("decay", l.env.decay, 0, kMaxSeconds);
        l.env.sustain = e->number("sustain", l.env.sustain, 0, 1);
        l.env.release = e->number("release", l.env.release, 0, kMaxSeconds);
    }
    if (auto f = n.find("lowpass")) readSweep(*f, l.lowpass, l.lowpassEnd);
    if (auto f = n.find("highpass")) readSweep(*f, l.highpass, l.highpassEnd);
    if (auto v = n.find("vibrato")) {
        v->allowOnly({"rate", "depth"});
        l.vibratoRate = v->at("rate").number(0, 100);
        l.vibratoDepth = v->at("depth").number(0, 24);
    }
    if (auto v = n.find("tremolo")) {
        v->allowOnly({"rate", "depth"});
        l.tremoloRate = v->at("rate").number(0, 200);
        l.tremoloDepth = v->at("depth").number(0, 1);
    }
    if (auto v = n.find("vowel")) {
        if (v->isArray()) {
            if (v->size() != 2) v->fail("expected a vowel or [from, to]");
            l.vowel = readVowel(v->at(size_t{0}));
            l.vowelEnd = readVowel(v->at(size_t{1}));
        } else {
            // A single vowel fills both ends, so the glide between them stands still.
            l.vowel = l.vowelEnd = readVowel(*v);
        }
    }
    l.formantShift = n.number("formantShift", 1, 0.5, 2);
    l.drive = n.number("drive", 0, 0, 50);
    if (auto r = n.find("repeat")) {
        r->allowOnly({"count", "interval", "decay", "pitch"});
        l.repeatCount = r->at("count").integer(1, 64);
        l.repeatInterval = r->at("interval").number(0, kMaxSeconds);
        l.repeatDecay = r->number("decay", 1, 0, 1);
        l.repeatPitch = r->number("pitch", 0, -24, 24);
    }
    l.seed = n.has("seed") ? uint32_t(n.at("seed").integer(0, 1 << 30)) : seed;
    return l;
}

}  // namespace

std::vector<SoundDef> parseSounds(const std::string& file, const nlohmann::json& root) {
    auto fileName = std::make_shared<const std::string>(file);
    JsonNode top(fileName, &root, "");
    top.allowOnly({"sounds", "note"});
    JsonNode sounds = top.at("sounds");
    std::vector<SoundDef> out;
    for (const std::string& name : sounds.keys()) {
        JsonNode n = sounds.at(name);
        if (!isValidAssetName(name, true)) n.fail("bad sound name \"" + name + "\" (letters, digits, ' ', '_', '-')");
        n.allowOnly({"duration", "peak", "seed", "layers", "note"});
        SoundDef s;
        s.name = name;
        s.file = file;
        s.jsonPath = n.path();
        // The 0.01 s minimum comes to 441 samples, so a parsed sound has something to render.
        s.duration = n.at("duration").number(0.01, kMaxSeconds);
        s.peak = n.number("peak", 0.85, 0.05, 1);
        uint32_t seed = n.has("seed") ? uint32_t(n.at("seed").integer(0, 1 << 30)) : 1;
        JsonNode layers = n.at("layers");
        if (!layers.isArray() || layers.size() == 0) layers.fail("a sound needs at least one layer");
        // Spacing the seeds gives noise layers different sequences: from seed 1 they get 1, 7920,
        // 15839. Inserting a layer shifts the default seeds, and so the noise, of those after it.
        for (size_t i = 0; i < layers.size(); ++i)
            s.layers.push_back(parseLayer(layers.at(i), s.duration, seed + uint32_t(i) * 7919u));
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace assetgen
