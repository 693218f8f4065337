#pragma once
#include "frame/events/EventBus.h"

// The bus of the game's broadcast events ("Language").
class EventCenter : public EventBus<EventCenter> {};
