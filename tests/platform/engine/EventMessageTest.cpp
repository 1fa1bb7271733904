// Typed events and messages by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace cb {
namespace {

// Exercises two ways of calling code indirectly: typed events that hold subscribers, and messages
// sent to a game object by method name. The event tests subscribe small handlers and lambdas,
// raise the event and compare what the handlers recorded, which shows who ran and in which order.
// The message tests register component types with named methods and fields, then create objects in
// a World and send to them, so registration comes before sending. Log output is captured through a
// replaced sink that has to be put back afterwards.
class Listener {
  public:
    // The log is held by reference, so several listeners write into one vector and their relative
    // order shows. The vector must outlive them.
    explicit Listener(std::string n, std::vector<std::string>& out) : name(std::move(n)), log(out) {}
    void OnGameOver() { log.push_back(name); }
    void OnSendMsg(std::string msg) { log.push_back(name + ":" + msg); }
    std::string name;
    std::vector<std::string>& log;
};

TEST(Event, SubscribersRunInOrderAndUnsubscribeByObjectAndMethod) {
    std::vector<std::string> log;
    Event<> onGameOver;
    Listener a("a", log), b("b", log);
    onGameOver.Subscribe(&a, &Listener::OnGameOver);
    onGameOver.Subscribe(&b, &Listener::OnGameOver);
    // A lambda has no object and method to identify it by, so the returned id is the handle for
    // removing it.
    auto id = onGameOver.Subscribe([&] { log.push_back("fn"); });
    onGameOver.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "fn"}));
    log.clear();
    onGameOver.Unsubscribe(&a, &Listener::OnGameOver);
    onGameOver.Unsubscribe(id);
    onGameOver.Raise();
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    Event<std::string> onSendMsg;
    onSendMsg.Subscribe(&a, &Listener::OnSendMsg);
    onSendMsg.Raise("hi");
    EXPECT_EQ(log.back(), "a:hi");
    Event<> none;
    none.Raise();  // no subscriber: nothing happens
}

struct BaseHandler {
    std::string got;
    void OnText(const std::string& s) { got = s; }
};
struct DerivedHandler : BaseHandler {};

// The object is a DerivedHandler, while the method belongs to its base and takes a const reference
// where the event carries a plain string. The same pair of object and method must find the
// subscription again on removal.
TEST(Event, MemberOfABaseClassWithAConvertedParameter) {
    Event<std::string> e;
    DerivedHandler d;
    e.Subscribe(&d, &BaseHandler::OnText);
    e.Raise("chat");
    EXPECT_EQ(d.got, "chat");
    e.Unsubscribe(&d, &BaseHandler::OnText);
    e.Raise("again");
    EXPECT_EQ(d.got, "chat");
    EXPECT_TRUE(e.empty());
}

