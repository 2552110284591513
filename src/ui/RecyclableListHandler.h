#pragma once

#include <algorithm>
#include <any>
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ObjectPool.h"
#include "ui/ObjectTemplate.h"
#include "ui/RecyclableListItem.h"

namespace tessera {

// A virtualised list, vertical or, in a view that scrolls only sideways, a horizontal row: every
// data object has an empty placeholder in the scrolled content, so the layout keeps the whole
// scroll extent, but only the placeholders inside the viewport hold a pooled item. As the view
// scrolls, items that leave it are parked and the placeholders that enter it take them back, so
// scrolling allocates nothing once the pool holds about a screenful.
template <class T>
class RecyclableListHandler {
public:
    // The item template's root carries the list's RecyclableListItem<T>. The placeholders are
    // laid out by a layout group on the list container, anchored to its top.
    RecyclableListHandler(std::vector<T> dataObjects, ObjectTemplate itemTemplate,
                          RectTransform* listContainer, ScrollRect* scrollView);
    RecyclableListHandler(const RecyclableListHandler&) = delete;
    RecyclableListHandler& operator=(const RecyclableListHandler&) = delete;

    // Told of a click on an item, with the item's data object. Set before Init.
    Delegate<void(const T&)> OnItemClicked;
    // Told once of every item the pool makes, before its first Setup, to add to it what the
    // template does not hold. Set before Init.
    Delegate<void(RecyclableListItem<T>&)> OnItemCreated;

    void Init();
    void UpdateDataObjects(std::vector<T> dataObjects);
    // Sets every attached item up again from its data object.
    void Refresh();
    // Called every frame by the owner: when the view changed size (a window resized) the list
    // is laid out at once, the items in view are set up again for their cells' new size, and
    // every placeholder now in view gets its item, without a scroll.
    void KeepViewFilled();

    int TopIndex() const { return topIndex_; }
    int BottomIndex() const { return bottomIndex_; }
    const std::vector<WeakHandle<RectTransform>>& Placeholders() const { return placeholders_; }
    ObjectPool& ItemPool() { return *itemPool_; }

private:
    using Item = RecyclableListItem<T>;

    int Count() const { return static_cast<int>(dataObjects_.size()); }
    RectTransform* Placeholder(int index) const;
    static Item* ItemOn(const RectTransform* placeholder);
    void SyncPlaceholders();
    void ResetList();
    void RemoveItem(RectTransform* placeholder);
    bool Horizontal() const;
    // Along the list, as a vertical list measures it: from the content's start, negative
    // onwards; and the scroll offset, growing onwards.
    float Along(const RectTransform& element) const;
    float Extent(const RectTransform& element) const;
    float ScrollOffset(const RectTransform& container) const;
    bool IsVisible(int index) const;
    void AddItem(int index, RectTransform* placeholder);
    int FillVisible(int start, int step);
    void RecycleOffscreen();
    int FindVisibleFrom(int start, int step) const;
    void UpdateList(bool reset);
    void OnScrolled(Vector2 position);

