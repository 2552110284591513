#pragma once

#include <string>

namespace tessera {

class GameObject;
class ReplayNotice;

// The short, calm message over every screen: a dark rounded strip above the navigation bar that
// fades in and out by itself. `lift` raises it by that many notice heights, so two notices that
// come at once do not cover each other.
class NoticeView {
public:
    static ReplayNotice* Build(GameObject* screens, const std::string& name, int lift = 0);
};

}  // namespace tessera
