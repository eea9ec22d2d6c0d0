// What the page shows for a kill's frame whose atlas has not arrived yet (the kills come after the
// first floor has started): the standing pose of the same character facing the same way, so a
// kill that starts early shows Ruvo and the banker standing rather than nothing.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// The name of the picture that stands in for `name` while its atlas is on its way: "ruvo_stay_up"
// for "ruvo_kill3_up_12", "bankir_stay_down" for "banker_die7_down_0"; empty for any other.
std::string StandInFor(std::string_view name);

}  // namespace platform::web
