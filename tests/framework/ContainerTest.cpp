/*
 * Exercises a container that makes objects on request from registered factories, keeps one for
 * each key and runs wiring callbacks after creation. Keys are strings, and a type stands for its
 * short name, so asking by type or by that name reaches the same entry. A factory may ask for
 * further objects; these are created at once, inside the outer factory, while wiring waits until
 * the outermost creation is over. Factories and callbacks write to a shared trace, and many tests
 * compare its order.
 */
#include "framework/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/signals/Parameter.h"

namespace {

using Frame::Container;
using Frame::Signals::IParameter;
using Frame::Signals::Parameter;

// Outlives the single test, so the fixture clears it before each one.
std::vector<std::string> gTrace;

struct Grid {
    // The name type is instantiated while Grid is still incomplete, so it must not need Grid's
    // size or members.
    static constexpr Frame::TypeName<Grid> ShortName{"Grid"};
};
struct Level {
    static constexpr Frame::TypeName<Level> ShortName{"Level"};
    std::shared_ptr<Grid> grid;
};
struct Router {
    static constexpr Frame::TypeName<Router> ShortName{"Router"};
    // Records the moment of construction, which tells creation on request from creation at
    // registration.
    Router() { gTrace.push_back("Router()"); }
};
// A type we cannot edit gets its name from the trait.
struct Foreign {};

}  // namespace

// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed around it. It must also come before the first use of the trait with this
// type.
template <>
struct Frame::ShortNameTrait<Foreign> {
    static constexpr std::string_view Value = "Foreign";
};

namespace {

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() { gTrace.clear(); }

    // Level's factory asks for Grid; both have wiring callbacks.
    void RegisterLevelAndGrid() {
        mContainer.Register<Grid>(
            [](Container&) {
                gTrace.push_back("create Grid");
                return std::make_shared<Grid>();
            },
            [](Container&, Grid&) { gTrace.push_back("wire Grid"); });
        mContainer.Register<Level>(
            [](Container& container) {
                gTrace.push_back("create Level");
                auto level = std::make_shared<Level>();
                // Runs Grid's factory right here if Grid does not exist yet, so "create Grid"
                // falls between the two Level entries.
                level->grid = container.Resolve<Grid>();
                gTrace.push_back("created Level");
                return level;
            },
            [](Container&, Level&) { gTrace.push_back("wire Level"); });
    }

    Container mContainer;
    Engine::LogCapture mLog;
};

TEST_F(ContainerTest, UnregisteredKeyWarnsOnEveryCallAndGivesNone) {
    // A missing key gives null and a warning, not an exception. The second call asks by type, and
    // its message shows the short name used as the key.
    EXPECT_EQ(mContainer.Resolve("Score"), nullptr);
    EXPECT_EQ(mContainer.Resolve<Grid>(), nullptr);
    const auto lines = mLog.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].message, "Can't resolve Score");
    EXPECT_EQ(lines[1].message, "Can't resolve Grid");
}

TEST_F(ContainerTest, SingletonIsMadeOnceOnFirstRequest) {
    int made = 0;
    mContainer.Register<Grid>([&](Container&) {
        ++made;
        return std::make_shared<Grid>();
    });
    // Registration alone must not run the factory.
    EXPECT_EQ(made, 0);
    const auto first = mContainer.Resolve<Grid>();
    EXPECT_EQ(mContainer.Resolve<Grid>(), first);
    EXPECT_EQ(mContainer.Resolve("Grid"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(ContainerTest, DependenciesAreCreatedFirstThenWiredInRequestOrderOnce) {
    RegisterLevelAndGrid();
    const auto level = mContainer.Resolve<Level>();
    EXPECT_EQ(level->grid, mContainer.Resolve<Grid>());
    mContainer.Resolve<Level>();
    // Level is wired before Grid because it was requested first, although Grid was finished first.
    // The two later requests add nothing to the trace.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"create Level", "create Grid", "created Level",
                                                "wire Level", "wire Grid"}));
}

TEST_F(ContainerTest, EarlierRequestForADependencyWiresOnlyThatOne) {
    RegisterLevelAndGrid();
    mContainer.Resolve<Grid>();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"create Grid", "wire Grid"}));
    gTrace.clear();
    // Grid exists and is already wired, so Level's factory gets the ready object and only Level's
    // callback runs.
    mContainer.Resolve<Level>();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"create Level", "created Level", "wire Level"}));
}

