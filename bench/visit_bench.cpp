// visit_pass: one leave and arrival pass of the home page's cat level view with six cats
// visiting, the store's file on the disk, against the same pass with the store's file on tmpfs
// (/dev/shm). The tmpfs store runs the very same SQLite work, with every sync a no-op, so the
// ratio is what durable writes cost the pass. The store's own in-memory fallback was not chosen
// as the baseline: it is only reached when the data folder is unusable, which also moves the
// event log and analytics off the disk and so changes more than the store.
//
// Every pass is the heavy one: the clock has moved past every stay and the arrival wait, so the
// six cats leave and new ones arrive, drawn and placed. Both sides use the same random seed.
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/home/PLCatLevelView.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopShare.h"
#include "support/HeadlessEngine.h"

#include "BenchTimer.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr int kPassesPerRound = 40;
constexpr std::int64_t kClockEpoch = 1'767'225'600;
constexpr std::int64_t kPastEveryWait = 1300;  // longer than any stay and the arrival wait
constexpr float kGardenAspect = 1.945f;        // as the home page lays the garden out

// Two gifts and food set out: the three cats of an empty garden and one more for each.
void setOutEverything(platform::SettingsStore& settings) {
    settings.setInt(pl::keys::giftInSlot(1), 1);
    settings.setInt(pl::keys::giftInSlot(2), 2);
    settings.setInt(pl::keys::kFoodShown, 1);
    settings.setBool(pl::keys::kFirstGiftRefresh, true);
}

// The median microseconds of one pass, over the passes of one round on a fresh data folder.
double passesIn(const std::filesystem::path& dataDir, const std::filesystem::path& assetRoot) {
    platform::Services services(bench::freshServices(dataDir, kClockEpoch),
                                std::make_unique<platform::DesktopShare>());
    std::vector<double> times;
    {
        support::HeadlessEngine::Options engineOptions;
        engineOptions.assetRoot = assetRoot;
        support::HeadlessEngine engine(engineOptions);
        engine.director().setContentScaleFactor(2048.0f / 480.0f);
        engine.director().random().seed(7);
        auto scene = engine.runScene();

        setOutEverything(services.settings());
        const pl::VisibleArea area = pl::VisibleArea::current();
        auto view = pl::PLCatLevelView::create();
        if (!view->initLevelView("1", {area.ox, area.oy, area.w, kGardenAspect * area.w})) {
            std::fprintf(stderr, "visit_bench: the cat level view could not be made\n");
            std::exit(1);
        }
        pl::PLCatLevelView* levelView = view.get();
        scene->addChild(std::move(view));
        engine.step();

        for (int pass = 0; pass < kPassesPerRound; ++pass) {
            // Food is eaten by an arrival: set it out again, outside the timing.
            setOutEverything(services.settings());
            services.clock().advance(kPastEveryWait);
            const double start = bench::now();
            levelView->onUpdateUIAction(pl::PLCatLevelView::kPassInterval);
            times.push_back((bench::now() - start) * 1e6);
        }
    }
    return bench::median(times);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: visit_bench ASSET_ROOT DISK_DIR TMPFS_DIR\n");
        return 2;
    }
    const std::filesystem::path assetRoot = argv[1];
    const std::filesystem::path diskDir = argv[2];
    const std::filesystem::path tmpfsDir = argv[3];
    std::vector<double> disk;
    std::vector<double> memory;
    for (int round = 0; round < kRounds; ++round) {
        disk.push_back(passesIn(diskDir, assetRoot));
        memory.push_back(passesIn(tmpfsDir, assetRoot));
    }
    std::filesystem::remove_all(diskDir);
    std::filesystem::remove_all(tmpfsDir);
    bench::report("visit_pass", bench::median(disk), bench::median(memory), "us");
    return 0;
}