    std::vector<T> dataObjects_;
    ObjectTemplate itemTemplate_;
    WeakHandle<RectTransform> listContainer_;
    WeakHandle<ScrollRect> scrollView_;
    std::unique_ptr<ObjectPool> itemPool_;
    std::vector<WeakHandle<RectTransform>> placeholders_;
    int topIndex_ = 0;
    int bottomIndex_ = 0;
    // The viewport's size when the items in view were last worked out.
    Vector2 viewSize_;
    Subscription scrolled_;
};

template <class T>
RecyclableListHandler<T>::RecyclableListHandler(std::vector<T> dataObjects,
                                                ObjectTemplate itemTemplate,
                                                RectTransform* listContainer,
                                                ScrollRect* scrollView)
    : dataObjects_(std::move(dataObjects)),
      itemTemplate_(std::move(itemTemplate)),
      listContainer_(listContainer),
      scrollView_(scrollView) {
    GameObject* container =
        ObjectPool::CreatePoolContainer(listContainer->GetGameObject(), "pool_container");
    itemPool_ =
        std::make_unique<ObjectPool>(itemTemplate_, 0, container, PoolBehaviour::Deactivate);
}

template <class T>
void RecyclableListHandler<T>::Init() {
    if (ScrollRect* scrollView = scrollView_.Get(); scrollView && !scrolled_.Active()) {
        scrolled_ = scrollView->OnValueChanged.Subscribe(
            Delegate<void(Vector2)>::template Bind<&RecyclableListHandler::OnScrolled>(this));
    }
    SyncPlaceholders();
    if (RectTransform* container = listContainer_.Get()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    }
    ResetList();
}

template <class T>
void RecyclableListHandler<T>::UpdateDataObjects(std::vector<T> dataObjects) {
    dataObjects_ = std::move(dataObjects);
    SyncPlaceholders();
    ResetList();
}

template <class T>
void RecyclableListHandler<T>::Refresh() {
    if (topIndex_ < 0) {
        return;
    }
    const int last =
        std::min({bottomIndex_, static_cast<int>(placeholders_.size()) - 1, Count() - 1});
    for (int i = topIndex_; i <= last; ++i) {
        if (Item* item = ItemOn(Placeholder(i))) {
            item->Setup(dataObjects_[i]);
        }
    }
}

template <class T>
void RecyclableListHandler<T>::KeepViewFilled() {
    const ScrollRect* scrollView = scrollView_.Get();
    RectTransform* container = listContainer_.Get();
    if (!scrollView || !container || scrollView->Viewport()->Size() == viewSize_) {
        return;
    }
    // The frame's layout pass comes after this: the placeholders are placed for the new size now,
    // and the items in view set up again for the size their cells have now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    Refresh();
    UpdateList(false);
}

template <class T>
RectTransform* RecyclableListHandler<T>::Placeholder(int index) const {
    if (index < 0 || index >= static_cast<int>(placeholders_.size())) {
        return nullptr;
    }
    return placeholders_[index].Get();
}

template <class T>
typename RecyclableListHandler<T>::Item* RecyclableListHandler<T>::ItemOn(
    const RectTransform* placeholder) {
    if (!placeholder || placeholder->GetGameObject()->Children().size() != 1) {
        return nullptr;
    }
    return placeholder->GetGameObject()->Children().front()->template GetComponent<Item>();
}

template <class T>
void RecyclableListHandler<T>::SyncPlaceholders() {
    RectTransform* container = listContainer_.Get();
    if (!container) {
        return;
    }
    const int n = Count();
    for (int i = 0; i < n && i < static_cast<int>(placeholders_.size()); ++i) {
        if (RectTransform* placeholder = Placeholder(i)) {
            placeholder->GetGameObject()->SetActive(true);
        }
    }
    while (static_cast<int>(placeholders_.size()) < n) {
        GameObject* object = container->GetGameObject()->CreateChild("list_item");
        auto* placeholder = object->AddComponent<RectTransform>();
        placeholder->SetSize(itemTemplate_.Size());
        placeholders_.emplace_back(placeholder);
    }
    for (int i = n; i < static_cast<int>(placeholders_.size()); ++i) {
        if (RectTransform* placeholder = Placeholder(i)) {
            placeholder->GetGameObject()->SetActive(false);
        }
    }
}

template <class T>
void RecyclableListHandler<T>::ResetList() {
    RectTransform* container = listContainer_.Get();
    if (!container) {
        return;
    }
    container->SetAnchoredPosition({0, 0});
    for (const auto& placeholder : placeholders_) {
        RemoveItem(placeholder.Get());
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    UpdateList(true);
}

template <class T>
void RecyclableListHandler<T>::RemoveItem(RectTransform* placeholder) {
    if (!placeholder || placeholder->GetGameObject()->Children().size() != 1) {
        return;
    }
    GameObject* itemObject = placeholder->GetGameObject()->Children().front().get();
    Item* item = itemObject->GetComponent<Item>();
    ObjectPool::ReturnObjectToPool(itemObject);
    if (item) {
        item->Removed();
    }
}

template <class T>
bool RecyclableListHandler<T>::Horizontal() const {
    const ScrollRect* scrollView = scrollView_.Get();
    return scrollView && scrollView->Horizontal() && !scrollView->Vertical();
}

template <class T>
float RecyclableListHandler<T>::Along(const RectTransform& element) const {
    return Horizontal() ? -element.AnchoredPosition().x : element.AnchoredPosition().y;
}

template <class T>
float RecyclableListHandler<T>::Extent(const RectTransform& element) const {
    return Horizontal() ? element.Size().x : element.Size().y;
}

template <class T>
float RecyclableListHandler<T>::ScrollOffset(const RectTransform& container) const {
    return Horizontal() ? -container.AnchoredPosition().x : container.AnchoredPosition().y;
}

template <class T>
bool RecyclableListHandler<T>::IsVisible(int index) const {
    const RectTransform* placeholder = Placeholder(index);
    const RectTransform* container = listContainer_.Get();
    const ScrollRect* scrollView = scrollView_.Get();
    if (!placeholder || !container || !scrollView) {
        return false;
    }
    const float y = Along(*placeholder);
    const float h = Extent(*placeholder);
    const float c = ScrollOffset(*container);
    const float viewLength = Extent(*scrollView->Viewport());
    return -0.5f * h - y < c + viewLength && c < 0.5f * h - y;
}

template <class T>
void RecyclableListHandler<T>::AddItem(int index, RectTransform* placeholder) {
    bool created = false;
    Item* item = itemPool_->template GetObject<Item>(placeholder->GetGameObject(), created);
    if (!item) {
        return;
    }
    const T& data = dataObjects_[index];
    item->Index = index;
    if (OnItemClicked) {
        item->Data = data;
        item->OnListItemClicked = [onClick = OnItemClicked](int, const std::any& clicked) {
            onClick(std::any_cast<const T&>(clicked));
        };
    }
    if (created) {
        if (OnItemCreated) {
            OnItemCreated(*item);
        }
        item->Initialize(data);
    }
    item->Setup(data);
}

template <class T>
int RecyclableListHandler<T>::FillVisible(int start, int step) {
    if (start < 0) {
        return start;
    }
    int last = start;
    for (int i = start; i >= 0 && i < Count(); i += step) {
        if (!IsVisible(i)) {
            break;
        }
        RectTransform* placeholder = Placeholder(i);
        if (placeholder->GetGameObject()->Children().empty()) {
            AddItem(i, placeholder);
        }
        last = i;
    }
    return last;
}

template <class T>
void RecyclableListHandler<T>::RecycleOffscreen() {
    if (placeholders_.empty()) {
        return;
    }
    for (int i = topIndex_; i <= bottomIndex_; ++i) {
        if (IsVisible(i)) {
            break;
        }
        if (ItemOn(Placeholder(i))) {
            RemoveItem(Placeholder(i));
            ++topIndex_;
        }
    }
    for (int i = bottomIndex_; i >= topIndex_; --i) {
        if (IsVisible(i)) {
            break;
        }
        if (ItemOn(Placeholder(i))) {
            RemoveItem(Placeholder(i));
            --bottomIndex_;
        }
    }
    if (topIndex_ <= bottomIndex_) {
        return;
    }
    // Every attached item left the view at once, as after a fling: look for the first visible
    // placeholder in the direction the view moved.
    const int k = topIndex_ < Count() ? topIndex_ : bottomIndex_;
    const RectTransform* anchor = Placeholder(k);
    const RectTransform* container = listContainer_.Get();
    if (!anchor || !container) {
        return;
    }
    const bool movedBelow = ScrollOffset(*container) > -Along(*anchor);
    const int found = FindVisibleFrom(k, movedBelow ? 1 : -1);
    if (found >= 0) {
        topIndex_ = bottomIndex_ = found;
    }
}

template <class T>
int RecyclableListHandler<T>::FindVisibleFrom(int start, int step) const {
    for (int i = start; i >= 0 && i < Count(); i += step) {
        if (IsVisible(i)) {
            return i;
        }
    }
    return -1;
}

template <class T>
void RecyclableListHandler<T>::UpdateList(bool reset) {
    if (const ScrollRect* scrollView = scrollView_.Get()) {
        viewSize_ = scrollView->Viewport()->Size();
    }
    if (reset) {
        topIndex_ = 0;
        bottomIndex_ = FillVisible(0, 1);
        return;
    }
    RecycleOffscreen();
    topIndex_ = FillVisible(topIndex_, -1);
    bottomIndex_ = FillVisible(bottomIndex_, 1);
}

template <class T>
void RecyclableListHandler<T>::OnScrolled(Vector2 /*position*/) {
    UpdateList(false);
}

}  // namespace tessera
