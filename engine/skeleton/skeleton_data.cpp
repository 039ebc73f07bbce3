/*
 * Looks up parts of the shared skeleton data by name with a linear search, and attachments by slot
 * and key, first in a chosen skin and then in the default one.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace tb {

namespace {
// With duplicate names the first one wins; -1 means not found.
template <class Named> int indexByName(const std::vector<Named>& items, std::string_view name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Named& item) { return item.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}
} // namespace

const Attachment* Skin::find(int slot, std::string_view key) const {
    // Slot and key must both match. The result points at the skin's own entry, so it is valid only
    // as long as that entry is.
    auto it = attachments.find(std::pair<int, std::string_view>(slot, key));
    return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::findBone(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexByName(slots, name); }
int SkeletonData::findSkin(std::string_view name) const { return indexByName(skins, name); }
int SkeletonData::findIk(std::string_view name) const { return indexByName(ik, name); }
int SkeletonData::findTransform(std::string_view name) const { return indexByName(transforms, name); }
int SkeletonData::findEvent(std::string_view name) const { return indexByName(events, name); }

const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
    int index = indexByName(animations, name);
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

const Attachment* SkeletonData::findAttachment(int skin, int slot, std::string_view key) const {
    if (skin >= 0)
        if (const Attachment* found = skins[static_cast<size_t>(skin)].find(slot, key)) return found;
    // A skin of -1 goes straight here. When the chosen skin is the default one, a miss is final
    // and the same search is not repeated.
    if (defaultSkin >= 0 && defaultSkin != skin) return skins[static_cast<size_t>(defaultSkin)].find(slot, key);
    return nullptr;
}

} // namespace tb
