#pragma once
// A WAVE image in memory, as the sound resources are: a chunk of no interest,
// the format and the samples.

#include <cstdint>
#include <string>
#include <vector>

namespace qttest {

inline std::vector<uint8_t> wave(int channels, int rate, int bits, const std::vector<uint8_t>& samples, int tag = 1) {
  std::string out;
  auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
  };
  out += "RIFF";
  put(0, 4);
  out += "WAVE";
  out += "LIST";  // odd-sized: padded to even
  put(3, 4);
  out += std::string("abc\0", 4);
  out += "fmt ";
  put(16, 4);
  put(static_cast<uint32_t>(tag), 2);
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
  put(static_cast<uint32_t>(channels * bits / 8), 2);
  put(static_cast<uint32_t>(bits), 2);
  out += "data";
  put(static_cast<uint32_t>(samples.size()), 4);
  out.append(reinterpret_cast<const char*>(samples.data()), samples.size());
  return std::vector<uint8_t>(out.begin(), out.end());
}

}  // namespace qttest
