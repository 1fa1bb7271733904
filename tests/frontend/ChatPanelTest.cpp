// The chat panel: what each button sends or raises, the command bar's slide, and the text field's
// typing, limit, bars and submit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/UIChatBtnEvent.h"
#include "frontend/UIChatDirector.h"
#include "frontend/UIInputByDulp.h"
#include "frontend/UIInputOnSubmit.h"
#include "platform/engine/Log.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"

namespace {

using B = UIChatBtnEvent::ButtonName;

// Drives the chat panel's components in a bare scene and compares what they emit with what is
// expected. The base fixture builds the director, the panel and the command bar, then collects
// sent lines in `lines` and raised action numbers in `commands`. ChatFieldTest adds a UI root, a
// text field and its label on top, so a submitted text lands in the same `lines`. Both
// constructors end with a frame, so the components have been stepped once before a test touches
// them.
class ChatPanelTest : public FrontendFixture {
  protected:
    ChatPanelTest() {
        CreateDirector();
        chat = cb::GameObject::Create("Panel(Chat)")->AddComponent<UIChatDirector>();
        bar = Child(chat->gameObject, "CommandBar");
        bar->transform->SetLocalPosition({0.3f, 0, 0});
        chat->commandBar = bar;
        chat->popCommandBtn = Child(chat->gameObject, "PopCommand");
        UIMenuDirector::OnSendMsg.Subscribe(this, &ChatPanelTest::Sent);
        commandId = UIChatDirector::OnGetCommand.Subscribe([this](int s) { commands.push_back(s); });
        Step();
    }
    // The two events are static and outlive the test, while their handlers hold `this`. Without
    // these removals a later test that sends a line would call into a destroyed fixture.
    ~ChatPanelTest() override {
        UIMenuDirector::OnSendMsg.UnsubscribeAll(this);
        UIChatDirector::OnGetCommand.Unsubscribe(commandId);
    }
    void Sent(std::string line) { lines.push_back(std::move(line)); }
    // Makes a new button for the click and steps a frame between setting the name and pressing it.
    // There is no frame after OnClick, so the checks that follow also require the line or action
    // to be emitted within the call itself.
    void Click(B name) {
        cb::GameObject* b = cb::GameObject::Create("Button");
        b->AddComponent<UIChatBtnEvent>()->buttonName = name;
        Step();
        b->GetComponent<UIChatBtnEvent>()->OnClick();
        cb::Object::Destroy(b);
    }

