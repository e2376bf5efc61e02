// The program's entry routine.

#include "app/Startup.h"

#include "EmbeddedResources.h"
#include "app/Unit3.h"
#include "bestlist/Unit2.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "platform/Shell.h"
#include "platform/TApplication.h"
#include "platform/TScreen.h"

namespace {
constexpr char16_t mutexName[] = u"U884-Tads-5I3EOS6IY9124O8821Y55";
constexpr char16_t applicationTitle[] = u"Skarnvolder";
// A second copy looks for this caption, never for the bare title.
constexpr char16_t mainCaption[] = u"Skarnvolder \u00A0";
constexpr int minScreenWidth = 1152;
constexpr int minScreenHeight = 677;
} // namespace

int StartProgram(std::unique_ptr<ui::Backend> backend) {
    ui::SetResourceTable(EmbeddedResources());

    ui::NamedMutex mutex(mutexName);
    if (mutex.AlreadyExists()) {
        // Bring the running copy back and end; a missing window leaves everything as it is.
        const ui::ForeignWindow running = backend->FindWindow(mainCaption);
        if (backend->IsForeignIconic(running))
            backend->RestoreForeign(running);
        backend->ActivateForeign(running);
        return 0;
    }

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
        Form1 = &ui::Application.CreateForm<TForm1>();
        // The other windows reach the main window only through what it offers them.
        Form2 = &ui::Application.CreateForm<TForm2>(*Form1);
        Form4 = &ui::Application.CreateForm<TForm4>(*Form1);
        Form1->SetCaption(mainCaption);
        ui::Application.Run();
    }

    mutex.Close();
    ui::Application.Finalize();
    Form1 = nullptr;
    Form2 = nullptr;
    Form4 = nullptr;
    return 0;
}
