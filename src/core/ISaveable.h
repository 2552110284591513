#pragma once

#include <string>

#include "core/SaveValue.h"

namespace tessera {

// A manager that keeps player data: the save manager writes what Save() returns to the file
// named after SaveId and hands the file back when the manager registers.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The base name of the save file; unique among saveables.
    virtual std::string SaveId() const = 0;
    virtual bool ShouldSave() const = 0;
    virtual SaveDictionary Save() = 0;

protected:
    ISaveable() = default;
    ISaveable(const ISaveable&) = default;
    ISaveable& operator=(const ISaveable&) = default;
};

}  // namespace tessera
