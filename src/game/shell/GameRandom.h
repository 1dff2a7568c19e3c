#pragma once

namespace pl {

// u(a, b): uniform in [a, b) from the engine's shared random source. The game never draws up
// to 1: callers pass the upper bounds 0.9999 the rules give.
double uniform(double a, double b);
// Uniform in [0, 1).
double uniform01();

}  // namespace pl
