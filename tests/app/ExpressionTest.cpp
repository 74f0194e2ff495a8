// The script's expressions read against the game scene: class fields, object properties
// (found by path or by name), the comparisons on numbers, text and vectors, and the errors.
#include <gtest/gtest.h>

#include "app/script/Expression.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "scene/Tuning.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// Fixture for the tests that read a scene in a known state. GoogleTest makes a new object for each
// test, so a test may change the scene, as the ones that null a reference or push a body do, and
// the next one still starts from a fresh GameFixture.
class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        // Written straight into the field, with no throw played. The tables below count on this 3:
        // `12 / main.currentScore / 2` gives 2 only because 12 / 3 is 4.
        g.game().currentScore = 3;
        // Other rows need the prompt open too: `main.goBackScreen.active` expects true, and the
        // rectangle test taps the prompt's "No" button.
        g.game().goBack();  // the exit prompt shows "Exit?"
    }
    GameFixture g;
};

// Reads single operands with no comparison around them, so a wrong value shows up as itself and
// not just as a failed `==`.
TEST_F(Expressions, ReadClassFieldsAndObjectProperties) {
    const struct {
        const char* operand;
        // The kind counts as well as the amount, because FieldValue is a variant and its equality
        // compares the held type first. Integer fields therefore expect std::int64_t, and the
        // float upForce expects double(0.195f), which is not the same number as the double 0.195.
        engine::FieldValue value;
    } cases[] = {
        {"main.currentScore", std::int64_t(3)},
        {"main.attemptsLeft", std::int64_t(2)},
        {"InputControl.upForce", double(0.195f)},
        {"InputControl.touchAllowed", true},
        {"Canvas/ExitPrompt/0.text", std::string("Exit?")},
        {"Canvas/ExitPrompt.active", true},
        {"Canvas/GameOverScreen.active", false},
        {"ChairsGroup.childCount", std::int64_t(1)},
        // The camera is a child of its rig: a first name that is not a root is looked up by name.
        {"Main Camera.position", tuning::kCameraPosition},
        {"CameraRig/Main Camera.position", tuning::kCameraPosition},
        {"BoxBase.localScale", engine::Vec3(37, 28, 32)},
        {"Main Camera.tag", std::string("MainCamera")},
    };
    for (const auto& c : cases) {
        const Reading r = readOperand(g.world(), c.operand);
        // ASSERT, not EXPECT: the next line dereferences the value, which is absent when the
        // operand could not be read.
        ASSERT_TRUE(r.value) << c.operand << ": " << r.error;
        EXPECT_EQ(*r.value, c.value) << c.operand << " read " << engine::formatFieldValue(*r.value);
    }
}

// Each ordering operator has a row that holds and one that does not, with the equal case included:
// with a score of 3, `< 3` is false and `<= 3` is true. A boolean field can also stand alone as a
// whole expression, with no `== true`.
TEST_F(Expressions, CompareNumbersTextAndVectors) {
    // The default tolerance is relative, 1e-4 of the numbers compared. 3 against 3.00001 differs
    // by 0.00001, well under 0.0003, so they count as equal. The same allowance lets the float
    // upForce equal the written 0.195.
    const struct {
        const char* expression;
        bool holds;
    } cases[] = {
        {"main.currentScore == 3", true},
        {"main.currentScore == 3.00001", true},  // numbers compare with a small tolerance
        {"main.currentScore == 4", false},
        {"main.currentScore != 4", true},
        {"main.currentScore != 3", false},
        {"main.currentScore < 4", true},
        {"main.currentScore < 3", false},
        {"main.currentScore <= 3", true},
        {"main.currentScore <= 2", false},
        {"main.currentScore > 2", true},
        {"main.currentScore > 3", false},
        {"main.currentScore >= 3", true},
        {"main.currentScore >= 4", false},
        {"main.currentScore == main.currentScore", true},
        {"main.currentScore == main.attemptsLeft", false},
        {"InputControl.upForce == 0.195", true},
        {"InputControl.touchAllowed == true", true},
        {"InputControl.touchAllowed", true},
        {"InputControl.playing", false},
        {"Canvas/ExitPrompt/0.text == \"Exit?\"", true},
        {"Canvas/ExitPrompt/0.text != \"Exit?\"", false},
        {"Canvas/ExitPrompt/0.text == \"Exit\"", false},
        {"Canvas/GameOverScreen/Card/Best.text == \"Best: 0\"", true},
        {"Main Camera.position == (-8.6, 3.2, -1.9)", true},
        {"Main Camera.position == (-8.6, 3.2, -0.9)", false},
        {"Main Camera.position != (0, 0, 0)", true},
    };
    for (const auto& c : cases) {
        const Evaluation ev = evaluate(g.world(), c.expression);
        // `ok` tells whether the expression could be read, `holds` what it came to. Without this
        // check, a row that expects false would also pass when its expression is merely
        // unreadable.
        ASSERT_TRUE(ev.ok) << c.expression << ": " << ev.error;
        EXPECT_EQ(ev.holds, c.holds) << c.expression << " (saw " << ev.seen << ")";
    }
}