TEST_F(ContainerTest, WiringMayResolveKeysThatAreWiredInTheSamePass) {
    mContainer.Register<Router>([](Container&) { return std::make_shared<Router>(); },
                                [](Container&, Router&) { gTrace.push_back("wire Router"); });
    mContainer.Register<Grid>([](Container&) { return std::make_shared<Grid>(); },
                              [](Container& container, Grid&) {
                                  gTrace.push_back("wire Grid");
                                  // Asked for during wiring, when Level and Grid are both created.
                                  // Router is still made and wired before the outer request
                                  // returns.
                                  container.Resolve<Router>();
                              });
    mContainer.Register<Level>(
        [](Container& container) {
            container.Resolve<Grid>();
            return std::make_shared<Level>();
        },
        [](Container&, Level&) { gTrace.push_back("wire Level"); });
    mContainer.Resolve<Level>();
    EXPECT_EQ(gTrace,
              (std::vector<std::string>{"wire Level", "wire Grid", "Router()", "wire Router"}));
}

TEST_F(ContainerTest, CircularRequestNamesTheKeyAndLeavesTheContainerUsable) {
    // Level asks for Grid, and Grid asks for Level while Level's factory is still running. The
    // error names the key that was requested again.
    mContainer.Register<Level>([](Container& container) {
        container.Resolve<Grid>();
        return std::make_shared<Level>();
    });
    mContainer.Register<Grid>([](Container& container) {
        container.Resolve<Level>();
        return std::make_shared<Grid>();
    });
    try {
        mContainer.Resolve<Level>();
        FAIL() << "no CircularReference";
    } catch (const Frame::CircularReference& error) {
        EXPECT_STREQ(error.what(),
                     "Recursive reference is not supported during instance creation! Check "
                     "type/name 'Level'!");
    }
    // The failed request left nothing open: a good registration is still created and wired.
    mContainer.Register<Router>([](Container&) { return std::make_shared<Router>(); },
                                [](Container&, Router&) { gTrace.push_back("wire Router"); });
    // Wiring runs only once no creation counts as open, so the callback in the trace shows that
    // the exception unwound that state.
    EXPECT_NE(mContainer.Resolve<Router>(), nullptr);
    EXPECT_EQ(gTrace.back(), "wire Router");
}

TEST_F(ContainerTest, CycleIsCaughtAlsoAfterANestedCreationFinished) {
    int levels = 0;
    mContainer.Register<Grid>([](Container&) { return std::make_shared<Grid>(); });
    mContainer.Register<Router>([](Container& container) {
        container.Resolve<Level>();
        return std::make_shared<Router>();
    });
    mContainer.Register<Level>([&](Container& container) {
        ++levels;
        container.Resolve<Grid>();  // finishes before the cycle below
        container.Resolve<Router>();
        return std::make_shared<Level>();
    });
    EXPECT_THROW(mContainer.Resolve<Level>(), Frame::CircularReference);
    // When Grid finishes, only Grid may stop counting as under creation. If Level's mark were lost
    // with it, Router's request would run Level's factory a second time.
    EXPECT_EQ(levels, 1);
}

TEST_F(ContainerTest, ReRegistrationReplacesAlsoAcrossTypeAndGivenName) {
    mContainer.Register<Grid>([](Container&) { return std::make_shared<Grid>(); });
    const auto first = mContainer.Resolve<Grid>();
    // The first object is still held here, so the new one is sure to have another address and the
    // comparison below means something.
    auto replacement = std::make_shared<Grid>();
    // The given name equals the type's short name, so this overwrites the same entry and drops the
    // object it had already made.
    mContainer.Register<Grid>("Grid", [replacement](Container&) { return replacement; });
    EXPECT_EQ(mContainer.Resolve<Grid>(), replacement);
    EXPECT_NE(mContainer.Resolve<Grid>(), first);
    // Replacing a registration is allowed and logs nothing.
    EXPECT_EQ(mLog.Lines().size(), 0u);
}

TEST_F(ContainerTest, KeysKeepTheOrderOfTheirFirstRegistration) {
    mContainer.Register<Level>([](Container&) { return std::make_shared<Level>(); });
    mContainer.Register<Parameter<int>>(
        "Score", [](Container&) { return std::make_shared<Parameter<int>>(0); });
    mContainer.Register<Grid>([](Container&) { return std::make_shared<Grid>(); });
    // Replaces the entry in its old place, so Level stays in front and is listed once.
    mContainer.Register<Level>([](Container&) { return std::make_shared<Level>(); });
    EXPECT_EQ(mContainer.Keys(), (std::vector<std::string>{"Level", "Score", "Grid"}));
}

