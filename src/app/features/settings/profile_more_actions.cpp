// The meta-object of ProfileMoreActions is generated from the header next to this file.
#include "app/features/settings/profile_more_actions.hpp"
