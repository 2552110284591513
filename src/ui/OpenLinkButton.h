#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace tessera {

// Opens a web link when its element's button is clicked.
class OpenLinkButton : public Component {
public:
    // Scene setting.
    std::string url;

protected:
    void OnStart() override;

private:
    void OpenLink();
};

}  // namespace tessera
