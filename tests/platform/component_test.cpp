// The component tree: the owner's ordered list, lookup by name, loading, parents.

#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

TEST(ComponentTree, OwnerKeepsCreationOrderAndFindsNamesWithoutRegardToCase) {
    TForm form(nullptr, "Form2");
    TLabel a(&form, "Label10");
    // On the heap, so that it can be destroyed in mid-test while its neighbours stay.
    auto b = std::make_unique<TLabel>(&form, "label11");
    TImage c(&form, "Image1");
    ASSERT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(form.Components(1), b.get());
    EXPECT_EQ(c.ComponentIndex(), 2);
    struct Case {
        const char* name;
        TComponent* expected;
    };
    // "Label1" is the start of "Label10" but must not match it, and an empty name finds nothing.
    for (const Case& k : {Case{"LABEL10", &a}, Case{"Label11", b.get()}, Case{"image1", &c},
                          Case{"Label1", nullptr}, Case{"", nullptr}}) {
        EXPECT_EQ(form.FindComponent(k.name), k.expected) << k.name;
    }
    b.reset();
    EXPECT_EQ(form.ComponentCount(), 2);
    // Removing the middle component closes the gap: the image moves from index 2 to 1.
    EXPECT_EQ(c.ComponentIndex(), 1);
    EXPECT_EQ(form.FindComponent("label11"), nullptr);
}

TEST(ComponentTree, ComponentsOutlivingTheirOwnerAreLeftWithoutOne) {
    auto owner = std::make_unique<TForm>(nullptr);
    TPanel panel(owner.get());
    panel.SetParent(owner.get());
    TLabel label(owner.get());
    label.SetParent(&panel);
    // The form owns both and is the panel's parent, while the label's parent is the panel, which
    // survives. So the panel must lose its parent, and the label's way up to a form ends at the
    // panel.
    owner.reset();
    EXPECT_EQ(panel.Owner(), nullptr);
    EXPECT_EQ(panel.Parent(), nullptr);
    EXPECT_EQ(label.ParentForm(), nullptr);
    label.SetCaption(u"no form to repaint");
}

// Logs each call of Loaded with the loading state at that moment. The log is held by reference and
// must outlive the component.
class Recorder : public TLabel {
public:
    Recorder(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TLabel(owner, std::move(name)), log_(log) {}

protected:
    void Loaded() override {
        TLabel::Loaded();
        log_.push_back(Name() + (Loading() ? " loading" : " loaded"));
    }

private:
    std::vector<std::string>& log_;
};

TEST(ComponentTree, EndLoadingCallsLoadedOnceEverythingHasLeftTheLoadingState) {
    std::vector<std::string> log;
    TForm form(nullptr);
    Recorder first(&form, "first", log);
    Recorder second(&form, "second", log);
    form.BeginLoading();
    EXPECT_TRUE(second.Loading());
    second.SetCaption(u"a long caption");
    const int sizeWhileLoading = second.Width();
    form.EndLoading();
    // The calls come in creation order, and each component had left the loading state when its own
    // Loaded ran.
    EXPECT_EQ(log, (std::vector<std::string>{"first loaded", "second loaded"}));
    EXPECT_NE(second.Width(), sizeWhileLoading) << "AutoSize waits for Loaded";
}

TEST(ComponentTree, ParentColourAndShowingFollowTheParents) {
    TForm form(nullptr);
    TPanel panel(&form);
    panel.SetParent(&form);
    TLabel label(&form);
    label.SetParent(&panel);
    panel.SetColor(clYellow);
    EXPECT_EQ(label.Color(), clYellow);
    label.SetColor(clRed);
    EXPECT_EQ(label.Color(), clRed);
    // The label's own red cut it off from the panel; following the parent again gives the panel's
    // yellow back.
    label.SetParentColor(true);
    EXPECT_EQ(label.Color(), clYellow);

    EXPECT_FALSE(label.Showing()) << "the form is not shown";
    form.Show();
    EXPECT_TRUE(label.Showing());
    // Hiding the panel takes the label off the screen but leaves the label's own Visible flag set.
    panel.Hide();
    EXPECT_FALSE(label.Showing());
    EXPECT_TRUE(label.Visible());
}

TEST(ComponentTree, ClientAndScreenCoordinatesAddTheParentsAndTheBorder) {
    TForm form(nullptr);
    form.SetBounds(100, 200, 300, 300);
    TPanel panel(&form);
    panel.SetParent(&form);
    panel.SetBounds(10, 20, 100, 100);
    TImage image(&form);
    image.SetParent(&panel);
    image.SetBounds(5, 6, 10, 10);
    // In the form the origin is 10 + 5 and 20 + 6. On the screen the form's position and the point
    // inside the image are added: 100 + 15 + 1 = 116 and 200 + 26 + 1 = 227.
    EXPECT_EQ(image.OriginInForm(), (TPoint{15, 26}));
    EXPECT_EQ(image.ClientToScreen({1, 1}), (TPoint{116, 227}));
    EXPECT_EQ(image.ScreenToClient({116, 227}), (TPoint{1, 1}));
}

} // namespace
} // namespace ui
