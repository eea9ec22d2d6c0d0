// marvolek-sim: the real game on the headless back end, driven by a script, traced as JSON Lines.
#pragma once

namespace sim {

// Runs the runner with its command line; returns the exit status (0 normal, 2 bad options or
// script, 1 internal error).
int RunSim(int argc, const char* const* argv);

}  // namespace sim
