#pragma once

namespace pl {

// The game never draws up to 1: every draw stops short of it at this bound, so that a draw
// scaled by a count or a weight total never reaches the count or the total itself.
inline constexpr double kDrawCeiling = 0.9999;

// u(a, b): uniform in [a, b) from the engine's shared random source. Draws that should stop
// short of 1 pass kDrawCeiling as b.
double uniform(double a, double b);
// Uniform in [0, 1).
double uniform01();
// A draw u in [0, 1) brought short of 1: u × kDrawCeiling.
double shortOfOne(double u);
// u(0, kDrawCeiling): a fresh draw of the shared source, short of 1.
double drawShortOfOne();

}  // namespace pl
