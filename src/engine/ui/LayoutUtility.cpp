/*
 * Folds what the layout sources on one element report into a single number for each kind of size
 * and axis. The size queries each pass a small reader to Resolve, which walks the sources and
 * settles conflicts by priority. Nothing is stored, so each call asks the sources again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

namespace {
template <class Read>
float Resolve(const RectTransform& rect, Read read) {
    // Zero is the answer when no active source gives a value. With 30 and 50 at priority 0 and 20
    // at priority 1, the result is 20, because a higher priority replaces even a larger value.
    float best = 0;
    int bestPriority = INT_MIN;
    for (const LayoutSource* source : rect.LayoutSources()) {
        if (!source->LayoutActive()) {
            continue;
        }
        const float value = read(*source);
        // A negative value means the source has no opinion, so it is skipped before its priority
        // can hide lower ones.
        if (value < 0) {
            continue;
        }
        const int priority = source->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, Axis axis) {
    return Resolve(rect, [axis](const LayoutSource& source) { return source.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const RectTransform& rect, Axis axis) {
    const float preferred =
        Resolve(rect, [axis](const LayoutSource& source) { return source.PreferredSize(axis); });
    // Minimum and preferred size may come from different sources, so the preferred size is raised
    // to the minimum here.
    return std::max(preferred, MinSize(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, Axis axis) {
    return Resolve(rect, [axis](const LayoutSource& source) { return source.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const LayoutSource* source : rect.LayoutSources()) {
        if (const auto* element = dynamic_cast<const LayoutElement*>(source);
            element && element->LayoutActive() && element->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace tessera
