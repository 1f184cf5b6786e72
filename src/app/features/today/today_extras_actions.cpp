// The meta-object of TodayExtrasActions is generated from the header next to this file.
#include "app/features/today/today_extras_actions.hpp"
