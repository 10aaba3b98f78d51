/*
 * Turns a mono RIFF WAVE file into 16-bit samples. The chunk walk checks the container and
 * collects the format fields and a view of the sample data; the format tag then picks plain PCM
 * conversion or MPEG Layer-3 decoding through mpg123. A step that fails stores its reason through
 * the optional error pointer, and the caller gets no buffer.
 */
#include "platform/decode.h"

#include <mpg123.h>

#include <cstring>
#include <memory>

#include "platform/bytes.h"

namespace tumbrix {

namespace {

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// data is a view into the caller's bytes, so it is valid only as long as they are.
struct WaveChunks {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::span<const uint8_t> data;
};

bool readChunks(std::span<const uint8_t> b, WaveChunks& w, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, while
        // adding body and size could overflow where size_t has 32 bits.
        if (size > b.size() - body) return fail(error, "chunk runs past the end");
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = le32(b, body + 4);
            w.bits = le16(b, body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            w.data = b.subspan(body, size);
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte that its
        // size does not count.
        at = body + size + (size & 1);
    }
    if (!haveFormat || w.data.empty()) return fail(error, "no fmt or data chunk");
    if (w.channels != 1) return fail(error, "not mono");
    return true;
}

std::optional<SampleBuffer> decodePcm(const WaveChunks& w, std::string* error) {
    SampleBuffer out;
    out.rate = int(w.rate);
    if (w.bits == 8) {
        out.samples.reserve(w.data.size());
        // 8-bit PCM is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (uint8_t s : w.data) out.samples.push_back(int16_t((int(s) - 128) * 256));
    } else if (w.bits == 16) {
        for (size_t i = 0; i + 1 < w.data.size(); i += 2)
            out.samples.push_back(int16_t(le16(w.data, i)));
    } else {
        fail(error, "PCM is neither 8 nor 16 bits");
        return std::nullopt;
    }
    return out;
}

std::optional<SampleBuffer> decodeMp3(const WaveChunks& w, std::string* error) {
    struct Close {
        void operator()(mpg123_handle* h) const {
            mpg123_close(h);
            mpg123_delete(h);
        }
    };
    std::unique_ptr<mpg123_handle, Close> h(mpg123_new(nullptr, nullptr));
    if (!h) {
        fail(error, "the MPEG decoder did not start");
        return std::nullopt;
    }
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    mpg123_param(h.get(), MPG123_FORCE_RATE, long(w.rate), 0.0);
    // Clearing the accepted formats and then adding one leaves mono 16-bit at the stored rate as
    // the only output, which the byte pairing below relies on.
    mpg123_format_none(h.get());
    mpg123_format(h.get(), long(w.rate), MPG123_MONO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(h.get());
    mpg123_feed(h.get(), w.data.data(), w.data.size());
    SampleBuffer out;
    out.rate = int(w.rate);
    unsigned char buffer[16384];
    for (;;) {
        size_t got = 0;
        const int rc = mpg123_read(h.get(), buffer, sizeof buffer, &got);
        for (size_t i = 0; i + 1 < got; i += 2)
            out.samples.push_back(int16_t(buffer[i] | buffer[i + 1] << 8));
        // This code announces the output format and is no error, so reading goes on. Running out
        // of fed data returns a different code and ends the loop.
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) break;
    }
    if (out.samples.empty()) {
        fail(error, "the MPEG Layer-3 data decoded to nothing");
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<SampleBuffer> decodeWave(std::span<const uint8_t> bytes, std::string* error) {
    WaveChunks w;
    if (!readChunks(bytes, w, error)) return std::nullopt;
    if (w.format == 1) return decodePcm(w, error);
    if (w.format == 0x55) return decodeMp3(w, error);
    fail(error, "unknown WAVE format tag");
    return std::nullopt;
}

}  // namespace tumbrix
