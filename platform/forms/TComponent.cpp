#include "platform/forms/TComponent.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

TComponent::TComponent(TComponent* owner, std::string name)
    : name_(std::move(name)), owner_(owner) {
    if (owner_) {
        owner_->components_.push_back(this);
    }
}

TComponent::~TComponent() {
    // Components that outlive their owner (held elsewhere) must not point back to it.
    for (TComponent* c : components_) {
        c->owner_ = nullptr;
    }
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

int TComponent::ComponentIndex() const {
    if (!owner_) {
        return -1;
    }
    const auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    for (TComponent* c : components_) {
        if (SameText(c->name_, name)) {
            return c;
        }
    }
    return nullptr;
}

void TComponent::BeginLoading() {
    loading_ = true;
    for (TComponent* c : components_) {
        c->BeginLoading();
    }
}

void TComponent::EndLoading() {
    // Everything leaves the loading state first, so that each Loaded sees its siblings
    // complete; then Loaded runs in creation order, owner first.
    std::vector<TComponent*> order;
    auto collect = [&order](auto& self, TComponent* c) -> void {
        c->loading_ = false;
        order.push_back(c);
        for (TComponent* child : c->components_) {
            self(self, child);
        }
    };
    collect(collect, this);
    for (TComponent* c : order) {
        c->Loaded();
    }
}

} // namespace ui
