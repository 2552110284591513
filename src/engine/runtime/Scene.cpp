/*
 * Owns the object tree and drives its components and routines through the frame steps. Objects own
 * their components, while the scene keeps raw pointers to them for start, update and search, so
 * destruction must clear those lists before freeing anything. Destroying is split in two:
 * ScheduleDestroy marks and queues, and FlushDestroyed later runs the hooks and frees the memory.
 * Routines are likewise only flagged as stopped, then removed together.
 */
#include "engine/runtime/Scene.h"

#include <algorithm>

namespace tessera {

namespace {
// Scenes in creation order; the newest that still exists is the active one, whatever order they
// are destroyed in.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    // Does nothing when the value is absent, so callers need not know which lists hold it.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

Scene::Scene() {
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // Runs while this scene is still listed, so destroy hooks can find it through Active() if it
    // is the newest.
    DestroyAll();
    std::erase(LiveScenes(), this);
}

Scene* Scene::Active() {
    return LiveScenes().empty() ? nullptr : LiveScenes().back();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject* raw = object.get();
    raw->parent_ = parent;
    // A root starts active; a child takes over its parent's current state.
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    raw->SiblingList().push_back(std::move(object));
    return raw;
}

void Scene::Register(Component* component) {
    components_.push_back(component);
    pendingStart_.push_back(component);
}

void Scene::RunStartHooks() {
    // Components created by a start hook wait for the next frame, as their creators did.
    std::vector<Component*> waiting;
    waiting.swap(pendingStart_);
    std::vector<Component*> notReady;
    for (Component* component : waiting) {
        // Dropped for good, unlike an inactive component, which is kept and tried again on the
        // next call.
        if (component->destroyed_) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            notReady.push_back(component);
            continue;
        }
        component->started_ = true;
        component->OnStart();
    }
    // Put in front to keep creation order: if B was not ready and A's hook created D, the list
    // becomes B, D.
    pendingStart_.insert(pendingStart_.begin(), notReady.begin(), notReady.end());
}

void Scene::RunUpdateHooks() {
    // Components added by an update hook lie beyond this count and wait for the next pass; the
    // second bound covers a list that shrinks meanwhile.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component->started_ && component->IsActiveAndEnabled()) {
            component->OnUpdate();
        }
    }
}

RoutineId Scene::StartRoutine(Component* host, Routine routine) {
    const RoutineId id = nextRoutineId_++;
    auto running = std::make_unique<RunningRoutine>(RunningRoutine{id, host, std::move(routine)});
    RunningRoutine* raw = running.get();
    routines_.push_back(std::move(running));
    // The routine runs here up to its first wait, so it is already listed and StopRoutinesOf can
    // reach it during that run. One that ends without waiting is flagged at once. The raw pointer
    // stays good if the list grows.
    if (!raw->routine.Start()) {
        raw->stopped = true;
    }
    return id;
}

// Both id and host must match, so a component cannot stop another's routine. Only the flag is set,
// because a routine may be stopping itself and its frame must not be destroyed while it runs.
void Scene::StopRoutine(Component* host, RoutineId id) {
    for (auto& running : routines_) {
        if (running->id == id && running->host == host) {
            running->stopped = true;
        }
    }
}

void Scene::StopRoutinesOf(const Component* host) {
    for (auto& running : routines_) {
        if (running->host == host) {
            running->stopped = true;
        }
    }
}

void Scene::AdvanceRoutines(bool endOfFrame) {
    // Routines started during this pass have already run to their first wait, so they are left for
    // a later one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are heap-held so that a routine starting another one cannot move this one.
        RunningRoutine* running = routines_[i].get();
        if (running->stopped) {
            continue;
        }
        if (!running->routine.Advance(endOfFrame)) {
            running->stopped = true;
        }
    }
    DropStoppedRoutines();
}

void Scene::DropStoppedRoutines() {
    // Moved out first: destroying a coroutine frame may stop or start other routines.
    std::vector<std::unique_ptr<RunningRoutine>> finished;
    // Stable, so the remaining routines keep advancing in the order they were started.
    auto firstStopped = std::stable_partition(
        routines_.begin(), routines_.end(), [](const auto& running) { return !running->stopped; });
    std::move(firstStopped, routines_.end(), std::back_inserter(finished));
    routines_.erase(firstStopped, routines_.end());
    finished.clear();
}

