#pragma once

#include "ui/ClickableListItem.h"

namespace tessera {

// An item of a recyclable list. The same instance serves many entries in turn, so everything it
// shows must be set again in Setup.
template <class T>
class RecyclableListItem : public ClickableListItem {
public:
    // Once, when the instance is first made for the list.
    virtual void Initialize(const T& data) = 0;
    // Each time the item is attached to an entry, and on every refresh.
    virtual void Setup(const T& data) = 0;
    // When the item is taken away from its entry.
    virtual void Removed() = 0;
};

}  // namespace tessera