// Two sorts of failure are covered: names that lead nowhere, and operands whose kinds do not go
// together, such as ordering two texts or comparing a vector with a number. Both must end as
// errors, since an answer of "false" would hide a mistyped script.
TEST_F(Expressions, UnreadableExpressionsAreErrorsThatSayWhy) {
    const struct {
        const char* expression;
        const char* says;
    } cases[] = {
        {"main.noSuchField == 1", "noSuchField"},
        {"NoSuchThing.field == 1", "NoSuchThing"},
        {"Canvas/NoSuchScreen.active", "NoSuchScreen"},
        {"Canvas/ExitPrompt.noSuchProperty", "noSuchProperty"},
        {"main", "Class.field"},
        {"main.currentScore == nothing.here", "nothing.here"},
        {"Canvas/ExitPrompt/0.text < \"Exit?\"", "=="},
        {"Canvas/ExitPrompt/0.text == 3", "text"},
        {"Main Camera.position == 3", "vector"},
    };
    for (const auto& c : cases) {
        const Evaluation ev = evaluate(g.world(), c.expression);
        EXPECT_FALSE(ev.ok) << c.expression;
        // Only a fragment is looked for, usually the offending name, so a message can be reworded
        // as long as it still points at the cause.
        EXPECT_NE(ev.error.find(c.says), std::string::npos) << c.expression << ": " << ev.error;
    }
}

// A plain TEST, since parseLiteral needs no world. Spaces around a literal are ignored, but the
// rest of the text has to be one complete literal.
TEST(Literals, ParseNumbersBooleansEscapedTextAndVectors) {
    EXPECT_EQ(parseLiteral(" 2.5 "), engine::FieldValue(2.5));
    EXPECT_EQ(parseLiteral("false"), engine::FieldValue(false));
    // After the C++ compiler has read this string, the script text still holds a backslash and an
    // n; the parser turns that pair into the line break expected on the next line.
    EXPECT_EQ(parseLiteral("\"New Best Score!\\nPrevious Best: 2\""),
              engine::FieldValue(std::string("New Best Score!\nPrevious Best: 2")));
    // The number of parts picks the type: three make a Vec3 and four a Vec4. Two make nothing, as
    // the list of bad texts shows.
    EXPECT_EQ(parseLiteral("(1, 2, 3)"), engine::FieldValue(engine::Vec3(1, 2, 3)));
    EXPECT_EQ(parseLiteral("(0.5, 0.5, 0.5, 1)"),
              engine::FieldValue(engine::Vec4(0.5f, 0.5f, 0.5f, 1)));
    // In order: nothing at all, a number with something after it, too few parts, a part that is no
    // number, a quote left open, and "nan", which many number parsers accept but which would never
    // equal anything, itself included.
    for (const char* bad : {"", "2.5x", "(1, 2)", "(1, a, 3)", "\"open", "nan"})
        EXPECT_FALSE(parseLiteral(bad)) << "'" << bad << "'";
}