void Scene::ScheduleDestroy(GameObject* object) {
    // A second request is ignored, which keeps the object from being queued twice.
    if (object->destroyed_) {
        return;
    }
    object->MarkDestroyed();
    objectsToDestroy_.push_back(object);
}

void Scene::ScheduleDestroy(Component* component) {
    if (component->destroyed_) {
        return;
    }
    // The flag takes effect at once for searches and hooks, while the component itself stays in
    // memory until the flush.
    component->destroyed_ = true;
    StopRoutinesOf(component);
    componentsToDestroy_.push_back(component);
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy or create more objects; keep going until nothing is left. Each
    // step takes the front entry afresh because destroying an object also removes the entries
    // of everything it owned.
    while (true) {
        // Repeated on each turn so that the frames of a component's stopped routines are gone
        // before the component is freed.
        DropStoppedRoutines();
        if (!componentsToDestroy_.empty()) {
            DestroyNow(componentsToDestroy_.front());
        } else if (!objectsToDestroy_.empty()) {
            DestroyNow(objectsToDestroy_.front());
        } else {
            break;
        }
    }
}

void Scene::DestroyNow(Component* component) {
    GameObject* owner = component->gameObject_;
    // OnDisable goes only to a component that was told it was enabled, and clearing the flag first
    // keeps it from being told twice.
    if (component->notifiedEnabled_) {
        component->notifiedEnabled_ = false;
        component->OnDisable();
    }
    component->OnDestroy();
    EraseValue(components_, component);
    EraseValue(componentsToDestroy_, component);
    EraseValue(pendingStart_, component);
    auto& list = owner->components_;
    // This erase frees the component, so it comes last, after the hooks and after the scene's own
    // pointers to it are gone.
    list.erase(std::find_if(list.begin(), list.end(),
                            [component](const auto& owned) { return owned.get() == component; }));
}

void Scene::DestroyNow(GameObject* object) {
    // Children first, then the object's own components, so a parent outlives what hangs on it.
    while (!object->children_.empty()) {
        // The last child is looked up afresh each time, since the call removes it from this list
        // and its hooks may change the list too.
        DestroyNow(object->children_.back().get());
    }
    while (!object->components_.empty()) {
        Component* component = object->components_.back().get();
        // These components may not have gone through ScheduleDestroy, so they are marked and their
        // routines ended here.
        component->destroyed_ = true;
        StopRoutinesOf(component);
        DropStoppedRoutines();
        DestroyNow(component);
    }
    EraseValue(objectsToDestroy_, object);
    // Taken out of the sibling list first, then freed when this pointer leaves scope.
    std::unique_ptr<GameObject> owned = Detach(object);
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* object) {
    auto& siblings = object->SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [object](const auto& owned) { return owned.get() == object; });
    // The object must be in its sibling list, as the search result is used directly.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void Scene::BroadcastPause(bool paused) {
    // Iterates over a copy, because a pause hook may add components. The component's own enabled
    // state is not asked, only whether its object is active.
    const std::vector<Component*> listeners = components_;
    for (Component* component : listeners) {
        if (!component->destroyed_ && component->gameObject_->ActiveInHierarchy()) {
            component->OnPause(paused);
        }
    }
}

void Scene::DestroyAll() {
    // Destroy hooks may create new root objects, which the next pass takes. The limit of 8 ends
    // the loop even if hooks keep creating them.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
        for (const auto& root : roots_) {
            ScheduleDestroy(root.get());
        }
        FlushDestroyed();
    }
}

std::size_t Scene::ObjectCount() const {
    std::size_t count = 0;
    std::vector<const GameObject*> stack;
    for (const auto& root : roots_) {
        stack.push_back(root.get());
    }
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        // Objects queued for destruction still count until they are flushed.
        ++count;
        for (const auto& child : object->Children()) {
            stack.push_back(child.get());
        }
    }
    return count;
}

std::size_t Scene::RoutineCount() const {
    // Stopped routines are left out even while their entries await removal.
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const auto& running) { return !running->stopped; }));
}

}  // namespace tessera
