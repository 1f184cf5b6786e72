// The singletons' meta-objects are generated from action_singletons.hpp next to this file.
#include "app/window/action_singletons.hpp"
