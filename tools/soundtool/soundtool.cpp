// Small helpers of the sound pipeline that the Debian tools do not cover.
//
//   soundtool wrap-mp3 IN.mp3 OUT.wav
//       Wraps lame's MPEG Layer-3 frames, untouched, into a WAVE file with
//       format tag 0x55: a fmt chunk with the MPEG Layer-3 extension, a fact
//       chunk holding the decoded length (from lame's Info frame) and the
//       frames as the data chunk.
//
//   soundtool midi-length IN.mid
//       Prints the playing time of a standard MIDI file in microseconds: the
//       latest end of track, following the tempo map.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::optional<Bytes> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool save(const char* path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "soundtool: %s\n", why.c_str());
    return 1;
}

uint32_t be(const Bytes& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | b[at + size_t(i)];
    return v;
}

void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void tag(Bytes& b, const char* fourcc) {
    b.insert(b.end(), fourcc, fourcc + 4);
}

// --- MPEG Layer-3 -----------------------------------------------------------

struct FrameHeader {
    bool mpeg1;
    bool mono;
    int bitrate;   // bits per second
    int rate;      // samples per second
    int length;    // bytes, header included
    int samples;   // per frame
    int sideInfo;  // bytes after the 4-byte header
};

std::optional<FrameHeader> frameAt(const Bytes& b, size_t at) {
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE6) != 0xE2) return std::nullopt;
    static const int kRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    static const int kBitrates1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                       112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitrates2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                       64, 80, 96, 112, 128, 144, 160, 0};
    const int version = (b[at + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int bitrateIndex = b[at + 2] >> 4, rateIndex = (b[at + 2] >> 2) & 3;
    if (version == 1 || rateIndex == 3) return std::nullopt;
    FrameHeader h;
    h.mpeg1 = version == 3;
    h.mono = (b[at + 3] >> 6) == 3;
    h.bitrate = (h.mpeg1 ? kBitrates1 : kBitrates2)[bitrateIndex] * 1000;
    h.rate = kRates[version][rateIndex];
    if (h.bitrate == 0) return std::nullopt;
    h.samples = h.mpeg1 ? 1152 : 576;
    h.length = h.samples / 8 * h.bitrate / h.rate + ((b[at + 2] >> 1) & 1);
    h.sideInfo = h.mpeg1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    return h;
}

// What lame's Info (or Xing) frame says: the count of audio frames after it,
// and the encoder's delay and padding in samples.
struct InfoFrame {
    uint32_t frames = 0;
    int delay = 0, padding = 0;
};

std::optional<InfoFrame> infoFrame(const Bytes& b, const FrameHeader& h) {
    size_t at = 4 + size_t(h.sideInfo);
    if (at + 8 > b.size() ||
        (std::memcmp(&b[at], "Info", 4) != 0 && std::memcmp(&b[at], "Xing", 4) != 0))
        return std::nullopt;
    const uint32_t flags = be(b, at + 4, 4);
    at += 8;
    InfoFrame info;
    if (!(flags & 1)) return std::nullopt;  // no frame count
    info.frames = be(b, at, 4);
    at += 4;
    if (flags & 2) at += 4;    // byte count
    if (flags & 4) at += 100;  // seek table
    if (flags & 8) at += 4;    // quality
    // lame's extension: 9 bytes of version, then revision, lowpass, replay
    // gain (8), flags, bitrate, and the 12-bit delay and padding.
    const size_t delays = at + 21;
    if (delays + 3 > b.size() || std::memcmp(&b[at], "LAME", 4) != 0) return std::nullopt;
    const uint32_t both = be(b, delays, 3);
    info.delay = int(both >> 12);
    info.padding = int(both & 0xFFF);
    return info;
}

int wrapMp3(const char* inPath, const char* outPath) {
    const auto mp3 = load(inPath);
    if (!mp3) return fail(std::string("cannot read ") + inPath);
    const auto first = frameAt(*mp3, 0);
    if (!first || !first->mono) return fail("expected mono MPEG audio frames from the first byte");
    const auto info = infoFrame(*mp3, *first);
    if (!info) return fail("no lame Info frame: the decoded length is unknown");

    // Every byte must belong to a frame of the same kind as the first.
    uint32_t frames = 0;
    for (size_t at = 0; at < mp3->size(); ++frames) {
        const auto h = frameAt(*mp3, at);
        if (!h || h->rate != first->rate || h->bitrate != first->bitrate || !h->mono)
            return fail("stray bytes or a changing format at offset " + std::to_string(at));
        at += size_t(h->length);
    }
    if (frames != info->frames + 1) return fail("the Info frame's frame count does not match");
    const int64_t samples = int64_t(info->frames) * first->samples - info->delay - info->padding;
    if (samples <= 0) return fail("the Info frame gives no samples");

    Bytes w;
    tag(w, "RIFF");
    put32(w, 0);  // filled in below
    tag(w, "WAVE");
    tag(w, "fmt ");
    put32(w, 30);
    put16(w, 0x55);  // MPEG Layer-3
    put16(w, 1);     // channels
    put32(w, uint32_t(first->rate));
    put32(w, uint32_t(first->bitrate / 8));
    put16(w, 1);   // block align
    put16(w, 0);   // bits per sample
    put16(w, 12);  // size of the extension
    put16(w, 1);   // MPEGLAYER3_ID_MPEG
    put32(w, 0);   // padding as ISO frames do it
    put16(w, uint16_t(first->samples / 8 * first->bitrate / first->rate));  // block size
    put16(w, 1);                                                            // frames per block
    put16(w, uint16_t(info->delay));                                        // codec delay
    tag(w, "fact");
    put32(w, 4);
    put32(w, uint32_t(samples));
    tag(w, "data");
    put32(w, uint32_t(mp3->size()));
    w.insert(w.end(), mp3->begin(), mp3->end());
    if (mp3->size() & 1) w.push_back(0);
    const uint32_t riff = uint32_t(w.size() - 8);
    for (size_t i = 0; i < 4; ++i) w[4 + i] = uint8_t(riff >> (8 * i));
    return save(outPath, w) ? 0 : fail(std::string("cannot write ") + outPath);
}

// --- MIDI -------------------------------------------------------------------

struct Reader {
    const Bytes& b;
    size_t at;
    bool ok = true;
    uint8_t byte() {
        if (at >= b.size()) return ok = false, 0;
        return b[at++];
    }
    uint32_t number() {  // variable-length quantity
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t c = byte();
            v = v << 7 | (c & 0x7F);
            if (!(c & 0x80)) break;
        }
        return v;
    }
};

