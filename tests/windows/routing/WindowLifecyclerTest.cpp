/*
 * Checks how a lifecycler takes one window through showing, hiding and closing. The tests create a
 * lifecycler for a window from the fixture, run the acts its Show and Hide return, and compare the
 * journal with the expected callbacks. One parameterised test covers the two paths that finish
 * within a single frame. The others cover when animation acts are built, which showing receives a
 * close, and what a copied window refers to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/windows/routing/RoutingTest.h"
#include "windows/routing/WindowLifecycler.h"

namespace {

using namespace RoutingSupport;
using Frame::Act;
using Frame::Routing::Displays;
using Frame::Routing::WindowLifecycler;

// One row of the parameterised test. Both lists hold the complete journal in order and must not be
// empty, since the test reads their first and last texts.
struct OneStepCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Displays presentation;
    bool animator;
    Texts show;
    Texts hide;
};

class OneStepTest : public RoutingTest, public ::testing::WithParamInterface<OneStepCase> {};

// Instant skips the animators but still puts the animated objects in their end state; a window
// without animators takes the same path even when animated.
TEST_P(OneStepTest, ShowAndHideRunEveryCallbackInOneFrame) {
    const OneStepCase& test = GetParam();
    // Played out, 0.5 s would take four frames of 1/8 s, so an instant show that ran the animation
    // would fail the one-frame check.
    auto* home = MakeWindow<HomeWindow>("Home", {.animation = test.animator ? 0.5f : -1.0f});
    // Starts inactive so that the later ActiveSelf check proves Show switched the object on.
    home->GetGameObject().SetActive(false);
    auto lifecycler = WindowLifecycler::Create(*home);

    auto show = Act::Run(lifecycler->Show(test.presentation, 4));
    ASSERT_TRUE(StepUntil([&] { return lifecycler->IsShown(); }));
    EXPECT_EQ(mJournal.Texts(), test.show);
    // Entries are in time order, so equal frames at both ends put everything between them in that
    // frame too. A missing text gives -1 on both sides, which is why the full list is compared
    // first.
    EXPECT_EQ(mJournal.FrameOf(test.show.front()), mJournal.FrameOf(test.show.back()));
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    // Leaves only the hide's callbacks for the second comparison.
    mJournal.Clear();

    auto hide = Act::Run(lifecycler->Hide(test.presentation));
    ASSERT_TRUE(StepUntil([&] { return lifecycler->IsHidden(); }));
    EXPECT_EQ(mJournal.Texts(), test.hide);
    EXPECT_EQ(mJournal.FrameOf(test.hide.front()), mJournal.FrameOf(test.hide.back()));
    EXPECT_FALSE(home->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lifecycler->IsClosing()) << "only Close or a dispose sets it";
}

// The last argument names each instance after its row instead of its index, so a failure reads as
// "InstantWithAnimator". The first row expects the animator's Shown and Hidden in place of the "+"
// and "-" marks of a played animation.
INSTANTIATE_TEST_SUITE_P(
    Paths, OneStepTest,
    ::testing::Values(OneStepCase{"InstantWithAnimator",
                                  Displays::Instant,
                                  true,
                                  {"Home.OnInitialize(4)", "Home.OnAppearing", "Home.anim.Shown",
                                   "Home.OnAppeared"},
                                  {"Home.OnDisappearing", "Home.anim.Hidden", "Home.OnDisappeared",
                                   "Home.OnDispose"}},
                      OneStepCase{"AnimatedWithoutAnimator",
                                  Displays::Animated,
                                  false,
                                  {"Home.OnInitialize(4)", "Home.OnAppearing", "Home.OnAppeared"},
                                  {"Home.OnDisappearing", "Home.OnDisappeared", "Home.OnDispose"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, TheShowAnimationIsBuiltOnlyOnceTheWindowHasBeenInitialised) {
    // An animator that looks at the window when its act is built.
    class Probe : public Frame::Animations::WindowAnimator {
    public:
        // Takes the journal in the constructor, because MakeWindow binds only its own animator.
        explicit Probe(Journal& journal) : mJournal(&journal) {}
        // Notes the call itself, not a step of the act, so the entry marks when the act is built.
        std::shared_ptr<Frame::IAct> Show() override {
            mJournal->Add("build Show");
            return Act::Sequence();
        }
        std::shared_ptr<Frame::IAct> Hide() override {
            mJournal->Add("build Hide");
            return Act::Sequence();
        }

    private:
        Journal* mJournal;
    };
    // The negative time keeps the scripted animator out, leaving the probe as the only one.
    auto* home = MakeWindow<HomeWindow>("Home", {.animation = -1.0f});
    auto* probe = home->GetGameObject().AddComponent<Probe>(mJournal);
    home->SetOnShow(probe);
    home->SetOnHide(probe);
    auto lifecycler = WindowLifecycler::Create(*home);

    auto show = lifecycler->Show(Displays::Animated, 1);
    // Asking for the act has no effect on the window yet; the callbacks come once it runs.
    EXPECT_TRUE(mJournal.Texts().empty());
    Act::Run(show);
    ASSERT_TRUE(StepUntil([&] { return lifecycler->IsShown(); }));
    // The build falls between OnAppearing and OnAppeared, so an animator can rely on what the
    // window set up in its first two callbacks.
    EXPECT_EQ(mJournal.Texts(),
              (Texts{"Home.OnInitialize(1)", "Home.OnAppearing", "build Show", "Home.OnAppeared"}));
    mJournal.Clear();

    // The hide animation, by contrast, is built when Hide is asked for.
    auto hide = lifecycler->Hide(Displays::Animated);
    // The hide is not run here, so no OnDisappearing joins the entry.
    EXPECT_EQ(mJournal.Texts(), (Texts{"build Hide"}));
}

// Two lifecyclers share one window. Creating the second makes it the receiver of Close, while the
// first stays alive and must notice nothing.
TEST_F(RoutingTest, ACloseGoesToTheNewestShowingOnly) {
    auto* home = MakeWindow<HomeWindow>("Home", {.animation = -1.0f});
    home->Close(std::string("nobody"));  // no showing yet: nothing happens

    struct Listener : Frame::Routing::IWindowEvents {
        int calls = 0;
        void OnClose(std::any) override { ++calls; }
    };
    auto first = WindowLifecycler::Create(*home);
    auto firstListener = std::make_shared<Listener>();
    first->SetEvents(firstListener);
    auto second = WindowLifecycler::Create(*home);
    auto secondListener = std::make_shared<Listener>();
    second->SetEvents(secondListener);

    home->Close(std::string("x"));
    EXPECT_EQ(firstListener->calls, 0);
    EXPECT_EQ(secondListener->calls, 1);
    EXPECT_TRUE(second->IsClosing());
    EXPECT_EQ(Describe(second->Result()), "x");
    EXPECT_FALSE(first->IsClosing());

    // Once the showing is gone the window holds on to nothing.
    second.reset();
    // The first lifecycler still exists at this point, so null also shows that the window does not
    // fall back to an older showing.
    EXPECT_EQ(home->Events(), nullptr);
}

// Copying a window must redirect its animator references to the copied children; otherwise showing
// the copy would animate the original.
TEST_F(RoutingTest, AnInstantiatedWindowUsesItsOwnAnimators) {
    auto* home = MakeWindow<HomeWindow>("Home");
    auto* copy = Engine::GameObject::Instantiate(home->GetGameObject(), nullptr);
    auto* window = copy->GetComponent<HomeWindow>();
    // ASSERT ends the test here, as the lines below dereference these pointers.
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->OnShow(), nullptr);
    EXPECT_NE(window->OnShow(), home->OnShow());
    // MakeWindow puts the animator on a direct child of the root, so its parent must be the copy
    // itself.
    EXPECT_EQ(&window->OnShow()->GetGameObject().Parent()->GetTransform(), &copy->GetTransform());
    // No lifecycler was made for the copy, so it has no receiver for a close.
    EXPECT_EQ(window->Events(), nullptr);
}

}  // namespace
