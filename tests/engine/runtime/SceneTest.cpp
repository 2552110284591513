/*
 * Checks the order of component hooks, deferred destruction, searches, the object tree and the
 * choice of the active scene. Recorder adds a line to a shared list from each hook, so a test can
 * compare the whole sequence of calls with the one it expects. Creating, enabling and disabling
 * act at once, while start, update and the removal of destroyed objects need a frame, which is why
 * the tests run frames between their steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {
namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    std::string tag = "r";

protected:
    void OnCreate() override { calls.push_back(tag + ".create"); }
    void OnStart() override { calls.push_back(tag + ".start"); }
    void OnUpdate() override { calls.push_back(tag + ".update"); }
    void OnEnable() override { calls.push_back(tag + ".enable"); }
    void OnDisable() override { calls.push_back(tag + ".disable"); }
    void OnDestroy() override { calls.push_back(tag + ".destroy"); }
    void OnPause(bool paused) override { calls.push_back(tag + (paused ? ".pause" : ".resume")); }
};

// Adds nothing of its own; it lets a search by the base type be tested against an object of a
// derived type.
class Marker : public Recorder {};

class SceneTest : public ::testing::Test {
protected:
    // The list outlives each fixture, and tearing down a platform can still add destroy calls to
    // it, so it is emptied before each test.
    void SetUp() override { calls.clear(); }
    HeadlessPlatform platform{{}};
    // Declared after the platform because it refers to the scene that the platform holds.
    Scene& scene = platform.GetScene();
};

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
    auto* recorder = scene.CreateObject("a")->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
    // Start runs once, ahead of the first update, so two frames give one start and two updates.
    platform.RunFrames(2);
    platform.Pause(true);
    platform.Pause(false);
    recorder->GetGameObject()->Destroy();
    platform.RunFrame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.update",
                                        "r.pause", "r.resume", "r.disable", "r.destroy"}));
}

TEST_F(SceneTest, ComponentDestroyedBeforeFirstFrameNeverStarts) {
    auto* recorder = scene.CreateObject("a")->AddComponent<Recorder>();
    // Enable has already run inside AddComponent, so disable must still pair with it, although
    // start and update never come.
    recorder->Destroy();
    platform.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.destroy"}));
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(SceneTest, DestructionIsDeferredAndHandlesGoNull) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = parent->CreateChild("child");
    WeakHandle<GameObject> childHandle(child);
    parent->Destroy();
    // Destroy marks the whole subtree at once but frees nothing before the next frame. Until then
    // the raw child pointer may be used; afterwards only the handle can be asked.
    EXPECT_TRUE(childHandle);
    EXPECT_TRUE(child->IsDestroyed());
    platform.RunFrame();
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, FindsComponentsOnActiveObjectsOnly) {
    GameObject* hidden = scene.CreateObject("hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    auto* shown = scene.CreateObject("shown")->AddComponent<Marker>();
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), shown);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), shown);
    GameObject* leaf = shown->GetGameObject()->CreateChild("leaf");
    // The leaf has no Marker itself, so the search climbs to its parent. The search in children
    // below also counts the object it starts from.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), shown);
    EXPECT_EQ(shown->GetGameObject()->GetComponentInChildren<Marker>(), shown);
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndDefersStart) {
    GameObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    // Under an inactive parent only the create hook runs; enable and start wait until the parent
    // is activated.
    auto* recorder = parent->CreateChild("child")->AddComponent<Recorder>();
    platform.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create"}));
    parent->SetActive(true);
    platform.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
    recorder->SetEnabled(false);
    EXPECT_EQ(calls.back(), "r.disable");
}

TEST_F(SceneTest, ReparentingKeepsOrderAndRefusesCycles) {
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    GameObject* c = a->CreateChild("c");
    c->SetParent(b);
    ASSERT_EQ(b->Children().size(), 1u);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_TRUE(a->Children().empty());
    // c is already a child of b, so this would close a loop; the call is refused and b stays a
    // root.
    b->SetParent(c);
    EXPECT_EQ(b->Parent(), nullptr);
    GameObject* d = b->CreateChild("d");
    // The children go from c, d to d, c, and the move to last place restores c, d.
    d->SetSiblingIndex(0);
    EXPECT_EQ(b->Children().front().get(), d);
    d->SetAsLastSibling();
    EXPECT_EQ(b->Children().back().get(), d);

    a->SetActive(false);
    GameObject* leaf = d->CreateChild("leaf");
    // The leaf's own flag is never touched: it turns inactive because a, two levels up, is
    // inactive, and active again once d becomes a root.
    d->SetParent(a);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    d->SetParent(nullptr);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    EXPECT_FALSE(a->CreateChild("hidden")->ActiveInHierarchy());
}

TEST_F(SceneTest, ShutdownRunsEveryDestroyHook) {
    scene.CreateObject("a")->AddComponent<Recorder>();
    // AddComponent has already run the create and enable hooks under the default tag, so the new
    // tag shows only in later calls.
    scene.CreateObject("b")->CreateChild("c")->AddComponent<Recorder>()->tag = "c";
    calls.clear();
    platform.Shutdown();
    // Counts instead of comparing the list, so the order in which the objects are destroyed is
    // left open.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.destroy"), 1);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The newest scene becomes the active one, and destroying an older scene must not clear that
// choice. No platform is used here, since its own scene would also take part and the final null
// could not be expected.
TEST(SceneOrderTest, ActiveSceneSurvivesDestructionInAnyOrder) {
    auto first = std::make_unique<Scene>();
    auto second = std::make_unique<Scene>();
    EXPECT_EQ(Scene::Active(), second.get());
    first.reset();
    EXPECT_EQ(Scene::Active(), second.get());
    auto third = std::make_unique<Scene>();
    second.reset();
    EXPECT_EQ(Scene::Active(), third.get());
    third.reset();
    EXPECT_EQ(Scene::Active(), nullptr);
}

}  // namespace
}  // namespace tessera
