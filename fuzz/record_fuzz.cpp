// Fuzzes the record-file reader and writer: any bytes in Marvolek.ini read back as a record in
// 0..999; a write of a higher record keeps every byte beyond the 62nd, and leaves a file that does
// not hold the record layout (a word of its first 31 above 999) exactly as it was. The target works
// in a scratch folder of its own, so give it corpus folders by absolute path.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {
void EnterScratchFolder() {
  static bool done = [] {
    char dir[] = "/tmp/marvolek_record_fuzz.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) abort();
    return true;
  }();
  (void)done;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchFolder();
  platform::headless::Reset();
  {
    std::ofstream out(clRecordFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  uint16_t record = ReadRecordFile();
  if (record > 999) abort();
  // Only a higher record is written; 1000 is above anything the file can hold and reads as 0.
  const uint16_t higher = uint16_t(record + 1);
  if (WriteRecordFile(higher) != higher) abort();
  std::ifstream in(clRecordFileName, std::ios::binary);
  std::vector<uint8_t> after((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  bool layout = true;
  for (size_t i = 0; i < 31 && 2 * i + 1 < size; ++i) {
    if ((data[2 * i] | data[2 * i + 1] << 8) > 999) layout = false;
  }
  if (!layout) {
    if (after.size() != size || std::memcmp(after.data(), data, size) != 0) abort();
    if (ReadRecordFile() != record) abort();
    return 0;
  }
  if (after.size() != std::max<size_t>(size, 62)) abort();
  if (size > 62 && std::memcmp(after.data() + 62, data + 62, size - 62) != 0) abort();
  if (ReadRecordFile() != (higher > 999 ? 0 : higher)) abort();
  return 0;
}
