// The meta-object of HandoutActions is generated from the header next to this file.
#include "app/features/imports/handout_actions.hpp"
