/*
 * Gives log lines a fixed name for a consent status; a number outside the enum also comes out as
 * "Unknown".
 */
#include "ads/ConsentStatus.h"

namespace tessera {

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Personalized:
            return "Personalized";
        case ConsentStatus::NonPersonalized:
            return "NonPersonalized";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace tessera