TEST_F(ContainerTest, RegisterWithoutFactoryConstructsAtOnce) {
    // Without a factory the constructor runs here and not on the first request, which then returns
    // the object already made.
    mContainer.Register<Router>();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Router()"}));
    mContainer.Resolve<Router>();
    EXPECT_EQ(gTrace.size(), 1u);
}

TEST_F(ContainerTest, NamedParameterResolvesAsItsInterfaceAndNothingElse) {
    mContainer.Register<Parameter<bool>>(
        "IsGameOver", [](Container&) { return std::make_shared<Parameter<bool>>(true); });
    const auto face = mContainer.Resolve<IParameter<bool>>("IsGameOver");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->Value());
    EXPECT_EQ(face.get(), mContainer.Resolve<Parameter<bool>>("IsGameOver").get());
    // The form without a value type is a further interface through which the same parameter can be
    // reached.
    EXPECT_NE(mContainer.Resolve<Frame::Signals::IParameter<>>("IsGameOver"), nullptr);
    // The two failures differ: a key that exists but holds another type throws, while an unknown
    // key gives null.
    EXPECT_THROW(mContainer.Resolve<IParameter<long>>("IsGameOver"), Frame::InvalidConversion);
    EXPECT_EQ(mContainer.Resolve<IParameter<long>>("Missing"), nullptr);
}

// A router registered under its interface, as the root registers "Menus" and "Popups".
struct IRouter {
    virtual ~IRouter() = default;
};
// Carries data, so that a write through one pointer can be read back through another.
struct IBackHandler {
    virtual ~IBackHandler() = default;
    int presses = 0;
};
struct MenuRouter final : IRouter, IBackHandler {};
struct IUnrelated {
    virtual ~IUnrelated() = default;
};

TEST_F(ContainerTest, ObjectUnderAnInterfaceResolvesAsWhatItReallyIs) {
    // The return type hides MenuRouter from the registration, so the concrete type can only be
    // found from the object itself at run time.
    mContainer.Register<IRouter>("Menus", [](Container&) -> std::shared_ptr<IRouter> {
        return std::make_shared<MenuRouter>();
    });
    const auto face = mContainer.Resolve<IRouter>("Menus");
    ASSERT_NE(face, nullptr);
    const auto concrete = mContainer.Resolve<MenuRouter>("Menus");
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete.get(), dynamic_cast<MenuRouter*>(face.get()));
    // Another interface lies elsewhere in the object: the pointer must be adjusted to it.
    const auto back = mContainer.Resolve<IBackHandler>("Menus");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back.get(), static_cast<IBackHandler*>(concrete.get()));
    back->presses = 3;
    EXPECT_EQ(concrete->presses, 3);
    // What it is not stays an error, polymorphic or not.
    EXPECT_THROW(mContainer.Resolve<IUnrelated>("Menus"), Frame::InvalidConversion);
    EXPECT_THROW(mContainer.Resolve<Grid>("Menus"), Frame::InvalidConversion);
}

TEST_F(ContainerTest, ResolvedObjectSharesTheRegistrationsOwnership) {
    std::weak_ptr<MenuRouter> made;
    std::shared_ptr<IBackHandler> back;
    {
        Container container;
        container.Register<IRouter>("Menus", [&](Container&) -> std::shared_ptr<IRouter> {
            auto router = std::make_shared<MenuRouter>();
            // Watches the object without keeping it alive.
            made = router;
            return router;
        });
        back = container.Resolve<IBackHandler>("Menus");
    }
    // The container is gone; the handle it gave out still holds the whole object.
    EXPECT_FALSE(made.expired());
    // The last owner goes here. It is typed as the second base, yet it has to destroy the whole
    // router.
    back.reset();
    EXPECT_TRUE(made.expired());
}

TEST_F(ContainerTest, SceneComponentsAreHandedOutButNotOwned) {
    Grid sceneGrid;
    Foreign foreign;
    {
        Container container;
        // A factory may return a raw pointer to an object that someone else owns. Both objects are
        // local variables, so a container that deleted them would free memory that was never
        // allocated with new.
        container.Register<Grid>([&](Container&) { return &sceneGrid; });
        container.Register<Foreign>([&](Container&) { return &foreign; });
        EXPECT_EQ(container.Resolve<Grid>().get(), &sceneGrid);
        EXPECT_EQ(container.Resolve("Foreign").get(), &foreign);
    }
    // Nothing was deleted (the sanitizer build would catch it): the objects are still ours.
    EXPECT_EQ(Frame::ShortNameOf<Foreign>(), "Foreign");
}

}  // namespace
