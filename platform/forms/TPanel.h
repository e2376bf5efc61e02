#pragma once
// A plain windowed rectangle in its colour (no bevel).

#include "platform/forms/TCustomControl.h"

namespace ui {

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* owner, std::string name = {});

protected:
    void Paint() override;
};

} // namespace ui