    UIChatDirector* chat = nullptr;
    cb::GameObject* bar = nullptr;
    std::vector<std::string> lines;
    std::vector<int> commands;
    cb::Event<int>::Id commandId = 0;
};

TEST_F(ChatPanelTest, EachButtonSendsItsLineOrRaisesItsAction) {
    struct Case {
        B button;
        const char* line;  // empty: none
        int command;       // 0: none
    } cases[] = {
        {B::QuickPhrase1, "Let's cooperate!", 0},
        {B::QuickPhrase2, "Don't run.", 0},
        {B::QuickPhrase3, "Where are you?", 0},
        {B::QuickPhrase4, "Can i be your friend?", 0},
        {B::QuickPhrase5, "Don't Kill Me Plz!", 0},
        {B::QuickPhrase6, "Fight a duel with me, guys!", 0},
        {B::QuickCommand1, "Dance!", 0},
        {B::QuickCommand2, "Sit down!", 0},
        {B::QuickCommand3, "Crouch!", 0},
        {B::QuickCommand4, "Push up!", 0},
        {B::QuickCommand5, "Happy!", 0},
        {B::QuickCommand6, "Hug!", 0},
        {B::ExecuteCommand1, "", 9},
        {B::ExecuteCommand2, "", 6},
        {B::ExecuteCommand3, "", 7},
        {B::ExecuteCommand4, "", 8},
        {B::ExecuteCommand5, "", 10},
        {B::ExecuteCommand6, "", 11},
        {B::Nil, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        lines.clear();
        commands.clear();
        Click(c.button);
        // An empty entry stands for no line at all, not for one empty line, so the expected list
        // then has no elements. Comparing whole lists also catches a button that sends twice.
        EXPECT_EQ(lines, std::string(c.line).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.line});
        // The inner braces make a one-element list: 9 gives {9}, not nine zeros.
        EXPECT_EQ(commands, c.command ? std::vector<int>{c.command} : std::vector<int>{});
    }
    // Phrases run from 1 to 6 and Idle is no quick command, so both calls must stay silent. The
    // last table row, Nil, has just left `lines` empty.
    chat->QuickPhraseBtnPressed(7);
    chat->QuickCommandBtnPressed(ZTActionStatus::Idle);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ChatPanelTest, TheCommandBarSlidesInAndOutWithItsPopButton) {
    Click(B::PopCommand);
    EXPECT_FALSE(chat->popCommandBtn->activeSelf());
    // 0.3 s at 0.02 s a frame is 15 frames, enough for the bar to travel from x = 0.3 to 0.
    StepSeconds(0.3f);
    EXPECT_NEAR(bar->transform->localPosition().x, 0.0f, 1e-4f);
    Click(B::PushCommand);
    // The slide out is checked in two parts: 5 frames, with the bar still under way, then 10 more
    // to complete the same 0.3 s.
    StepSeconds(0.1f);
    EXPECT_FALSE(chat->popCommandBtn->activeSelf());  // shown again only after the slide
    StepSeconds(0.2f);
    EXPECT_TRUE(chat->popCommandBtn->activeSelf());
    EXPECT_NEAR(bar->transform->localPosition().x, 0.3f, 1e-4f);
}

class ChatFieldTest : public ChatPanelTest {
  protected:
    ChatFieldTest() {
        cb::GameObject* root = cb::GameObject::Create("UI Root");
        root->AddComponent<cb::UIRoot>();
        field = Child(root, "Input(Chat)");
        field->AddComponent<cb::UICamera>();
        label = Child(field, "Label")->AddComponent<cb::UILabel>();
        // Set before the first frame, this becomes the field's default text: it makes way for the
        // caret on selection and returns after an empty submit.
        label->SetText("Type here");
        input = field->AddComponent<UIInputByDulp>();
        submit = field->AddComponent<UIInputOnSubmit>();
        submit->showLabel = label;
        Step();
    }
    void Type(const std::string& text) {
        input->OnInput(text);
        Step();
    }
    cb::GameObject* field = nullptr;
    cb::UILabel* label = nullptr;
    UIInputByDulp* input = nullptr;
    UIInputOnSubmit* submit = nullptr;
};

TEST_F(ChatFieldTest, TypedTextShowsWithTheCaretAndIsSentWithoutAnyBar) {
    input->SetSelected(true);
    Step();
    EXPECT_EQ(label->text(), "|");  // the default text gives way to the caret
    // The backspace removes the "c", leaving "a|bd". The typed bar stays in the text, and the
    // label adds one more at the end as the caret.
    Type("a|bc\bd");
    EXPECT_EQ(input->text(), "a|bd");
    EXPECT_EQ(label->text(), "a|bd|");
    // The line break submits and deselects. Only the sent line loses its bar ("abd"); the label
    // keeps "a|bd" and drops just the caret.
    Type("\n");
    EXPECT_EQ(lines, std::vector<std::string>{"abd"});
    EXPECT_FALSE(input->selected());
    EXPECT_EQ(label->text(), "a|bd");
}

TEST_F(ChatFieldTest, TheLimitCutsALongTextAndAnEmptySubmitSendsNothing) {
    input->maxChars = 10;
    input->SetSelected(true);
    Step();
    Type("0123456789abcde");
    EXPECT_EQ(input->text(), "0123456789");
    // Empties the field while it is still selected, so the next line break is a submit of nothing.
    input->SetText("");
    std::vector<std::string> logged;
    // The sink writes into the local `logged` by reference, so the previous one has to be put back
    // before this test returns.
    auto previous = cb::Log::SetSink([&](cb::LogLevel, std::string_view l) { logged.emplace_back(l); });
    Type("\n");
    cb::Log::SetSink(previous);
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "str == null"), logged.end());
    EXPECT_EQ(label->text(), "Type here");  // back to the default text
}

TEST_F(ChatFieldTest, AValidatorCanRefuseCharacters) {
    // Returning 0 drops the character and returning it unchanged lets it in, so "axbx" ends as
    // "ab".
    input->validator = [](const std::string&, char32_t c) { return c == 'x' ? char32_t{0} : c; };
    input->SetSelected(true);
    Step();
    Type("axbx");
    EXPECT_EQ(input->text(), "ab");
}

}  // namespace
