#pragma once
// Anything with a name and an owner. The owner keeps an ordered list of the components it
// owns (groups of controls walk it in order; forms find components by name). The list does
// not own: a component lives as a member or unique_ptr of whoever created it and leaves its
// owner's list when it is destroyed.

#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner, std::string name = {});
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const { return components_.at(std::size_t(index)); }
    int ComponentIndex() const; // position in the owner's list, -1 without owner
    // Owned component by name, compared without regard to case; null if none.
    TComponent* FindComponent(std::string_view name) const;

    // Form loading: while loading, property writes are those of a stored layout.
    bool Loading() const { return loading_; }
    void BeginLoading();
    // Ends loading of this component and everything it owns, calling Loaded on each.
    void EndLoading();

protected:
    virtual void Loaded() {}

private:
    std::string name_;
    TComponent* owner_;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};

} // namespace ui
