#include "game/Unit1Wait.h"

#include "game/Unit1.h"
#include "platform/forms/Clock.h"
#include "platform/forms/TApplication.h"

namespace {
Waited recheck() {
    return {ui::Application.Terminated(), unit1.gameOver};
}
} // namespace

Waited processPending() {
    ui::Application.ProcessMessages();
    return recheck();
}

Waited waitUntil(const std::function<bool()>& done) {
    while (!done() && !ui::Application.Terminated()) {
        ui::Application.HandleMessage();
    }
    return recheck();
}

Waited waitTill(std::uint32_t end, const std::function<std::uint32_t(std::uint32_t left)>& round) {
    // Compared as a difference, so that a wrap of the tick count does not end the wait early.
    for (std::int32_t left = std::int32_t(end - ui::GetTickCount());
         left > 0 && !ui::Application.Terminated(); left = std::int32_t(end - ui::GetTickCount())) {
        const std::uint32_t rest = std::uint32_t(left);
        ui::Application.HandleMessage(round ? round(rest) : rest);
    }
    return recheck();
}
