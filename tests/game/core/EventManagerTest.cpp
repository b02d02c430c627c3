/*
 * Drives the event bus through its static calls and checks delivery, removal and what happens when
 * the bus or a subscriber goes away. The bus is a component on an ordinary object, so a test has
 * to create one before StartListening, or the subscription is lost. Subscribers write what they
 * receive into their own list, which the tests then compare with the expected text.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/EventManager.h"

using namespace game;

namespace {

// Records a call as "object:first:second", with "-" for a null object or an unset parameter: a
// null object with "BOMB" and "x" gives "-:BOMB:x".
struct Listener : engine::Component {
    std::vector<std::string> heard;
    void OnKill(engine::GameObject* obj, const EventParam& p, const EventParam& p2) {
        heard.push_back((obj ? obj->name() : std::string("-")) + ":" + p.value_or("-") + ":" + p2.value_or("-"));
    }
    void OnOther(engine::GameObject*, const EventParam&, const EventParam&) { heard.push_back("other"); }
    // Builds a new listener on every call, so StopListening can match it only by equality.
    MyEvent::Listener kill() { return MyEvent::Listener::bind(*this, &Listener::OnKill); }
};

class EventManagerTest : public ::testing::Test {
protected:
    // The log is shared static state; clearing it here means the log checks see only lines from
    // the current test.
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEcho(true); }
    engine::Runtime runtime;
};

}  // namespace

TEST_F(EventManagerTest, DeliversInOrderAndRemovesByEquality) {
    runtime.createObject("Events").addComponent<EventManager>();
    auto& a = runtime.createObject("A").addComponent<Listener>();
    auto& b = runtime.createObject("B").addComponent<Listener>();
    auto& enemy = runtime.createObject("Enemy");

    EventManager::StartListening("EnemyKilled", a.kill());
    EventManager::StartListening("EnemyKilled", b.kill());
    // Same component and event but another method, so equality has to take in the method as well
    // as the target.
    EventManager::StartListening("EnemyKilled", MyEvent::Listener::bind(a, &Listener::OnOther));
    EventManager::TriggerEvent("EnemyKilled", &enemy, "HEADSHOT");
    EXPECT_EQ(a.heard, (std::vector<std::string>{"Enemy:HEADSHOT:-", "other"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"Enemy:HEADSHOT:-"}));

    // A freshly built listener equal to the subscribed one removes it; the other handler stays.
    EventManager::StopListening("EnemyKilled", a.kill());
    EventManager::StopListening("NeverSubscribed", a.kill());
    EventManager::TriggerEvent("EnemyKilled", nullptr, "BOMB", "x");
    EXPECT_EQ(a.heard.back(), "other");
    EXPECT_EQ(b.heard.back(), "-:BOMB:x");
    EventManager::TriggerEvent("Nobody");  // silent
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(EventManagerTest, WithoutABusSubscriptionsAreDroppedWithALogLine) {
    auto& a = runtime.createObject("A").addComponent<Listener>();
    EventManager::StartListening("Shot", a.kill());
    EXPECT_TRUE(engine::Log::contains("Have no event manager on scene"));
    EventManager::TriggerEvent("Shot");
    EXPECT_TRUE(a.heard.empty());
}

TEST_F(EventManagerTest, FirstBusWinsAndItsDestructionEndsDelivery) {
    auto& first = runtime.createObject("Events").addComponent<EventManager>();
    auto& second = runtime.createObject("MoreEvents").addComponent<EventManager>();
    // Taken before the frame because the reference to the second bus dangles once its object is
    // gone, while a handle can still be looked up.
    engine::ObjectHandle secondObject = second.gameObject().handle();
    runtime.frame(1.f / 60);
    EXPECT_FALSE(runtime.get(secondObject));  // the later bus removed itself
    EXPECT_EQ(EventManager::instance(), &first);

    auto& a = runtime.createObject("A").addComponent<Listener>();
    EventManager::StartListening("Shot", a.kill());
    // Destroys at once, without waiting for a frame, so the next line can already expect no
    // instance.
    runtime.destroyNow(first.gameObject());
    EXPECT_EQ(EventManager::instance(), nullptr);
    EventManager::TriggerEvent("Shot");
    EXPECT_TRUE(a.heard.empty());

    // A new bus is found by the next subscription; the old registry is gone with the old bus.
    runtime.createObject("Events2").addComponent<EventManager>();
    EventManager::StartListening("Shot", a.kill());
    EventManager::TriggerEvent("Shot");
    // Exactly one: the trigger without a bus added nothing, and the first subscription did not
    // carry over to make it two.
    EXPECT_EQ(a.heard.size(), 1u);
}

TEST_F(EventManagerTest, ADestroyedSubscriberIsNeverCalled) {
    runtime.createObject("Events").addComponent<EventManager>();
    auto& a = runtime.createObject("A").addComponent<Listener>();
    EventManager::StartListening("Shot", a.kill());
    runtime.destroyNow(a.gameObject());
    EventManager::TriggerEvent("Shot");  // must not touch the freed component
    // The subscriber's list died with it and can't be read, so returning from the trigger is the
    // whole check.
    SUCCEED();
}
