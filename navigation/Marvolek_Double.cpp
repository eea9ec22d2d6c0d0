// Placeholder bodies until the multi-kill message is written.
#include "navigation/Marvolek_Double.h"

MyClassDouble::MyClassDouble() {}
void MyClassDouble::StartDouble(int32_t) {}
void MyClassDouble::EraseDouble() {}
void MyClassDouble::AdvanceDouble() {}
void MyClassDouble::DrawDouble() {}
