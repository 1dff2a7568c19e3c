#pragma once

#include <cstdint>
#include <vector>

namespace pl {
class PLCatShowItem;
class PLHomePageScene;
}  // namespace pl

namespace support {
class GameFixture;
}  // namespace support

// Setting up and reading the garden of the home page in tests.
namespace homegarden {

// The first-run presents and guide are behind us, so that taps reach the garden.
void markHomePageSeen();
// Runs a new home page on the fixture, one frame on stage.
pl::PLHomePageScene& runHomePage(support::GameFixture& game);
// Cat `pid` visiting since `start` for `stay` seconds, standing at `posid`.
void putCatVisiting(int pid, std::int32_t start, int stay, int posid);
// The last arrival pass stored at `stamp`: no cats arrive until the wait after it is over.
void setLastArrivalPass(std::int32_t stamp);
// The cats drawn now, in drawing order.
std::vector<pl::PLCatShowItem*> catItems(pl::PLHomePageScene& home);
// The pids whose visiting key is true, in catalogue order.
std::vector<int> visitingPids();

}  // namespace homegarden
