// Widgets driven by touches: toggles and their groups, sliders, image buttons, text input; drawing order.
#include "UIFixture.h"
#include "platform/render/DrawList2D.h"

namespace cb::test {
namespace {

using Widgets = UIFixture;

TEST_F(Widgets, TogglesOfAGroupAreExclusiveAndNotify) {
    UIToggle* boxes[3];
    std::vector<std::string> changes;
    // The boxes stand at x = -200, 0 and 200, and the taps below use those positions. The marks
    // have no collider, so a tap on one goes to its box.
    for (int i = 0; i < 3; ++i) {
        GameObject* o =
            Box(("Check" + std::to_string(i)).c_str(), -200.0f + 200.0f * static_cast<float>(i), 0, 80, 80);
        GameObject* mark = Box("Mark", 0, 0, 60, 60, 1, o, false);
        boxes[i] = o->AddComponent<UIToggle>();
        boxes[i]->group = 7;
        boxes[i]->checkSprite = mark->GetComponent<UIWidget>();
        // The index is captured by value because the loop variable is gone by the time a tap calls
        // the handler.
        boxes[i]->onChange.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    auto* loose = Box("Loose", 0, 200, 80, 80)->AddComponent<UIToggle>();
    Tap(Px(-200, 0));
    Tap(Px(200, 0));
    EXPECT_FALSE(boxes[0]->isChecked());
    EXPECT_FALSE(boxes[1]->isChecked());
    EXPECT_TRUE(boxes[2]->isChecked());
    // The box that loses its check reports before the one that gains it, and the untouched middle
    // box reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FLOAT_EQ(boxes[0]->checkSprite->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(boxes[2]->checkSprite->alpha(), 1.0f);
    Tap(Px(200, 0));  // clicking the checked one of a group keeps it checked
    EXPECT_TRUE(boxes[2]->isChecked());
    // With this set, a click may uncheck the last checked box and leave the group with none.
    boxes[2]->optionCanBeNone = true;
    Tap(Px(200, 0));
    EXPECT_FALSE(boxes[2]->isChecked());
    Tap(Px(0, 200));
    Tap(Px(0, 200));  // a toggle without a group flips
    EXPECT_FALSE(loose->isChecked());
    // The toggle is unchecked at this point, so a click that got through would show as checked.
    loose->SetEnabled(false);
    Tap(Px(0, 200));
    EXPECT_FALSE(loose->isChecked()) << "a disabled toggle ignores clicks";
}

TEST_F(Widgets, SliderFollowsThePressingFingerAndNotifiesChanges) {
    GameObject* o = Box("Slider", 0, 0, 400, 40);
    // The fill's parent is the slider and its pivot is Left, so at x = -200 it starts at the left
    // edge of the 400-unit track and grows to the right.
    GameObject* fill = Box("Fill", -200, 0, 400, 40, 1, o, false);
    auto* fg = fill->GetComponent<UISprite>();
    fg->pivot = UIPivot::Left;
    fg->type = UISpriteType::Filled;
    auto* slider = o->AddComponent<UISlider>();
    slider->foreground = fg;
    // Receives the value by message name and not through onChange. The starting -1 lies outside
    // the slider's range, so a value of 1 later shows that the message arrived.
    struct Receiver : Behaviour {
        float last = -1.0f;
        void OnSliderChange(float v) { last = v; }
    };
    // The name given here is what links the slider's message to the method.
    RegisterComponent<Receiver>("SliderReceiver").Message("OnSliderChange", &Receiver::OnSliderChange);
    auto* receiver = o->AddComponent<Receiver>();
    slider->eventReceiver = o;
    std::vector<float> seen;
    slider->onChange.Subscribe([&](float v) { seen.push_back(v); });

    // The track runs from -200 to 200, so the value is (-100 + 200) / 400 = 0.25.
    Input::BeginTouch(0, Px(-100, 0));  // a quarter along the track
    Steps(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(fg->fillAmount(), 0.25f, 1e-4f);
    // The finger is now far outside the slider's box, and the slider still follows it because the
    // press began there.
    Input::MoveTouch(0, Px(900, 0));  // beyond the end: clamped
    Steps(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::EndTouch(0);
    Steps(1);
    EXPECT_FLOAT_EQ(receiver->last, 1.0f);
    const std::size_t notified = seen.size();
    slider->SetValue(1.0f);
    EXPECT_EQ(seen.size(), notified) << "an unchanged value does not notify";
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1. 0.3 lies nearest to 0.25.
    slider->numberOfSteps = 5;
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(Widgets, ImageButtonShowsItsStatesAndClicksOnlyWhenEnabled) {
    GameObject* o = Box("Button", 0, 0, 120, 60);
    auto* sprite = o->GetComponent<UISprite>();
    // The name is set before the button is added because the button picks up its normal sprite
    // from it, as the check below shows before a step has run.
    sprite->SetSpriteName("ButtonNull_2");
    auto* button = o->AddComponent<UIImageButton>();
    button->pressedSprite = "ButtonNullS_2";
    button->disabledSprite = "PanelBack";
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    EXPECT_EQ(button->normalSprite, "ButtonNull_2");
    Input::BeginTouch(0, Px(0, 0));
    Steps(1);
    EXPECT_EQ(sprite->spriteName(), "ButtonNullS_2");
    Input::EndTouch(0);
    Steps(1);
    EXPECT_EQ(sprite->spriteName(), "ButtonNull_2");
    EXPECT_EQ(clicks, 1);
    // The setter changes the sprite at once, without a step, and the tap that follows must not add
    // a click.
    button->SetIsEnabled(false);
    EXPECT_EQ(sprite->spriteName(), "PanelBack");
    Tap(Px(0, 0));
    EXPECT_EQ(clicks, 1);
    button->SetIsEnabled(true);
    // This is a plain field, so writing it runs no code; the button picks up the change on the
    // next step.
    button->normalSprite = "apple";
    Steps(1);
    EXPECT_EQ(sprite->spriteName(), "apple") << "a new normal sprite shows at once";
}

TEST_F(Widgets, TextInputTakesTypedTextWithCaretLimitAndSubmit) {
    GameObject* o = Box("Input", 0, 0, 300, 40);
    GameObject* labelObject = GameObject::Create("Label");
    labelObject->transform->SetParent(o->transform, false);
    auto* label = labelObject->AddComponent<UILabel>();
    // The input is not told which label to use and works with the one on its child object. The
    // text set here becomes the default text that an empty field shows.
    label->SetText("Type here");
    auto* input = o->AddComponent<UIInput>();
    input->maxChars = 5;
    std::string submitted = "none";
    input->onSubmit.Subscribe([&](const std::string& s) { submitted = s; });

    // The tap selects the field, and the caret takes the place of the default text.
    Tap(Px(0, 0));
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(label->text(), "|");
    // The literal is split because a hex escape takes in every hex digit after it, and c, d, e and
    // f would be read as part of \x01. The injected text reaches the field on the next step.
    UICamera::InjectText(
        "ab\x01"
        "cdefgh");  // a control character is ignored; the rest is cut at 5
    Steps(1);
    EXPECT_EQ(input->value(), "abcde");
    EXPECT_EQ(label->text(), "abcde|");
    // The text and the key arrive in the same frame, and the text has to be handled first. If
    // Backspace went first, it would make room and the field would end as "abcd" plus the new
    // character.
    UICamera::InjectText("\xC3\xA9");  // full: refused
    Input::PressKey(KeyCode::Backspace);
    Steps(1);
    EXPECT_EQ(input->value(), "abcd");
    // Return submits the text and also deselects the field, which removes the caret from the
    // label.
    Input::PressKey(KeyCode::Return);
    Steps(1);
    EXPECT_EQ(submitted, "abcd");
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(label->text(), "abcd");
    input->SetValue("");
    EXPECT_EQ(label->text(), "Type here") << "an empty field shows its default text";
    input->validation = UIInputValidation::Integer;
    // Injected text goes to the selected field, so the field is selected again after the submit.
    // Integer validation drops the letter and keeps the leading minus and the digits.
    input->SetSelected(true);
    UICamera::InjectText("-1a2");
    Steps(1);
    EXPECT_EQ(input->value(), "-12");
}

TEST_F(Widgets, LabelMeasuresWrapsAndHidesMarkupOrPasswords) {
    GameObject* o = GameObject::Create("Label");
    o->transform->SetParent(root->transform, false);
    auto* label = o->AddComponent<UILabel>();
    label->width = 120;
    label->height = 200;
    label->fontSize = 20;
    label->SetText("[ff0000]red[-] text");
    EXPECT_EQ(label->processedText(), "red text");
    label->supportEncoding = false;
    EXPECT_EQ(label->processedText(), "[ff0000]red[-] text");
    label->password = true;
    // Split because the c of "cret" is a hex digit and would be read into \xA9. The word has six
    // characters in seven bytes, and six stars show that characters are counted, not bytes.
    label->SetText(
        "s\xC3\xA9"
        "cret");
    EXPECT_EQ(label->processedText(), "******");
    label->showLastPasswordChar = true;
    EXPECT_EQ(label->processedText(), "*****t");
    label->showLastPasswordChar = false;
    label->password = false;
    // Compares widths with each other instead of fixed numbers, so the test does not depend on the
    // font's exact metrics.
    EXPECT_GT(label->MeasureLine("WWWW"), label->MeasureLine("iiii"));
    const auto lines = label->WrappedLines("one two three four five six seven");
    EXPECT_GT(lines.size(), 1u);
    // With one line allowed, a text that would have to wrap at 120 units does not fit.
    label->maxLineCount = 1;
    EXPECT_FALSE(label->Fits("a text much too long for one hundred and twenty units"));
    EXPECT_TRUE(label->Fits("ok"));
}

TEST_F(Widgets, DrawingFollowsPanelAndWidgetDepthAndAlpha) {
    GameObject* panelObject = GameObject::Create("Panel");
    panelObject->transform->SetParent(root->transform, false);
    auto* panel = panelObject->AddComponent<UIPanel>();
    panel->depth = 3;
    // Its widget depth of 0 is lower than the 9 of the sprite below, yet it is drawn later,
    // because panel depth is compared before widget depth.
    Box("OnTop", 0, 0, 50, 50, 0, panelObject, false)->GetComponent<UISprite>()->SetSpriteName("apple");
    auto* below = Box("Below", 0, 0, 100, 60, 9, nullptr, false)->GetComponent<UISprite>();
    below->SetSpriteName("carrot");
    auto* labelObject = GameObject::Create("Text");
    labelObject->transform->SetParent(root->transform, false);
    labelObject->transform->SetLocalPosition({0, 200, 0});
    auto* label = labelObject->AddComponent<UILabel>();
    label->depth = 2;
    label->SetText("Hello");
    auto* faded = Box("Faded", 0, -200, 10, 10, 0, nullptr, false)->GetComponent<UISprite>();
    faded->SetSpriteName("apple");
    faded->SetAlpha(0.0f);

    DrawList2D list;
    list.Begin(1280, 720);
    UISystem::Get().Draw(list);
    std::vector<std::string> order;
    // A text item carries its text as its name and a sprite item its sprite's name, so both can be
    // listed together.
    for (const DrawItem2D& item : list.items()) order.push_back(item.name);
    ASSERT_EQ(order.size(), 3u) << "a transparent widget draws nothing";
    EXPECT_EQ(order[0], "Hello");
    EXPECT_EQ(order[1], "carrot");
    EXPECT_EQ(order[2], "apple") << "the panel of higher depth is drawn last";
    const DrawItem2D* carrot = list.FindItem(DrawItem2D::Kind::Sprite, "carrot");
    ASSERT_NE(carrot, nullptr);
    // The 100 x 60 sprite is centred at (640, 360), so its rectangle starts at 640 - 50 = 590 and
    // 360 - 30 = 330.
    EXPECT_NEAR(carrot->rect.x, 590.0f, 1e-3f);
    EXPECT_NEAR(carrot->rect.y, 330.0f, 1e-3f);
    EXPECT_NEAR(carrot->rect.width, 100.0f, 1e-3f);

    // Wide enough to keep the three pieces on one line, which the comparison of their y values
    // needs.
    label->width = 600;
    label->SetText("[ff0000]Red[-] and [00ff00]green[-]");
    list.Begin(1280, 720);
    UISystem::Get().Draw(list);
    const DrawItem2D* red = list.FindItem(DrawItem2D::Kind::Text, "Red");
    const DrawItem2D* rest = list.FindItem(DrawItem2D::Kind::Text, " and ");
    const DrawItem2D* green = list.FindItem(DrawItem2D::Kind::Text, "green");
    ASSERT_TRUE(red && rest && green) << "markup draws one piece per colour";
    EXPECT_FLOAT_EQ(red->color.r, 1.0f);
    EXPECT_FLOAT_EQ(red->color.g, 0.0f);
    // After [-] the text returns to the label's own colour, white here, while green and blue of
    // the red piece are not carried over.
    EXPECT_FLOAT_EQ(rest->color.g, 1.0f);
    EXPECT_FLOAT_EQ(rest->color.b, 1.0f);
    EXPECT_FLOAT_EQ(green->color.r, 0.0f);
    EXPECT_LT(red->rect.x, rest->rect.x);
    EXPECT_LT(rest->rect.x, green->rect.x);
    EXPECT_NEAR(red->rect.y, green->rect.y, 1e-3f);
    // With markup off, the tags are drawn as ordinary characters in a single piece.
    label->supportEncoding = false;
    list.Begin(1280, 720);
    UISystem::Get().Draw(list);
    EXPECT_NE(list.FindItem(DrawItem2D::Kind::Text, "[ff0000]Red[-] and [00ff00]green[-]"), nullptr);

    panel->alpha = 0.5f;
    list.Begin(1280, 720);
    UISystem::Get().Draw(list);
    // The faded sprite is an "apple" too, but it draws nothing at alpha 0, so the item found is
    // the one in the panel: 1 * 0.5.
    const DrawItem2D* apple = list.FindItem(DrawItem2D::Kind::Sprite, "apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_FLOAT_EQ(apple->color.a, 0.5f);
}

}  // namespace
}  // namespace cb::test