// Arithmetic, explicit tolerances and text matching: what a tester needs to check a tick
// value or a message without a fixed relative tolerance getting in the way.
TEST_F(Expressions, ArithmeticTolerancesAndTextMatching) {
    // Rows are chosen so that a wrong grouping changes the answer. Grouped from the right, 3 - 1 -
    // 1 would be 3 and 12 / 3 / 2 would be 8. The vector row goes (2, 4, 6) - (1, 1, 1) = (1, 3,
    // 5), and 3 / 2 must be 1.5 although the score is an integer.
    const struct {
        const char* expression;
        // `within` replaces the default by an absolute tolerance. 0.71365 and 0.7136 are 0.00005
        // apart, inside 1e-4; 0.71366 is 0.00006 away, outside 1e-5 but inside the default, which
        // is about 0.00007 here. With `!=` the row holds when the gap is larger than the
        // tolerance: 0.01 against 0.001.
        bool holds;
    } cases[] = {
        {"main.currentScore + 2 * 3 == 9", true},  // * before +
        {"main.currentScore - 1 - 1 == 1", true},  // left to right
        {"main.currentScore / 2 == 1.5", true},
        {"12 / main.currentScore / 2 == 2", true},
        {"(1, 2, 3) * 2 - (1, 1, 1) == (1, 3, 5)", true},
        {"Main Camera.position - Main Camera.position == (0, 0, 0)", true},
        {"0.71365 == 0.7136 within 1e-4", true},
        {"0.71366 == 0.7136 within 1e-5", false},  // the default relative 1e-4 lets it pass:
        {"0.71366 == 0.7136", true},
        {"main.currentScore != 3.01 within 0.001", true},
        {"(1, 2, 3) == (1, 2, 3.05) within 0.1", true},
        {"(1, 2, 3) == (1, 2, 3.05)", false},
        {"Canvas/ExitPrompt/0.text startsWith \"Exit\"", true},
        {"Canvas/ExitPrompt/0.text startsWith \"exit\"", false},
        {"Canvas/ExitPrompt/0.text matches \"^E.*\\?$\"", true},
        {"Canvas/ExitPrompt/0.text matches \"[0-9]\"", false},
        {"\"a + b\" == \"a + b\"", true},  // no arithmetic inside quotes
    };
    for (const auto& c : cases) {
        const Evaluation ev = evaluate(g.world(), c.expression);
        ASSERT_TRUE(ev.ok) << c.expression << ": " << ev.error;
        // `seen` carries the value that was read as text, so a failing row shows what the scene
        // held.
        EXPECT_EQ(ev.holds, c.holds) << c.expression << " (saw " << ev.seen << ")";
    }
}

// A vector may be multiplied by a number, as the table above does, but not added to one. A
// tolerance has to be non-negative and belongs to equality tests, so `<` with `within` is refused
// even though both of its numbers are readable.
TEST_F(Expressions, ArithmeticAndMatchingErrorsSayWhy) {
    const struct {
        const char* expression;
        const char* says;
    } cases[] = {
        {"main.currentScore / 0 == 1", "division by zero"},
        {"(1, 2, 3) + 1 == 1", "vectors"},
        {"Canvas/ExitPrompt/0.text + 1 == 1", "cannot apply"},
        {"main.currentScore == 3 within -1", "tolerance"},
        {"main.currentScore < 3 within 1", "within goes with"},
        {"main.currentScore startsWith \"3\"", "text with text"},
        {"Canvas/ExitPrompt/0.text matches \"(\"", "not a pattern"},
        {"main.nothing + 1 == 1", "no member"},
    };
    for (const auto& c : cases) {
        const Evaluation ev = evaluate(g.world(), c.expression);
        EXPECT_FALSE(ev.ok) << c.expression;
        EXPECT_NE(ev.error.find(c.says), std::string::npos) << c.expression << ": " << ev.error;
    }
}

