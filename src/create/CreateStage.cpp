#include "create/CreateStage.h"

namespace tessera {

std::string CreateStageCaption(CreateStage stage) {
    switch (stage) {
        case CreateStage::Reading:
            return "Reading the image";
        case CreateStage::Colors:
            return "Choosing colours";
        case CreateStage::Cleaning:
            return "Merging specks";
        case CreateStage::Regions:
            return "Finding regions";
        case CreateStage::Outlines:
            return "Drawing outlines";
        case CreateStage::Saving:
            return "Saving";
        case CreateStage::Done:
            break;
    }
    return "Done";
}

}  // namespace tessera
