/*
 * Runs a small saveable component through whole platform runs and checks what reaches the save
 * files and what comes back. State passes from one run to the next only through the temporary
 * directory, as the platform and its scene are rebuilt in between. Where a test has a save
 * manager, it is created before the wallet, because the wallet asks for its data while it is being
 * created. The shutdown tests repeat with both components on one object and on two, so the result
 * may not depend on which is torn down first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveableManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::LogCapture;
using testing::TempDir;

class Wallet : public SaveableManager<Wallet> {
public:
    std::int64_t coins = 0;
    // One entry per load, so comparing the whole vector checks both that loading happened exactly
    // once and whether data was found.
    std::vector<bool> loads;

    std::string SaveId() const override { return "wallet"; }
    SaveDictionary Save() override { return {{"coins", coins}}; }

protected:
    void OnCreate() override {
        SaveableManager::OnCreate();
        // Loading completes within creation: the tests read loads straight after AddComponent,
        // with no frame in between.
        InitSave();
    }
    void LoadSaveData(bool exists, const nlohmann::json& node) override {
        loads.push_back(exists);
        if (exists) {
            // The int64_t default also fixes the type that value() returns; a plain 0 would narrow
            // the stored number to int.
            coins = node.value("coins", std::int64_t{0});
        }
    }
};

class SaveableManagerTest : public ::testing::Test {
protected:
    // Declared before platform and so destroyed after it, which keeps the directory in place while
    // the platform shuts down.
    TempDir dir;
    std::unique_ptr<HeadlessPlatform> platform;

    // The reference, and pointers to components made in the scene, are good only until the next
    // call, which destroys the platform they came from.
    Scene& StartRun() {
        // The previous run ends before the next begins, as the application's runs do.
        platform.reset();
        platform = std::make_unique<HeadlessPlatform>(
            HeadlessPlatform::Options{.persistentDataPath = dir.Path()});
        return platform->GetScene();
    }
};

TEST_F(SaveableManagerTest, StartsFromDefaultsAndRestoresWhatItSavedLastRun) {
    Scene& first = StartRun();
    first.CreateObject("saves")->AddComponent<SaveManager>();
    auto* wallet = first.CreateObject("wallet")->AddComponent<Wallet>();
    EXPECT_EQ(wallet->loads, std::vector<bool>{false});
    wallet->coins = 12;
    wallet->GetGameObject()->Destroy();
    // By the end of this frame the wallet's destruction must have handed its 12 coins to the save
    // manager, which is still alive.
    platform->RunFrame();
    EXPECT_TRUE(SaveManager::Instance()->HasSaveData("wallet"));

    Scene& second = StartRun();
    second.CreateObject("saves")->AddComponent<SaveManager>();
    wallet = second.CreateObject("wallet")->AddComponent<Wallet>();
    EXPECT_EQ(wallet->loads, std::vector<bool>{true});
    EXPECT_EQ(wallet->coins, 12);
}

TEST_F(SaveableManagerTest, ShutdownWritesTheLastStateWhicheverGoesFirst) {
    for (bool sameObject : {false, true}) {
        SCOPED_TRACE(sameObject ? "one object" : "two objects");
        Scene& scene = StartRun();
        GameObject* managers = scene.CreateObject("managers");
        // Unencrypted, the file can be compared below as plain JSON text.
        managers->AddComponent<SaveManager>()->enableEncryption = false;
        GameObject* walletHost = sameObject ? managers : scene.CreateObject("wallet");
        // The two passes share the directory, so they use different amounts: a file left from the
        // first pass, holding 5, cannot satisfy the second, which expects 7.
        walletHost->AddComponent<Wallet>()->coins = sameObject ? 7 : 5;
        platform->Shutdown();
        EXPECT_EQ(dir.Read("SaveFiles/wallet.json"),
                  sameObject ? R"({"coins":7})" : R"({"coins":5})");
    }
}

TEST_F(SaveableManagerTest, ErasedDataStaysErasedWhateverGoesFirstAtShutdown) {
    for (bool sameObject : {false, true}) {
        SCOPED_TRACE(sameObject ? "one object" : "two objects");
        Scene& scene = StartRun();
        GameObject* managers = scene.CreateObject("managers");
        managers->AddComponent<SaveManager>();
        GameObject* walletHost = sameObject ? managers : scene.CreateObject("wallet");
        walletHost->AddComponent<Wallet>()->coins = 9;
        // Saving first gives the deletion something to erase. The live wallet still holds 9 coins
        // at shutdown, and those must not bring the files back.
        SaveManager::Instance()->Save();
        SaveManager::DeleteSaveData(std::vector<std::string>{});
        platform->Shutdown();
        EXPECT_FALSE(std::filesystem::exists(dir / "SaveFiles"));
    }
}

TEST_F(SaveableManagerTest, DeletedSaveIsNotWrittenAgainWhenItsManagerGoes) {
    Scene& scene = StartRun();
    scene.CreateObject("saves")->AddComponent<SaveManager>();
    auto* wallet = scene.CreateObject("wallet")->AddComponent<Wallet>();
    SaveManager::Instance()->Save();
    SaveManager::Instance()->DeleteSave(wallet);
    // Destroying a wallet normally saves it, as the first test shows; after DeleteSave the same
    // step must leave no data.
    wallet->GetGameObject()->Destroy();
    platform->RunFrame();
    EXPECT_FALSE(SaveManager::Instance()->HasSaveData("wallet"));
}

TEST_F(SaveableManagerTest, WithoutASaveManagerItStartsFromDefaults) {
    Scene& scene = StartRun();
    LogCapture log;
    auto* wallet = scene.CreateObject("wallet")->AddComponent<Wallet>();
    EXPECT_EQ(wallet->loads, std::vector<bool>{false});
    platform->Shutdown();
    // The full list is compared, so a second warning, for instance from the wallet's teardown,
    // would fail the test.
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"[SingletonComponent] Returning null instance for component "
                                       "of type tessera::SaveManager."});
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveFiles"));
}

}  // namespace
}  // namespace tessera
