#pragma once

#include <nlohmann/json.hpp>

#include "core/ISaveable.h"
#include "core/SaveManager.h"
#include "core/SingletonComponent.h"

namespace tessera {

// Base of the managers that keep player data: each restores itself from its file when it is
// created and writes itself a last time when it goes.
template <class T>
class SaveableManager : public SingletonComponent<T>, public ISaveable {
public:
    bool ShouldSave() const override { return true; }

protected:
    // Called from the manager's creation hook once its own containers exist. Without a save
    // manager the manager starts from its defaults.
    void InitSave();

    // `exists` is false and `node` null when the manager has no save file yet.
    virtual void LoadSaveData(bool exists, const nlohmann::json& node) = 0;
    // For LoadSaveData: a value of the file was skipped or changed to fit, so the next save
    // would lose it; the file is copied aside before that save.
    void KeepSaveFileCopy();

    void OnDestroy() override;
};

template <class T>
void SaveableManager<T>::InitSave() {
    SaveManager* saveManager = SaveManager::Instance();
    if (!saveManager) {
        LoadSaveData(false, nullptr);
        return;
    }
    saveManager->Register(this);
    const std::optional<nlohmann::json> node = saveManager->LoadSave(this);
    static const nlohmann::json absent;
    LoadSaveData(node.has_value(), node ? *node : absent);
}

template <class T>
void SaveableManager<T>::KeepSaveFileCopy() {
    if (SaveManager::Exists()) {
        SaveManager::Instance()->KeepCopyBeforeNextSave(SaveId());
    }
}

template <class T>
void SaveableManager<T>::OnDestroy() {
    SingletonComponent<T>::OnDestroy();
    if (SaveManager::Exists()) {
        SaveManager::Instance()->Unregister(this);
    }
}

}  // namespace tessera
