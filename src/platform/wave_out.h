// Writes the game's mixed sound to a WAVE file as it is made: 16-bit mono
// PCM at the mixer's rate. Keeps the figures a listening test asks about:
// the loudest sample and how many reached full scale.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tumbrix {

struct WaveOutFigures {
    uint64_t samples = 0;
    uint64_t fullScale = 0;  // samples at -32768 or 32767 after rounding
    int peak = 0;            // largest magnitude, 0..32768
};

class WaveOut {
  public:
    // An empty path keeps only the figures; throws std::runtime_error when the
    // file cannot be created.
    WaveOut(const std::string& path, int rate);
    ~WaveOut();
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    // Samples in -1..1; anything beyond is stored at full scale, and counted.
    void append(const float* samples, size_t count);
    // Fills in the header's sizes; appending afterwards is an error.
    void close();
    const WaveOutFigures& figures() const { return figures_; }

  private:
    void writeHeader();

    std::FILE* file_ = nullptr;
    int rate_;
    WaveOutFigures figures_;
};

}  // namespace tumbrix
