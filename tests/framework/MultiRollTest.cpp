/*
 * Checks how a roll shows a list of models through reusable row views made from named templates.
 * The fixture builds a content object with a Row and a Header template, and MakeRoll joins them to
 * two callbacks: one fills a view from a model, the other names the template a model wants. A test
 * calls Refresh with models, then reads ActiveViews to see which views were used and Shown to see
 * what is active in the content. The number of children tells a reused view from a copied one.
 */
#include "framework/MultiRoll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

struct Row : Engine::Component {
    std::string shown;
};

struct Model {
    std::string text;
    // Matched against the name of a template's game object.
    std::string view = "Row";
};

class MultiRollTest : public Support::EngineTest {
protected:
    MultiRollTest() {
        mContent = Engine::GameObject::Create("Content");
        mRowTemplate = Engine::GameObject::Create("Row", mContent)->AddComponent<Row>();
        mHeaderTemplate = Engine::GameObject::Create("Header", mContent)->AddComponent<Row>();
    }

    Frame::MultiRoll<Model, Row> MakeRoll() {
        const std::vector<Row*> templates{mRowTemplate, mHeaderTemplate};
        return Frame::MultiRoll<Model, Row>(
            templates,
            [this](const Model& model, Row& view) {
                view.shown = model.text;
                // Lets a test see that a reused view was filled again.
                ++mInitialized;
            },
            [](const Model& model) { return model.view; });
    }

    static std::vector<Model> Rows(std::vector<std::string> texts) {
        std::vector<Model> models;
        for (auto& text : texts) {
            // The braces set only the text, so view keeps its default and the model asks for the
            // Row template.
            models.push_back({std::move(text)});
        }
        return models;
    }

    // The active children of the content, in sibling order, as "name:shown".
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < mContent->ChildCount(); ++i) {
            auto* child = mContent->Child(i);
            // Released views stay children of the content and are only inactive, so they have to
            // be skipped here.
            if (child->ActiveSelf()) {
                shown.push_back(child->Name() + ":" + child->GetComponent<Row>()->shown);
            }
        }
        return shown;
    }

    Engine::GameObject* mContent = nullptr;
    Row* mRowTemplate = nullptr;
    Row* mHeaderTemplate = nullptr;
    int mInitialized = 0;
};

TEST_F(MultiRollTest, TemplatesAreReleasedFirstAndReusedBeforeCopies) {
    auto roll = MakeRoll();
    // Making the roll deactivates both templates, so nothing shows before the first Refresh.
    EXPECT_TRUE(Shown().empty());
    roll.Refresh(Rows({"a", "b", "c"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row:a", "Row:b", "Row:c"}));
    EXPECT_EQ(roll.ActiveViews().front(), mRowTemplate);
    // The Row template itself shows a, so only b and c need copies: two templates and two copies
    // make four children.
    EXPECT_EQ(mContent->ChildCount(), 4u);  // two copies made, named after the template
}

TEST_F(MultiRollTest, SameModelsAgainReuseTheSameViewsInPlace) {
    auto roll = MakeRoll();
    roll.Refresh(Rows({"a", "b"}));
    const auto views = roll.ActiveViews();
    // Drops the count of the first Refresh, so the 2 below belongs to the second one alone.
    mInitialized = 0;
    roll.Refresh(Rows({"x", "y"}));
    EXPECT_EQ(roll.ActiveViews(), views);
    EXPECT_EQ(mInitialized, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row:x", "Row:y"}));
}

TEST_F(MultiRollTest, ShrinkingReleasesTheSurplusAndGrowingReusesItBeforeCopying) {
    auto roll = MakeRoll();
    roll.Refresh(Rows({"a", "b", "c", "d"}));
    const std::size_t children = mContent->ChildCount();
    roll.Refresh(Rows({"a"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row:a"}));
    EXPECT_EQ(roll.ActiveViews().size(), 1u);
    roll.Refresh(Rows({"p", "q", "r", "s"}));
    // The same number of children means that q, r and s took the released views and no new copy
    // was made.
    EXPECT_EQ(mContent->ChildCount(), children);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row:p", "Row:q", "Row:r", "Row:s"}));
}

TEST_F(MultiRollTest, ModelThatWantsAnotherTemplateGetsAViewOfThatTemplate) {
    auto roll = MakeRoll();
    roll.Refresh(Rows({"a", "b"}));
    // This view has to be released when its model changes to the Header template; otherwise both
    // would show for one model.
    Row* replaced = roll.ActiveViews()[0];
    std::vector<Model> models = Rows({"title", "b"});
    models[0].view = "Header";
    roll.Refresh(models);
    EXPECT_EQ(roll.ActiveViews()[0], mHeaderTemplate);
    EXPECT_FALSE(replaced->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Header:title", "Row:b"}));
}

TEST_F(MultiRollTest, ModelWithoutATemplateIsLoggedAndLeftEmpty) {
    Engine::LogCapture log;
    auto roll = MakeRoll();
    std::vector<Model> models = Rows({"a", "b"});
    models[1].view = "Footer";
    roll.Refresh(models);
    // The slot is kept as null, so views and models still share their indexes.
    EXPECT_EQ(roll.ActiveViews()[1], nullptr);
    EXPECT_EQ(log.CountContaining("Footer"), 1u);
    EXPECT_EQ(roll.CreateView("Footer"), nullptr);
    // An empty slot is no lasting state: once its model names a known template, it gets a view
    // again.
    roll.Refresh(Rows({"a", "b"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row:a", "Row:b"}));
}

}  // namespace