// Expressions are bounded where a text could run the evaluator out of stack or time: brackets
// nest at most 32 deep, a sum joins at most 1000 terms (evaluated in one pass), and a pattern
// runs on at most 1000 bytes of text. Up to the bounds everything evaluates.
TEST_F(Expressions, NestingTermsAndMatchedTextAreBounded) {
    // The leading 1 is the first term and the loop adds the others: +2 for odd i, -1 for even i.
    // sumOf(4) is "1 + 2 - 1 + 2", which is 4.
    auto sumOf = [](int terms) {
        std::string text = "1";
        for (int i = 1; i < terms; ++i) text += i % 2 ? " + 2" : " - 1";
        return text;
    };
    // nested(2) is "((1))", so the depth is exactly the number of opening brackets.
    auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    auto matching = [](std::size_t bytes) {
        // Appended piecewise: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
        std::string text(1, '"');
        // The quotes belong to the expression and are not counted in `bytes`. The text is all a's
        // and the pattern wants a c, so it can never match, and a backtracking matcher has to try
        // its way through the whole text before giving up.
        return text.append(bytes, 'a').append("\" matches \"(a|b)*c\"");
    };
    // 1000 terms: 1, then 500 of +2 and 499 of -1.
    const Reading sum = evaluateValue(g.world(), sumOf(1000));
    ASSERT_TRUE(sum.value) << sum.error;
    // Arithmetic on literals yields a double, so the expected value is written 502.0; an integer
    // 502 would be another variant type and compare unequal.
    EXPECT_EQ(*sum.value, engine::FieldValue(502.0));
    const Reading mixed = evaluateValue(g.world(), "2 * 3 + 4 * 5 - 6 / 2 / 3 - 1 * 2");
    ASSERT_TRUE(mixed.value) << mixed.error;
    // Products are worked out before the sum, and 6 / 2 / 3 runs left to right to give 1. The
    // whole comes to 23.
    EXPECT_EQ(*mixed.value, engine::FieldValue(6.0 + 20.0 - 1.0 - 2.0));
    // Exactly at the limit. Only `ok` is checked because the pattern does not match, so `holds` is
    // expected to be false.
    EXPECT_TRUE(evaluate(g.world(), matching(1000)).ok);

    // The 1001 terms and the 33 brackets lie one past their bounds, which catches a limit that is
    // off by one. The 50'000 brackets would exhaust the stack of a recursive parser that checked
    // depth too late, and the tolerance after `within` is held to the same depth.
    const struct {
        std::string expression;
        const char* says;
    } cases[] = {
        {sumOf(1001) + " == 1", "more than 1000 terms"},
        {nested(33) + " == 1", "nested more than 32"},
        {nested(50'000), "nested more than 32"},
        {"1 == 1 within " + nested(40), "nested more than 32"},
        {matching(20'000), "at most 1000 bytes"},
    };
    for (const auto& c : cases) {
        const Evaluation ev = evaluate(g.world(), c.expression);
        // Cut to 80 characters so that a failure does not print tens of thousands of brackets.
        EXPECT_FALSE(ev.ok) << c.expression.substr(0, 80);
        EXPECT_NE(ev.error.find(c.says), std::string::npos) << ev.error;
    }
    EXPECT_FALSE(evaluateValue(g.world(), sumOf(100'000)).value);
    // The deepest nesting allowed, the partner of the 33 row above. The check is only that no
    // complaint about nesting comes back.
    EXPECT_EQ(evaluateValue(g.world(), nested(32)).error.find("nested"), std::string::npos)
        << "32 deep is within the bound";
}

// Objects made at run time are copies named like their template: a tester reaches them by
// following the behaviours' references, reads lists, and walks into children.
TEST_F(Expressions, FollowReferencesListsChildrenAndMaterials) {
    // Expected values are taken from the live objects, and no frame runs before they are read, so
    // even positions and velocities can be compared exactly. A reference to an object reads as
    // that object's unique path.
    InputControl& in = g.input();
    ASSERT_NE(in.chair, nullptr);
    // One body serves two rows, which reach it under different names: `body` and the component's
    // type name `RigidBody`.
    const auto* body = in.chair->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    const auto* sky = g.world().service<engine::Environment>()->skyMaterial().get();
    const struct {
        const char* operand;
        // An element read on its own keeps its integer type, while the difference of two prices is
        // expected as a double: arithmetic gives doubles even from integers.
        engine::FieldValue value;
    } cases[] = {
        {"InputControl.chair", in.chair->uniquePath()},
        {"InputControl.chair.path", in.chair->uniquePath()},
        {"InputControl.chair.position", in.chair->position()},
        {"InputControl.chair.body.mass", double(body->mass())},
        {"InputControl.chair.RigidBody.velocity", body->velocity()},
        {"InputControl.chairPrefabs.length", std::int64_t(in.chairPrefabs.size())},
        {"InputControl.chairPrefabs[4]", in.chairPrefabs[4]->uniquePath()},
        {"InputControl.chairPrefabs[4].name", in.chairPrefabs[4]->name()},
        {"InputControl.chairsGroup/0.name", in.chairsGroup->child(0)->name()},
        {"main.chairPrices.length", std::int64_t(30)},
        {"main.chairPrices[3]", std::int64_t(g.game().chairPrices[3])},
        {"main.chairPrices[29] - main.chairPrices[0]",
         double(g.game().chairPrices[29] - g.game().chairPrices[0])},
        {"main.sounds.length", std::int64_t(6)},
        {"main.goBackScreen.active", true},
        {"main.scoreText.text", g.game().scoreText->text},
        {"InputControl.chair.material.color",
         in.chair->getComponent<engine::MeshRenderer>()->sharedMaterial()->color},
        {"Sky.material._SkyTint", sky->getColor("_SkyTint")},
        {"Sky.material.name", sky->name},
    };
    for (const auto& c : cases) {
        // evaluateValue rather than readOperand, because one of the rows subtracts two elements.
        const Reading r = evaluateValue(g.world(), c.operand);
        ASSERT_TRUE(r.value) << c.operand << ": " << r.error;
        EXPECT_EQ(*r.value, c.value) << c.operand << " read " << engine::formatFieldValue(*r.value);
    }
    // The commands that take an object take a reference too.
    EXPECT_EQ(readObject(g.world(), "InputControl.chair").object, in.chair);
    EXPECT_EQ(readObject(g.world(), "InputControl.chairsGroup/0").object, in.chairsGroup->child(0));
    // The score is readable but is no object, so the answer is a null object and not some nearby
    // one.
    EXPECT_EQ(readObject(g.world(), "main.currentScore").object, nullptr);
}

// An expression taken apart once, with the field lists kept (the runner's `until`), reads what
// a fresh evaluation reads: the live values, the chairs a throw makes, the new scene after a
// reload, and the same errors.
TEST(CompiledExpressions, ReadTheLiveSceneAsAFreshEvaluationDoes) {
    // Makes its own GameFixture, so the score of 3 and the open exit prompt of the other tests are
    // not set up here.
    GameFixture g;
    // One cache is shared by all the compiled expressions and lives through every stage, the
    // reload included. A field list that outlived its component would show up as a difference from
    // the fresh evaluation.
    engine::FieldsCache kept;
    // Positions 0 and 1 are used by index further down, so new texts belong at the end. The last
    // two cannot be read, which makes the comparison cover error texts as well.
    const char* texts[] = {"main.currentScore",
                           "main.currentScore + 1 == 8",
                           "InputControl.chair.body.velocity",
                           "InputControl.lowerChair.position",
                           "InputControl.touchAllowed == true",
                           "main.noSuchField == 1",
                           "main.currentScore == InputControl.nothing"};
    std::vector<CompiledExpression> compiled;
    for (const char* t : texts) compiled.emplace_back(t);
    // Evaluates every text both ways with no frame in between, so the two see the same scene, and
    // compares all four parts of the result. `when` names the stage in a failure.
    auto sameAsFresh = [&](const char* when) {
        for (std::size_t i = 0; i < compiled.size(); ++i) {
            const Evaluation fresh = evaluate(g.world(), texts[i]);
            const Evaluation again = compiled[i].evaluate(g.world(), kept);
            EXPECT_EQ(again.ok, fresh.ok) << texts[i] << " " << when;
            EXPECT_EQ(again.holds, fresh.holds) << texts[i] << " " << when;
            EXPECT_EQ(again.seen, fresh.seen) << texts[i] << " " << when;
            EXPECT_EQ(again.error, fresh.error) << texts[i] << " " << when;
        }
    };
    sameAsFresh("at the start");
    g.game().currentScore = 7;
    sameAsFresh("after the score changed");
    // sameAsFresh shows only that both ways agree; this line pins the answer itself. With the
    // score at 7, 7 + 1 == 8 holds.
    EXPECT_TRUE(compiled[1].evaluate(g.world(), kept).holds);
    // The throw changes which chairs `chair` and `lowerChair` refer to, so a compiled expression
    // has to follow the reference anew each time. ASSERT, because the later stages mean little
    // without a throw.
    ASSERT_TRUE(g.throwChair(0.55));
    sameAsFresh("after a throw");
    g.world().reloadScene();
    g.frames(2);
    // g.game() is asked again after the reload, not kept in a reference from before it. 11 differs
    // from the 7 set earlier, so the final check cannot pass on that older value.
    g.game().currentScore = 11;
    sameAsFresh("after a reload");
    EXPECT_EQ(compiled[0].evaluate(g.world(), kept).seen, "11");
}

// The shortest start that reads wins, so an object whose name holds a dot is still found.
TEST_F(Expressions, AnObjectNameWithADotIsFound) {
    // The operand can be split at either dot. "Sign v1" names no object, so the reader goes on to
    // "Sign v1.2" and is left with `position`.
    g.world().createObject("Sign v1.2").setPosition({1, 2, 3});
    const Reading r = readOperand(g.world(), "Sign v1.2.position");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(*r.value, engine::FieldValue(engine::Vec3(1, 2, 3)));
}

TEST_F(Expressions, ReferencesAndListsThatCannotBeFollowedSayWhy) {
    // Cleared by hand so that one row can try to go through a null reference; the end of the test
    // reads the same reference without going through it.
    g.input().stair = nullptr;
    // The list has 30 elements, so 30 is the first index outside it and gets a message about
    // range. `[x]` and `[-1]` are not accepted as indexes at all and are answered with the `[n]`
    // form.
    const struct {
        const char* operand;
        const char* says;
    } cases[] = {
        {"main.chairPrices[30]", "index 30 is outside main.chairPrices (30 elements)"},
        {"main.chairPrices[x]", "[n]"},
        {"main.chairPrices[-1]", "[n]"},
        {"main.chairPrices", "is a list"},
        {"main.currentScore[0]", "not a list"},
        {"main.chairPrices.size", "(it has [index] and length)"},
        {"InputControl.stair.position", "InputControl.stair is null"},
        {"main.currentScore/0", "not an object"},
        {"main.goBackScreen/NoChild.active", "no child 'NoChild'"},
        {"InputControl.chair.body.nothing", "InputControl.chair.body has no member 'nothing'"},
        {"InputControl.chair.material.shine", "named colours"},
        {"Sky.colour", "(it has tint"},
        {"InputControl", "not Class.field"},
    };
    for (const auto& c : cases) {
        const Reading r = evaluateValue(g.world(), c.operand);
        EXPECT_FALSE(r.value) << c.operand;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.operand << ": " << r.error;
    }
    // Reading a null reference is no error: it gives the text "null", so a script can test for it.
    // Only a further step such as `.position` fails.
    EXPECT_EQ(*readOperand(g.world(), "InputControl.stair").value,
              engine::FieldValue(std::string("null")));
}

// A widget's rectangle says where a tap lands: a press at the centre of the prompt's "No"
// closes the prompt; an object with no widget has no rectangle.
TEST_F(Expressions, AWidgetsRectangleIsWhereItsTapLands) {
    const Reading r = readOperand(g.world(), "Canvas/ExitPrompt/No.rect");
    ASSERT_TRUE(r.value) << r.error;
    const auto& rect = std::get<engine::Vec4>(*r.value);
    // The rectangle holds left, top or bottom edge, width and height in x, y, z and w, so the
    // centre is the corner plus half the size. A rectangle (0.2, 0.4, 0.1, 0.2) gives (0.25, 0.5).
    const float x = rect.x + rect.z / 2, y = rect.y + rect.w / 2;
    // The frame after the release gives the game a step in which to act on the tap before the
    // expect looks at the prompt.
    EXPECT_EQ(g.play("press " + std::to_string(x) + " " + std::to_string(y) +
                     "\nrelease\nframes 1\nexpect Canvas/ExitPrompt.active == false"),
              0);
    EXPECT_NE(readOperand(g.world(), "BoxBase.rect").error.find("no member 'rect'"),
              std::string::npos);
}

// A body's mass, drag and the last impulse it took read from the outside, as a tester
// checks a throw without the game's code.
TEST_F(Expressions, ReadABodysMassDragAndLastImpulse) {
    engine::RigidBody* body = nullptr;
    // Any body will do, so the walk takes the first one it meets. It still visits the remaining
    // objects, and the null check inside keeps later bodies from replacing that first one.
    for (auto& root : g.world().roots())
        root->visit([&](engine::GameObject& o) {
            if (!body) body = o.getComponent<engine::RigidBody>();
        });
    ASSERT_NE(body, nullptr);
    const std::string path = body->object().path();
    // Read before the push, so that the value found afterwards can only come from it.
    EXPECT_EQ(*readOperand(g.world(), path + ".lastImpulse").value,
              engine::FieldValue(engine::Vec3(0.0f)));
    // VelocityChange sets the change in speed regardless of mass, while the impulse is mass times
    // that change. A body of mass 1.5 pushed by 2 would report 3, hence the 2 * mass expected
    // below.
    body->addForce(engine::Vec3(0, 2, 0), engine::ForceMode::VelocityChange);
    const Reading impulse = readOperand(g.world(), path + ".lastImpulse");
    ASSERT_TRUE(impulse.value) << impulse.error;
    EXPECT_EQ(*impulse.value, engine::FieldValue(engine::Vec3(0, 2 * body->mass(), 0)));
    // std::to_string keeps six decimals, so the mass may be slightly rounded in the text; the
    // default tolerance of `==` absorbs that.
    const Evaluation mass = evaluate(g.world(), path + ".mass == " + std::to_string(body->mass()));
    EXPECT_TRUE(mass.ok && mass.holds) << mass.error << mass.seen;
    const Evaluation drag = evaluate(g.world(), path + ".drag >= 0");
    EXPECT_TRUE(drag.ok && drag.holds) << drag.error;
}

// The environment's values: the sky's tint follows its material, the sun its direction.
TEST_F(Expressions, ReadTheSky) {
    auto* env = g.world().service<engine::Environment>();
    ASSERT_NE(env, nullptr);
    // The colour is changed on the material and read back through `Sky.tint`, which shows that the
    // tint is looked up there and not kept as a separate copy. These fractions are exact in
    // binary.
    env->skyMaterial()->setColor("_SkyTint", engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    const Evaluation tint = evaluate(g.world(), "Sky.tint == (0.25, 0.5, 0.75, 1) within 1e-6");
    EXPECT_TRUE(tint.ok && tint.holds) << tint.error << tint.seen;
    env->sunDirection = engine::Vec3(0, -1, 0);
    EXPECT_EQ(*readOperand(g.world(), "Sky.sunDirection").value,
              engine::FieldValue(engine::Vec3(0, -1, 0)));
    // An unknown property must give no value at all, not a default colour.
    EXPECT_FALSE(readOperand(g.world(), "Sky.colour").value);
}

}  // namespace
}  // namespace tumbleseat::test
