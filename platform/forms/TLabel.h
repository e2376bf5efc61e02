#pragma once
// One line of text. With AutoSize (the default) the label sizes itself to its caption;
// opaque labels fill their rectangle with Color first; disabled labels draw greyed.

#include "platform/forms/TGraphicControl.h"

namespace ui {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner, std::string name = {});

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    void SetAutoSize(bool on) override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;

private:
    void AdjustSize();
    bool transparent_ = false;
};

} // namespace ui
