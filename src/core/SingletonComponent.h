#pragma once

#include "core/TypeName.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace tessera {

// Base of every manager: one registered instance per manager class T, found in the scene when
// asked for before it registered itself, initialised exactly once.
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance();
    static bool Exists() { return instance_ != nullptr; }

    // Registers this object as the instance; false when another object already is.
    bool SetInstance();

protected:
    // Set-up that must run exactly once whichever path registers the manager.
    virtual void OnInitialize() {}

    // Subclasses extend these and call the base first.
    void OnCreate() override { SetInstance(); }
    void OnDestroy() override {
        if (instance_ == Self()) {
            instance_ = nullptr;
        }
    }

private:
    T* Self() { return static_cast<T*>(this); }
    void EnsureInitialized();

    static inline T* instance_ = nullptr;
    bool isInitialized_ = false;
};

template <class T>
T* SingletonComponent<T>::Instance() {
    if (!instance_) {
        if (Scene* scene = Scene::Active()) {
            instance_ = scene->FindObjectOfType<T>();
            if (instance_) {
                instance_->EnsureInitialized();
            }
        }
    }
    if (!instance_) {
        Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                     FullTypeName<T>() + ".");
    }
    return instance_;
}

template <class T>
bool SingletonComponent<T>::SetInstance() {
    if (instance_ && instance_ != Self()) {
        Log::Warning("[SingletonComponent] Instance already set for type " + FullTypeName<T>());
        return false;
    }
    instance_ = Self();
    EnsureInitialized();
    return true;
}

template <class T>
void SingletonComponent<T>::EnsureInitialized() {
    if (!isInitialized_) {
        OnInitialize();
        isInitialized_ = true;
    }
}

}  // namespace tessera
