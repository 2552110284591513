/*
 * Exercises singleton components, settings objects loaded from resources and routines hosted by
 * the scene, reading the outcome from counters and captured log lines. A component becomes the
 * instance in its creation hook, or earlier if a lookup finds it in the scene first, and is
 * initialised once either way. After the instance is destroyed, the next lookup picks another
 * active object or gives null with a warning. Settings stay loaded between calls, so those tests
 * end by unloading them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RoutineStarter.h"
#include "core/SingletonComponent.h"
#include "core/SingletonSettings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A named namespace, so the full type names in the log lines read plainly.
namespace tessera::singleton_test {

using testing::LogCapture;
using testing::TempDir;

class Registry : public SingletonComponent<Registry> {
public:
    // Tells whether this object was accepted: 1 for the instance, 0 for a duplicate that was
    // turned away.
    int initializations = 0;

protected:
    void OnInitialize() override { ++initializations; }
};

// Stands for a manager that another manager reaches through the scene search before its own
// creation hook registered it.
class ReachedEarly : public SingletonComponent<ReachedEarly> {
public:
    int initializations = 0;
    ReachedEarly* foundBeforeRegistering = nullptr;

protected:
    void OnInitialize() override { ++initializations; }
    void OnCreate() override {
        // Nothing is registered yet, so this lookup has to find the object by searching the scene,
        // and registers it. The base hook that follows then meets its own object as the instance
        // and must neither initialise it again nor warn.
        foundBeforeRegistering = Instance();
        SingletonComponent::OnCreate();
    }
};

class SingletonComponentTest : public ::testing::Test {
protected:
    // The order of these members matters: scene is taken from platform, which must exist first,
    // and log comes last, so it starts empty of anything logged during the platform's
    // construction.
    HeadlessPlatform platform{{}};
    Scene& scene = platform.GetScene();
    LogCapture log;

    template <class T>
    T* Create(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<T>();
    }
};

TEST_F(SingletonComponentTest, ManagerFoundBeforeItRegisteredIsInitialisedOnce) {
    auto* manager = Create<ReachedEarly>("early");
    EXPECT_EQ(manager->foundBeforeRegistering, manager);
    EXPECT_EQ(ReachedEarly::Instance(), manager);
    // Registering the current instance again succeeds without a second initialisation, whereas a
    // duplicate gets false, as the next test shows.
    EXPECT_TRUE(manager->SetInstance());
    EXPECT_EQ(manager->initializations, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonComponentTest, SecondObjectIsWarnedAboutAndNeverReplacesTheFirst) {
    auto* first = Create<Registry>("first");
    auto* second = Create<Registry>("second");
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"[SingletonComponent] Instance already set for type "
                                       "tessera::singleton_test::Registry"});
    EXPECT_FALSE(second->SetInstance());
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(second->initializations, 0);

    // The end of a rejected duplicate must not clear the registration that belongs to the first
    // object.
    second->GetGameObject()->Destroy();
    platform.RunFrame();
    EXPECT_TRUE(Registry::Exists());
    EXPECT_EQ(Registry::Instance(), first);
}

TEST_F(SingletonComponentTest, DestroyedInstanceGivesWayToAnotherActiveObjectThenToNull) {
    auto* first = Create<Registry>("first");
    auto* hidden = Create<Registry>("hidden");
    auto* spare = Create<Registry>("spare");
    // hidden was created before spare, so a search that accepted inactive objects could return it
    // instead.
    hidden->GetGameObject()->SetActive(false);

    first->GetGameObject()->Destroy();
    platform.RunFrame();
    // Exists() has to be asked before Instance(): it reports no instance without searching, while
    // the Instance() call below finds spare and registers it.
    EXPECT_FALSE(Registry::Exists());
    EXPECT_EQ(Registry::Instance(), spare);
    EXPECT_EQ(spare->initializations, 1);

    spare->GetGameObject()->Destroy();
    platform.RunFrame();
    // Drops the duplicate warnings logged when hidden and spare were created, leaving only the one
    // from the lookup below.
    log.Clear();
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(hidden->initializations, 0);
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"[SingletonComponent] Returning null instance for component "
                                       "of type tessera::singleton_test::Registry."});
}

struct AudioSettings {
    static constexpr const char* kSettingsFile = "settings/AudioSettings";
    int volume = 5;
    // Static, so it counts reads across instances; loading a second object would show as 2. The
    // test sets it back to zero because it outlives a single test run.
    static inline int reads = 0;
    void Read(const nlohmann::json& json) {
        ++reads;
        // The current value serves as the fallback, so a file without "volume" keeps 5.
        volume = json.value("volume", volume);
    }
};

struct MissingSettings {
    static constexpr const char* kSettingsFile = "settings/MissingSettings";
    int retries = 3;
    // Sets a value other than the default, so retries still being 3 proves that Read was not
    // called.
    void Read(const nlohmann::json&) { retries = 0; }
};

TEST(SingletonSettingsTest, LoadsTheResourceOnceAndKeepsIt) {
    TempDir resources;
    resources.Write("settings/AudioSettings.json", R"({"volume": 9})");
    HeadlessPlatform platform{{.resourcesRoot = resources.Path()}};
    AudioSettings::reads = 0;

    AudioSettings& first = SingletonSettings<AudioSettings>::Instance();
    AudioSettings& second = SingletonSettings<AudioSettings>::Instance();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.volume, 9);
    EXPECT_EQ(AudioSettings::reads, 1);
    SingletonSettings<AudioSettings>::Unload();
}

TEST(SingletonSettingsTest, MissingResourceGivesDefaultsInMemory) {
    TempDir resources;
    HeadlessPlatform platform{{.resourcesRoot = resources.Path()}};
    LogCapture log;

    EXPECT_EQ(SingletonSettings<MissingSettings>::Instance().retries, 3);
    // The second call must reuse the object made by the first, as the log below may hold just one
    // creation message.
    EXPECT_EQ(SingletonSettings<MissingSettings>::Instance().retries, 3);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Creating Resources/MissingSettings.asset"});
    // The message speaks of creating an asset, yet nothing is written to the resources directory.
    EXPECT_TRUE(std::filesystem::is_empty(resources.Path()));
    SingletonSettings<MissingSettings>::Unload();
}

// The coroutine keeps a reference to steps, not a copy, so the vector must outlive the routine.
Routine Immediate(std::vector<std::string>& steps) {
    steps.push_back("ran");
    co_return;
}

Routine OverFrames(std::vector<std::string>& steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    steps.push_back("done");
}

TEST_F(SingletonComponentTest, RoutineStarterRemovesItsHostOnceTheRoutineEnds) {
    std::vector<std::string> steps;
    RoutineStarter::StartRoutine(Immediate(steps));
    // A routine runs up to its first wait inside StartRoutine, before any frame; its host object
    // goes with the next frame.
    EXPECT_EQ(steps, std::vector<std::string>{"ran"});
    platform.RunFrame();
    EXPECT_EQ(scene.ObjectCount(), 0u);

    // With two waits, starting reaches the first, the first frame resumes it up to the second, and
    // the second frame adds "done" and removes the host.
    RoutineStarter::StartRoutine(OverFrames(steps, 2));
    platform.RunFrame();
    EXPECT_EQ(steps, std::vector<std::string>{"ran"});
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Roots().front()->Name(), "routine");
    platform.RunFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"ran", "done"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(RoutineStarterTest, WithoutASceneTheRoutineIsDroppedAndReported) {
    LogCapture log;
    std::vector<std::string> steps;
    RoutineStarter::StartRoutine(Immediate(steps));
    // Calling Immediate only creates the routine. Its body waits for a scene to start it, so a
    // dropped routine leaves steps empty.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"A routine was started without a scene to run it"});
}

}  // namespace tessera::singleton_test
