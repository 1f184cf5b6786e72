// The singletons' meta-objects are generated from action_singletons.hpp next to this file.
#include "app/composition/action_singletons.hpp"