TEST(Event, ChangesWhileRaisingTakeEffectSafely) {
    std::vector<std::string> log;
    Event<> e;
    // The ids are declared before the lambdas that capture them by reference. They get their
    // values when Subscribe returns, which is before the first Raise.
    Event<>::Id second = 0;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);  // removes a later subscriber of this very raise
        e.Subscribe([&] { log.push_back("added"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    Event<>::Id self = 0;
    self = e.Subscribe([&] {
        log.push_back("self");
        e.Unsubscribe(self);
    });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self"}));
    log.clear();
    e.Raise();
    // Here "first" adds one more subscriber, which again has to wait for a later raise, so "added"
    // shows once and not twice.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ThrowingSubscriberDoesNotStopTheOthers) {
    std::vector<std::string> lines;
    // The sink writes into the local vector, so the previous one must be back in place before this
    // test returns.
    auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    Event<int> e;
    int sum = 0;
    // The thrower is subscribed first, so a sum of 5 shows that the raise went on past it.
    e.Subscribe([](int) { throw std::runtime_error("bad subscriber"); });
    e.Subscribe([&](int v) { sum += v; });
    e.Raise(5);
    Log::SetSink(previous);
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(lines.size(), 1u);
}

class Player : public Behaviour {
  public:
    std::string lastDamage;
    int jumps = 0;
    float speed = 0;
    void DamageToPlayerStrOnline(std::string s) { lastDamage = s; }
    void Jump() { ++jumps; }
    void SetSpeed(float s) { speed = s; }
    // Binds each message name to a member pointer. SetUp calls this before every test of the
    // fixture, so registering the same name again must be accepted.
    static void Register() {
        RegisterComponent<Player>("Player")
            .Message("DamageToPlayerStrOnline", &Player::DamageToPlayerStrOnline)
            .Message("Jump", &Player::Jump)
            .Message("SetSpeed", &Player::SetSpeed);
    }
};

class Weapon : public Behaviour {
  public:
    bool selected = false;
    float damage = 10;
    void selectWeapon() { selected = true; }
};
class Sword : public Weapon {};

TEST(TypeRegistry, FieldsAndMessagesOfABaseClass) {
    World world;
    RegisterComponent<Sword>("Sword")
        .Field("damage", &Weapon::damage)
        .Message("selectWeapon", &Weapon::selectWeapon);
    GameObject* o = GameObject::Create("sword");
    o->AddComponent("Sword");
    o->SendMessage("selectWeapon");
    ASSERT_NE(o->GetComponent<Sword>(), nullptr);
    EXPECT_TRUE(o->GetComponent<Sword>()->selected);
    EXPECT_EQ(DumpFields(*o->GetComponent<Sword>()).Find("damage")->asNumber(), 10.0);

    class Bow : public Weapon {};
    RegisterComponent<Weapon>("Weapon")
        .Field("damage", &Weapon::damage)
        .Message("selectWeapon", &Weapon::selectWeapon);
    // Bow lists no members of its own: Inherit takes over those of Weapon, which is registered
    // just before. Sword above names the base members itself instead.
    RegisterComponent<Bow>("Bow").Inherit<Weapon>();
    GameObject* b = GameObject::Create("bow");
    Bow* bow = b->AddComponent<Bow>();
    b->SendMessage("selectWeapon");
    EXPECT_TRUE(bow->selected);
    EXPECT_NE(TypeRegistry::Find("Bow")->FindField("damage"), nullptr);
}

// Builds a parent and a child that each carry a Player, so a test can tell a message that stayed
// on the object from one that went down the tree.
class Messages : public ::testing::Test {
  protected:
    void SetUp() override {
        Player::Register();
        previous = Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
        root = GameObject::Create("ExampleCharacter");
        player = root->AddComponent<Player>();
        GameObject* child = GameObject::Create("Body");
        child->transform->SetParent(root->transform);
        childPlayer = child->AddComponent<Player>();
    }
    // The sink captures this fixture, so it must not stay installed once the fixture is gone.
    void TearDown() override { Log::SetSink(previous); }
    World world;
    Log::Sink previous;
    std::vector<std::string> lines;
    GameObject* root = nullptr;
    Player* player = nullptr;
    Player* childPlayer = nullptr;
};

TEST_F(Messages, RegisteredMethodsReceiveTheirArgument) {
    root->SendMessage("DamageToPlayerStrOnline", std::string("7@25"));
    EXPECT_EQ(player->lastDamage, "7@25");
    EXPECT_EQ(childPlayer->lastDamage, "");  // SendMessage stays on the object
    root->BroadcastMessage("Jump");
    EXPECT_EQ(player->jumps, 1);
    EXPECT_EQ(childPlayer->jumps, 1);
    root->SendMessage("SetSpeed", 3);  // an int where a float is expected
    EXPECT_FLOAT_EQ(player->speed, 3.0f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Messages, MissingReceiverIsLoggedOnlyWhenRequired) {
    root->SendMessage("NoSuchMethod", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(lines.empty());
    root->SendMessage("NoSuchMethod");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchMethod"), std::string::npos);
    root->SendMessage("DamageToPlayerStrOnline", 5);  // wrong argument type: logged, not called
    EXPECT_EQ(player->lastDamage, "");
    // One line came from the missing method and one from the wrong argument type. The call with
    // DontRequireReceiver added none.
    EXPECT_EQ(lines.size(), 2u);
    root->SetActive(false);
    root->SendMessage("Jump", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(player->jumps, 0);  // inactive objects get no messages
}

}  // namespace
}  // namespace cb
