// The program's entry routine.

#include "app/Startup.h"

#include "EmbeddedResources.h"
#include "app/Unit3.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/base/Utf.h"
#include "platform/files/Privilege.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/shell/SharedFolder.h"
#include "platform/shell/Shell.h"

#include <cstdio>
#include <string>

namespace {
constexpr char16_t mutexName[] = u"U884-Tads-5I3EOS6IY9124O8821Y55";
constexpr char16_t applicationTitle[] = u"Skarnvolder";
// A second copy looks for this caption, never for the bare title.
constexpr char16_t mainCaption[] = u"Skarnvolder \u00A0";
constexpr int minScreenWidth = 1152;
constexpr int minScreenHeight = 677;
} // namespace

bool TakeSharedFiles() {
    const std::string names[] = {ui::ToUtf8(bestListName)};
    ui::UseSharedFolder(ui::SharedFolder::Open(ui::MachineGameDir(), names));
    return ui::DropPrivilegeForGood();
}

int StartProgram(std::unique_ptr<ui::Backend> backend) {
    ui::SetResourceTable(EmbeddedResources(), ui::ResourcePages::MappedFromProgram);

    ui::NamedMutex mutex(mutexName);
    if (mutex.AlreadyExists()) {
        // A copy on another display cannot be brought here: say where it runs. The display
        // tells whether the copy runs on it; two names of one display would not.
        const std::string where = mutex.Note();
        if (!where.empty() && !backend->DisplayMarked()) {
            std::fprintf(stderr, "skarnvolder: already running on display %s\n", where.c_str());
            return 0;
        }
        // Bring the running copy back and end; a missing window leaves everything as it is.
        const ui::ForeignWindow running = backend->FindWindow(mainCaption);
        if (backend->IsForeignIconic(running)) {
            backend->RestoreForeign(running);
        }
        backend->ActivateForeign(running);
        return 0;
    }

    mutex.SetNote(backend->DisplayName());
    backend->MarkDisplay();
    ui::Application.Initialize(std::move(backend));
    ui::Application.SetMainFormOnTaskBar(true);
    ui::Application.SetTitle(applicationTitle);

    if (ui::Screen.Width() < minScreenWidth || ui::Screen.Height() < minScreenHeight) {
        // The notice stands in for the game; it is not the main form.
        auto form3 = std::make_unique<TForm3>(&ui::Application);
        form3->DoCreate();
        form3->ShowModal();
        form3->DoDestroy();
        form3.reset();
    } else {
        createWindows();
        Form1->SetCaption(mainCaption);
        // The window appears where its activation will centre it: without a compositor the
        // fade-in's transparency shows nothing, and it would first show at its designed place.
        Form1->SetLeft((ui::Screen.Width() - Form1->Width()) / 2);
        Form1->SetTop((ui::Screen.Height() - Form1->Height()) / 2);
        ui::Application.Run();
    }

    mutex.Close();
    ui::Application.Finalize();
    forgetWindows();
    return 0;
}