// Reads one track: its tempo changes (tick -> microseconds per quarter) and
// the tick of its end.
bool readTrack(const Bytes& b, size_t start, size_t end, std::map<uint64_t, uint32_t>& tempos,
               uint64_t& lastTick) {
    Reader r{b, start};
    uint64_t tick = 0;
    uint8_t status = 0;
    while (r.ok && r.at < end) {
        tick += r.number();
        uint8_t c = r.byte();
        if (c == 0xFF) {
            const uint8_t type = r.byte();
            const uint32_t len = r.number();
            if (type == 0x51 && len == 3) tempos[tick] = be(b, r.at, 3);
            r.at += len;
            if (type == 0x2F) break;
            continue;
        }
        if (c == 0xF0 || c == 0xF7) {
            r.at += r.number();
            continue;
        }
        if (c & 0x80) {  // else running status: c was the first data byte
            status = c;
            r.byte();
        }
        if (!status) return false;
        const int kind = status >> 4;
        if (kind != 0xC && kind != 0xD) r.byte();  // the second data byte
    }
    lastTick = std::max(lastTick, tick);
    return r.ok;
}

int midiLength(const char* path) {
    const auto mid = load(path);
    if (!mid || mid->size() < 14 || std::memcmp(mid->data(), "MThd", 4) != 0)
        return fail(std::string("not a MIDI file: ") + path);
    const uint32_t division = be(*mid, 12, 2);
    if (division & 0x8000) return fail("SMPTE time division is not supported");
    std::map<uint64_t, uint32_t> tempos{{0, 500000}};
    uint64_t lastTick = 0;
    for (size_t at = 8 + be(*mid, 4, 4); at + 8 <= mid->size();) {
        const size_t len = be(*mid, at + 4, 4);
        if (std::memcmp(&(*mid)[at], "MTrk", 4) == 0 &&
            !readTrack(*mid, at + 8, std::min(mid->size(), at + 8 + len), tempos, lastTick))
            return fail("damaged track");
        at += 8 + len;
    }
    // Microseconds, summed over the stretches of constant tempo.
    long double micros = 0;
    for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
        const auto next = std::next(it);
        const uint64_t until = next == tempos.end() ? lastTick : std::min(next->first, lastTick);
        micros += (long double)(until - it->first) * it->second / division;
    }
    std::printf("%.0Lf\n", micros);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "wrap-mp3" && argc == 4) return wrapMp3(argv[2], argv[3]);
    if (command == "midi-length" && argc == 3) return midiLength(argv[2]);
    std::fprintf(stderr, "usage: soundtool wrap-mp3 IN.mp3 OUT.wav | midi-length IN.mid\n");
    return 2;
}
