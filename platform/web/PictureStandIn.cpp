#include "platform/web/PictureStandIn.h"

namespace platform::web {
namespace {

// Whether `s` starts with `prefix` followed by a number and '_'; `s` is left after the '_'.
bool TakeNumbered(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  size_t i = prefix.size();
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == prefix.size() || i == s.size() || s[i] != '_') return false;
  s.remove_prefix(i + 1);
  return true;
}

// The direction at the start of `s` ("up_12" -> "up") when a frame number follows it.
std::string_view Direction(std::string_view s) {
  for (std::string_view way : {"up", "down", "left", "right"}) {
    if (s.starts_with(way) && s.size() > way.size() + 1 && s[way.size()] == '_') return way;
  }
  return {};
}

}  // namespace

std::string StandInFor(std::string_view name) {
  std::string_view rest = name;
  const char* standing = nullptr;
  if (TakeNumbered(rest, "ruvo_kill")) {
    standing = "ruvo_stay_";
  } else if (TakeNumbered(rest, "banker_die")) {
    standing = "bankir_stay_";
  } else {
    return {};
  }
  const std::string_view way = Direction(rest);
  return way.empty() ? std::string() : standing + std::string(way);
}

}  // namespace platform::web
