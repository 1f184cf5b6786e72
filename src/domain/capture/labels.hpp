#pragma once
// How the quick-add panel words days, clock times and reminder requests.

#include <string>

#include "domain/capture/reminder.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain::capture {

// "Thu 17 Dec".
std::string day_label(Date day);
// "5:05 PM", "12:30 AM".
std::string clock_label(TimeOfDay time);
// The day label and the clock label, whichever the request has, joined by ", ".
std::string reminder_label(const ReminderSpec& request);

}  // namespace quillmark::domain::capture
