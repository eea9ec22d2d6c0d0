// marvolek-sim: the headless runner.
#include "tools/sim/Sim.h"

int main(int argc, char** argv) { return sim::RunSim(argc, argv); }
