// The meta-object of TermDatesActions is generated from the header next to this file.
#include "app/features/classes/term_dates_actions.hpp"
