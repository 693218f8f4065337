/*
 * Tests the two static event buses, which pass a named event and an optional payload to the
 * handlers registered under that name. A handler is identified by a target plus a method or tag,
 * and that identity decides whether an add is a duplicate and which entry a removal hits. The
 * cases cover order, changes to the listener list in mid-dispatch, throwing handlers and nested
 * dispatch. Because the buses are static, each test must remove its handlers before the objects
 * they point to go out of scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/events/EventCenter.h"
#include "frame/events/EventDispatcher.h"

namespace {

struct Listener {
  std::string tag;
  std::vector<std::string>* log;
  void OnEvent() { log->push_back(tag); }
  void OnOther() { log->push_back(tag + "-other"); }
  // A new handler object is made for each call; adding and removing match because both name the
  // same object and method.
  void Subscribe(const char* name) { EventCenter::AddListener(name, EventHandler::Of<&Listener::OnEvent>(this)); }
  void Unsubscribe(const char* name) { EventCenter::RemoveListener(name, EventHandler::Of<&Listener::OnEvent>(this)); }
};

class EventBusTest : public ::testing::Test {
 protected:
  // Every test removes what it added, so the static buses start empty for the next one.
  void TearDown() override {
    for (const char* n : {"Language", "Test"}) EXPECT_EQ(EventCenter::ListenerCount(n), 0u) << n;
    while (EventDispatcher::ListenerCount("OnLanguageChange")) EventDispatcher::ClearListener("OnLanguageChange");
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(EventBusTest, AddTwiceCallsOnceAndFreshHandlerRemoves) {
  Listener a{"a", &log}, b{"b", &log};
  a.Subscribe(EventName::Language);
  a.Subscribe(EventName::Language);
  b.Subscribe(EventName::Language);
  EventCenter::AddListener("Language", EventHandler::Of<&Listener::OnOther>(&a));  // other method: distinct
  EventCenter::Dispatch("Language");
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-other"}));

  log.clear();
  a.Unsubscribe("Language");  // a freshly made handler for the same target and method
  EventCenter::RemoveListener("Language", EventHandler::Of<&Listener::OnOther>(&a));
  EventCenter::RemoveListener("Language", EventHandler::Of<&Listener::OnOther>(&b));  // not there: ignored
  EventCenter::Dispatch("Language");
  EventCenter::Dispatch("language");  // names are case-sensitive
  EventCenter::Dispatch("Nobody");
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  b.Unsubscribe("Language");
}

TEST_F(EventBusTest, BusesAreIndependentAndClearListenerRemovesOne) {
  Listener a{"a", &log}, b{"b", &log}, c{"c", &log};
  a.Subscribe("Language");
  for (Listener* l : {&a, &b, &c})
    EventDispatcher::AddListener("OnLanguageChange", EventHandler::Of<&Listener::OnEvent>(l));
  EventDispatcher::Dispatch("Language");
  EXPECT_TRUE(log.empty());
  EventDispatcher::ClearListener("OnLanguageChange");
  // One call takes away a single listener, leaving two of the three.
  EXPECT_EQ(EventDispatcher::ListenerCount("OnLanguageChange"), 2u);
  EventDispatcher::Dispatch("OnLanguageChange");
  EXPECT_EQ(log.size(), 2u);
  a.Unsubscribe("Language");
}

TEST_F(EventBusTest, ListenerThatUnsubscribesDuringDispatch) {
  // A text binder destroyed while "Language" is dispatched removes itself and a later one; the rest still run.
  Listener b{"b", &log}, c{"c", &log};
  b.Subscribe("Language");
  struct SelfRemover {
    Listener* victim;
    std::vector<std::string>* log;
    void OnEvent() {
      log->push_back("self");
      EventCenter::RemoveListener("Language", EventHandler::Of<&SelfRemover::OnEvent>(this));
      victim->Unsubscribe("Language");
    }
  } self{&c, &log};
  EventCenter::AddListener("Language", EventHandler::Of<&SelfRemover::OnEvent>(&self));
  c.Subscribe("Language");
  Listener late{"late", &log};
  // Here the first two arguments are the identity and the lambda is only what gets called.
  EventCenter::AddListener("Language", EventHandler(&late, &log, [&](const std::any&) {
    log.push_back("adder");
    late.Subscribe("Language");  // added during the dispatch: called from the next one
  }));

  // Listeners stand in the order b, self, c, adder. self removes itself and c, yet the walk goes
  // on to adder.
  EventCenter::Dispatch("Language");
  EXPECT_EQ(log, (std::vector<std::string>{"b", "self", "adder"}));  // c was removed before its turn
  log.clear();
  EventCenter::Dispatch("Language");
  // adder subscribes late again in this round, which changes nothing because the handler is
  // already registered.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "adder", "late"}));
  b.Unsubscribe("Language");
  late.Unsubscribe("Language");
  // The callback plays no part in matching, so nullptr will do for removal.
  EventCenter::RemoveListener("Language", EventHandler(&late, &log, nullptr));
  EXPECT_EQ(EventCenter::ListenerCount("Language"), 0u);
}

TEST_F(EventBusTest, ThrowingHandlerIsLoggedAndOthersRun) {
  Listener b{"b", &log};
  int dummy = 0;
  EventCenter::AddListener("Test", EventHandler(&dummy, &dummy, [](const std::any&) { throw std::runtime_error("x"); }));
  b.Subscribe("Test");
  // The exception stays inside Dispatch, and b still gets its turn after the thrower.
  EXPECT_NO_THROW(EventCenter::Dispatch("Test", std::string("payload")));
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EventCenter::RemoveListener("Test", EventHandler(&dummy, &dummy, nullptr));
  b.Unsubscribe("Test");
}

TEST_F(EventBusTest, PayloadAndNestedDispatchReachHandlers) {
  std::string seen;
  int token = 0;
  EventCenter::AddListener("Test", EventHandler(&token, &token, [&](const std::any& p) {
    // The pointer form of any_cast gives null for another payload type instead of throwing.
    if (auto* s = std::any_cast<std::string>(&p)) seen += *s;
    if (seen.size() < 3) EventCenter::Dispatch("Test", std::string("n"));
  }));
  EventCenter::Dispatch("Test", std::string("p"));
  // p makes the length 1 and dispatches n, which makes it 2 and dispatches n again; at 3 the
  // nesting stops.
  EXPECT_EQ(seen, "pnn");
  EventCenter::RemoveListener("Test", EventHandler(&token, &token, nullptr));
}
