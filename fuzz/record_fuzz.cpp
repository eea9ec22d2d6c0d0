// Fuzzes the record-file reader and writer: any bytes in Marvolek.ini read back as a record in
// 0..999, and a write keeps every byte beyond the 62nd. The target works in a scratch folder of
// its own, so give it corpus folders by absolute path.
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
  WriteRecordFile(record);
  std::ifstream in(clRecordFileName, std::ios::binary);
  std::vector<uint8_t> after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (after.size() != std::max<size_t>(size, 62)) abort();
  if (size > 62 && std::memcmp(after.data() + 62, data + 62, size - 62) != 0) abort();
  if (ReadRecordFile() != record) abort();
  return 0;
}
