/*
 * Carries the picture's tuning from JSON to a PictureArea in two steps: Read fills this struct,
 * then ApplyTo copies it onto the area. Without a Read, ApplyTo hands over the defaults declared
 * with the fields. A new setting needs a line in both methods.
 */
#include "app/PictureAreaSettings.h"

#include "app/kit/Theme.h"
#include "core/SettingsReader.h"
#include "picture/PictureArea.h"

namespace tessera {

void PictureAreaSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, "settings/PictureAreaSettings");
    reader.Read("edgePadding", edgePadding);
    reader.Read("maxScale", maxScale);
    reader.Read("borderSize", borderSize);
    reader.Read("maxNumberSize", maxNumberSize);
    reader.Read("minNumberSize", minNumberSize);
    reader.Read("digitSpacing", digitSpacing);
    reader.Read("numberPadding", numberPadding);
    reader.Read("numberStartAppearing", numberStartAppearing);
    reader.Read("numberEndAppearing", numberEndAppearing);
}

// The area receives plain copies, so a later Read reaches it only through another ApplyTo, which
// also overwrites its colours and font.
void PictureAreaSettings::ApplyTo(PictureArea& area) const {
    area.edgePadding = edgePadding;
    area.maxScale = maxScale;
    area.borderSize = borderSize;
    area.borderColor = Theme::RegionBorder;
    area.numberTextFont = Theme::RegularFont();
    area.numberTextColor = Theme::RegionNumber;
    area.maxNumberSize = maxNumberSize;
    area.minNumberSize = minNumberSize;
    area.digitSpacing = digitSpacing;
    area.numberPadding = numberPadding;
    area.numberStartAppearing = numberStartAppearing;
    area.numberEndAppearing = numberEndAppearing;
}

}  // namespace tessera
