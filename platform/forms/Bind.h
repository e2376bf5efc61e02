#pragma once
// An event handler from a member function and its object, so that a form binds its handlers
// without a forwarding lambda each: OnClick = ui::Bind(this, &TForm1::okClick).

#include <utility>

namespace ui {

template <class T, class... Args> auto Bind(T* object, void (T::*handler)(Args...)) {
    return [object, handler](Args... args) { (object->*handler)(std::forward<Args>(args)...); };
}

} // namespace ui
