#include "platform/SettingsStore.h"
#include "platform/SyncWatchingVfs.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class SyncWatchingVfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds this, so TearDown has to uninstall it before the fixture goes away.
        ASSERT_TRUE(SyncWatchingVfs::install([this] { ++syncs; }));
    }
    void TearDown() override { SyncWatchingVfs::uninstall(); }

    support::TemporaryFolder dir;
    int syncs = 0;
};

TEST_F(SyncWatchingVfsTest, HearsEachWriteOfTheSettingsStoreReachTheDisk) {
    auto store = SettingsStore::open(dir.path());
    ASSERT_FALSE(store->path().empty());
    for (int coins = 1; coins <= 3; ++coins) {
        SCOPED_TRACE(coins);
        const int before = syncs;
        EXPECT_TRUE(store->setInt("UserCoinHadCount", coins));
        // Only growth is checked, as one write may sync more than once.
        EXPECT_GT(syncs, before);
    }
    const int afterWrites = syncs;
    EXPECT_EQ(store->getInt("UserCoinHadCount"), 3);
    EXPECT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(syncs, afterWrites) << "reading makes nothing durable";
}

TEST_F(SyncWatchingVfsTest, WritesAnOrdinaryFileThatOpensWithoutIt) {
    SettingsStore::open(dir.path())->setString("name", "Soya");
    // The temporary store above is already gone here, and TearDown's second uninstall has to be
    // harmless.
    SyncWatchingVfs::uninstall();
    EXPECT_EQ(SettingsStore::open(dir.path())->getString("name"), "Soya");
}

TEST_F(SyncWatchingVfsTest, InstallingAgainOnlyChangesWhoHears) {
    int laterSyncs = 0;
    ASSERT_TRUE(SyncWatchingVfs::install([&laterSyncs] { ++laterSyncs; }));
    SettingsStore::open(dir.path())->setBool("seen", true);
    EXPECT_EQ(syncs, 0);
    EXPECT_GT(laterSyncs, 0);
}

}  // namespace
}  // namespace platform
